// The owning GL names: a name lives as long as its one owner and no longer, a move leaves none behind, and a
// vertex layout sets up its attributes as described.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/render/gl/detail/gl_objects.hpp"
#include "engine/render/gl/detail/gl_vertex_layout.hpp"
#include "tests/render_gl/gl_fixture.hpp"

namespace engine::testing {
namespace {

// How to make a live object of each kind (GL counts a generated name as an object once it is bound) and
// ask GL whether a name is one.
struct Buffers {
    // Binding is what turns the generated name into a buffer object; without it glIsBuffer would
    // answer false for a live name.
    static GlBuffer make() {
        GlBuffer b = GlBuffer::create();
        glBindBuffer(GL_ARRAY_BUFFER, b.get());
        return b;
    }
    static bool exists(GLuint name) { return glIsBuffer(name); }
};
struct VertexArrays {
    static GlVertexArray make() {
        GlVertexArray a = GlVertexArray::create();
        glBindVertexArray(a.get());
        // Unbinding does not undo the object's creation, and it keeps later vertex state from
        // landing in this array.
        glBindVertexArray(0);
        return a;
    }
    static bool exists(GLuint name) { return glIsVertexArray(name); }
};
struct Textures {
    static GlTexture make() {
        GlTexture t = GlTexture::create();
        glBindTexture(GL_TEXTURE_2D, t.get());
        return t;
    }
    static bool exists(GLuint name) { return glIsTexture(name); }
};
struct Framebuffers {
    static GlFramebuffer make() {
        GlFramebuffer f = GlFramebuffer::create();
        glBindFramebuffer(GL_FRAMEBUFFER, f.get());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return f;
    }
    static bool exists(GLuint name) { return glIsFramebuffer(name); }
};
struct Renderbuffers {
    static GlRenderbuffer make() {
        GlRenderbuffer r = GlRenderbuffer::create();
        glBindRenderbuffer(GL_RENDERBUFFER, r.get());
        return r;
    }
    static bool exists(GLuint name) { return glIsRenderbuffer(name); }
};
struct Shaders {
    // glCreateShader makes the object at once, so unlike the generated names it needs no bind
    // before glIsShader accepts it.
    static GlShaderObject make() { return GlShaderObject(glCreateShader(GL_VERTEX_SHADER)); }
    static bool exists(GLuint name) { return glIsShader(name); }
};
struct Programs {
    static GlProgramObject make() { return GlProgramObject(glCreateProgram()); }
    static bool exists(GLuint name) { return glIsProgram(name); }
};

// The fixture itself ignores Kind; the typed test reaches it as TypeParam and relies on its make()
// and exists().
template <class Kind>
class GlObjects : public GlTest {};
using Kinds =
    ::testing::Types<Buffers, VertexArrays, Textures, Framebuffers, Renderbuffers, Shaders, Programs>;
TYPED_TEST_SUITE(GlObjects, Kinds);

TYPED_TEST(GlObjects, TheOwnerDeletesItsNameAndAMoveLeavesNoneBehind) {
    auto first = TypeParam::make();
    const GLuint name = first.get();
    ASSERT_NE(name, 0u);
    ASSERT_TRUE(TypeParam::exists(name));

    // The moved-from owner is read on purpose: it has to hold 0, or two owners would delete the
    // same name.
    auto moved = std::move(first);
    EXPECT_EQ(first.get(), 0u);
    EXPECT_FALSE(first);
    EXPECT_EQ(moved.get(), name);

    auto other = TypeParam::make();
    const GLuint otherName = other.get();
    // Move assignment has two duties here: delete the name `other` already held, then take over
    // the one from `moved`. Skipping the first would leak otherName, which only GL can reveal,
    // since no owner holds it any more.
    other = std::move(moved);
    EXPECT_FALSE(TypeParam::exists(otherName)) << "the name it held before is deleted";
    EXPECT_EQ(other.get(), name);
    EXPECT_EQ(moved.get(), 0u);
    EXPECT_TRUE(TypeParam::exists(name));

    { auto last = std::move(other); }
    // `last` took the name and died at the end of its block, so this one destructor must have
    // deleted it; the emptied owners still in scope have nothing left to delete.
    EXPECT_FALSE(TypeParam::exists(name));
    EXPECT_EQ(other.get(), 0u);
}

class GlVertexLayouts : public GlTest {};

TEST_F(GlVertexLayouts, EnableSetsEveryAttributeAsDescribedFromTheBaseOffset) {
    // Describes a 16-byte vertex: three floats fill bytes 0 to 11 and four normalized bytes fill
    // 12 to 15. The locations 2 and 5 are neither consecutive nor zero-based, so using the array
    // index as the location would fail.
    static constexpr GlVertexAttribute kAttributes[] = {
        {2, 3, GL_FLOAT, false, 0},
        {5, 4, GL_UNSIGNED_BYTE, true, 12},
    };
    GlVertexArray array = GlVertexArray::create();
    GlBuffer buffer = GlBuffer::create();
    glBindVertexArray(array.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    // Both bindings must come first: GL stores attribute state in the bound vertex array and takes
    // each attribute's buffer from GL_ARRAY_BUFFER at that moment. The base of 64 is added to each
    // attribute's own offset, giving 64 + 0 = 64 and 64 + 12 = 76.
    GlVertexLayout{kAttributes, 16, 1}.enable(64);

    struct Expected {
        GLuint location;
        GLint components, type, normalized;
        std::uintptr_t offset;
    };
    for (const Expected& e :
         {Expected{2, 3, GL_FLOAT, GL_FALSE, 64}, Expected{5, 4, GL_UNSIGNED_BYTE, GL_TRUE, 76}}) {
        SCOPED_TRACE(e.location);
        auto get = [&](GLenum what) {
            // No expected value is -1, so a query that GL rejects, leaving the variable alone,
            // fails the comparison.
            GLint value = -1;
            glGetVertexAttribiv(e.location, what, &value);
            return value;
        };
        EXPECT_EQ(get(GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        EXPECT_EQ(get(GL_VERTEX_ATTRIB_ARRAY_SIZE), e.components);
        EXPECT_EQ(get(GL_VERTEX_ATTRIB_ARRAY_TYPE), e.type);
        EXPECT_EQ(get(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), e.normalized);
        EXPECT_EQ(get(GL_VERTEX_ATTRIB_ARRAY_STRIDE), 16);
        EXPECT_EQ(get(GL_VERTEX_ATTRIB_ARRAY_DIVISOR), 1);
        EXPECT_EQ(static_cast<GLuint>(get(GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)), buffer.get());
        void* pointer = nullptr;
        // With a buffer bound, GL keeps the byte offset in pointer form, so the pointer is
        // compared as an integer and never dereferenced.
        glGetVertexAttribPointerv(e.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), e.offset);
    }
    // The context is shared by the whole suite, so no vertex array stays bound for the next test.
    glBindVertexArray(0);
}

}  // namespace
}  // namespace engine::testing
