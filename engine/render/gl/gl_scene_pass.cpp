// Drawing a scene's renderers. Grouping by mesh and material turns a field of identical props into a few
// instanced draws, which is what keeps a software rasteriser's per-draw cost out of the frame time.
#include "engine/render/gl/detail/gl_scene_pass.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/gl/detail/gl_colors.hpp"
#include "engine/render/gl/detail/gl_shader_sources.hpp"
#include "engine/render/renderers.hpp"

namespace engine {
namespace {

// The texture unit the shadow map stays bound to through a pass; materials use unit 0.
constexpr GLint kShadowUnit = 1;

// Puts the slot in the high half and the generation in the low: slot 2, generation 3 gives 2 *
// 2^32 + 3. A reused slot with a new generation is therefore a different key. The slot is widened
// before the shift, as shifting a 32-bit value by 32 is undefined.
std::uint64_t idKey(ObjectId id) {
    return (std::uint64_t{id.slot} << 32) | id.generation;
}

// A material without a shader counts as Lit, in step with gatherItems(), which draws it opaque and
// depth-tested. The models that break out share the final return, which also covers a value
// outside the enum.
GlScenePass::Variant variantOf(const Shader* shader) {
    if (!shader) return GlScenePass::Variant::Lit;
    switch (shader->model()) {
        case ShadingModel::Lit:
            return GlScenePass::Variant::Lit;
        case ShadingModel::VertexColor:
        case ShadingModel::Gizmo:
            return GlScenePass::Variant::VertexColor;
        case ShadingModel::Unlit:
        case ShadingModel::Ui:
            break;
    }
    return GlScenePass::Variant::Unlit;
}

}  // namespace

// The sun's shadow is looked up this many texels out along a face's normal.
constexpr float kNormalOffsetTexels = 1.5f;

// The pass keeps using resources for mesh and texture lookups, so they must outlive it; GlRenderer
// destroys the pass first.
GlScenePass::GlScenePass(GlResources& resources)
    : resources_(resources), instanceBuffer_(GlBuffer::create()) {}

// Packs the choices into one number as digits of mixed base. If Lit were 0 and the limits 2 and 4,
// a textured Lit program with 1 directional light, 3 point lights and a shadow would be ((1 * 3 +
// 1) * 5 + 3) * 2 + 1 = 47. Counts must stay within the limits, or they carry into the next digit
// and two programs share a key; gatherLights() clamps them.
int GlScenePass::programKey(Variant variant, bool textured, int directional, int point, bool shadowed) {
    // Inputs that do not change the source are zeroed, so an unlit program is built once and not
    // again for each number of lights.
    if (variant != Variant::Lit) directional = point = 0, shadowed = false;
    if (directional == 0) shadowed = false;
    return (((static_cast<int>(variant) * 2 + (textured ? 1 : 0)) * (glsl::kMaxDirectionalLights + 1) +
             directional) *
                (glsl::kMaxPointLights + 1) +
            point) *
               2 +
           (shadowed ? 1 : 0);
}

// Builds a program the first time its key is asked for. A failed build leaves the slot with a null
// program, so it is neither compiled nor reported again, and the groups that need it are skipped.
GlProgram* GlScenePass::program(Variant variant, bool textured, int directional, int point, bool shadowed) {
    auto [it, made] = programs_.try_emplace(programKey(variant, textured, directional, point, shadowed));
    if (made) {
        std::string defines;
        if (variant == Variant::Lit) {
            defines += "#define LIT\n";
            defines += "#define DIRECTIONAL_COUNT " + std::to_string(directional) + "\n";
            defines += "#define POINT_COUNT " + std::to_string(point) + "\n";
            if (shadowed && directional > 0) defines += "#define SHADOWED\n";
        }
        if (variant == Variant::VertexColor) defines += "#define VERTEX_COLOR\n";
        if (textured) defines += "#define TEXTURED\n";
        auto built = std::make_unique<GlProgram>("scene", glsl::kSceneVertex, glsl::kSceneFragment, defines);
        if (built->valid()) it->second.program = std::move(built);
    }
    return it->second.program.get();
}

// Fills lights_ for one camera. Its counts go into the program keys, so this must run before
// gatherItems(). Array entries past a count keep old values, which is harmless to the lit programs
// because the counts are compiled into them.
void GlScenePass::gatherLights(Scene& scene, Vector3 cameraPosition) {
    struct Found {
        const Light* light;
        float order;
    };
    std::vector<Found> directional, point;
    for (Light* light : scene.findObjectsOfType<Light>()) {
        if (!light->enabled() || light->intensity <= 0) continue;
        if (light->type == LightType::Directional) {
            // The sort is ascending, so the negated intensity puts the strongest light first.
            directional.push_back({light, -light->intensity});
        } else {
            // Ranks by the distance from the camera to the edge of the light's range. A light 10
            // away with range 8 scores 2 and goes before one 5 away with range 1, which scores 4.
            // The score is negative when the camera is inside the range.
            float d = Vector3::distance(light->transform().position(), cameraPosition);
            point.push_back({light, d - light->range});
        }
    }
    // More lights than the shader takes: the strongest directional ones and the point lights that reach
    // closest to the camera are the ones a player notices.
    auto byOrder = [](const Found& a, const Found& b) { return a.order < b.order; };
    std::stable_sort(directional.begin(), directional.end(), byOrder);
    std::stable_sort(point.begin(), point.end(), byOrder);

    lights_.directionalCount =
        std::min<int>(static_cast<int>(directional.size()), glsl::kMaxDirectionalLights);
    // Black marks the absence of a directional light; toSun is not reset, so it may still hold the
    // direction from an earlier pass.
    lights_.sunColor = Color::black();
    if (!directional.empty()) {
        const Light& sun = *directional.front().light;
        // A light's forward is the way it shines, so the direction towards it is the negative.
        lights_.toSun = -sun.transform().forward().normalized();
        lights_.sunColor = linearColor(sun.color) * sun.intensity;
    }
    for (int i = 0; i < lights_.directionalCount; ++i) {
        const Light& light = *directional[static_cast<std::size_t>(i)].light;
        Vector3 toLight = -light.transform().forward().normalized();
        Color c = linearColor(light.color) * light.intensity;
        for (int k = 0; k < 3; ++k) {
            // Three floats are packed per light without padding, as glUniform3fv expects: the z of
            // light 1 goes to index 1 * 3 + 2 = 5.
            lights_.directionalToLight[static_cast<std::size_t>(i * 3 + k)] = toLight[k];
            lights_.directionalColor[static_cast<std::size_t>(i * 3 + k)] =
                k == 0 ? c.r : (k == 1 ? c.g : c.b);
        }
    }
    lights_.pointCount = std::min<int>(static_cast<int>(point.size()), glsl::kMaxPointLights);
    for (int i = 0; i < lights_.pointCount; ++i) {
        const Light& light = *point[static_cast<std::size_t>(i)].light;
        Vector3 p = light.transform().position();
        Color c = linearColor(light.color) * light.intensity;
        auto u = static_cast<std::size_t>(i);
        // A point light is a spot light whose cone takes in every direction.
        const bool spot = light.type == LightType::Spot;
        const Vector3 aim = spot ? light.transform().forward().normalized() : Vector3::forward();
        // spotAngle is the full cone in degrees: 60 becomes a half angle of 30 degrees, about
        // 0.524 radians, whose cosine of 0.866 is stored below.
        const float halfAngle = std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
        lights_.spotDirectionCos[u * 4 + 0] = aim.x;
        lights_.spotDirectionCos[u * 4 + 1] = aim.y;
        lights_.spotDirectionCos[u * 4 + 2] = aim.z;
        // No cosine is below -1, so -2 is a limit that any direction passes.
        lights_.spotDirectionCos[u * 4 + 3] = spot ? std::cos(halfAngle) : -2.0f;
        lights_.pointPositionRange[u * 4 + 0] = p.x;
        lights_.pointPositionRange[u * 4 + 1] = p.y;
        lights_.pointPositionRange[u * 4 + 2] = p.z;
        lights_.pointPositionRange[u * 4 + 3] = light.range;
        lights_.pointColor[u * 3 + 0] = c.r;
        lights_.pointColor[u * 3 + 1] = c.g;
        lights_.pointColor[u * 3 + 2] = c.b;
    }
}

// Makes one Item for each filled material slot of each visible renderer that has a mesh. It runs
// after gatherLights() and preparePass(), whose light counts and shadow choice decide the
// programs. Items hold raw mesh and material pointers, meant for this pass alone.
void GlScenePass::gatherItems(const CameraPlan& plan, const Matrix4x4& viewProjection, Vector3 cameraPosition,
                              bool shadowed) {
    items_.clear();
    // A projection that mirrors the picture reverses the winding of everything in it. Its sign is
    // multiplied with each object's own below, so two mirrorings cancel.
    const float viewSign = viewProjection.determinant() < 0 ? -1.0f : 1.0f;
    int lastKey = -1;
    for (ObjectId id : plan.visible) {
        // The plan holds ids, not pointers; one that no longer resolves to a MeshRenderer is
        // passed over.
        auto* renderer = dynamic_cast<MeshRenderer*>(Object::resolve(id));
        if (!renderer) continue;
        GameObject& object = renderer->gameObject();
        const MeshFilter* filter = object.getComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const GlMesh* gpu = resources_.meshes.get(filter->mesh);
        if (!gpu) continue;
        const glm::mat4& model = object.transform().localToWorldMatrix().m;
        const glm::mat3 linear(model);
        const float determinant = glm::determinant(linear);
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // scales a normal's x by 0.5. An object flattened to zero thickness has no inverse, so its
        // plain matrix is used.
        const glm::mat3 normal =
            std::abs(determinant) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
        // Measured to the object's origin, the fourth column of its matrix, not to its bounds.
        // Blended items are sorted by this.
        const float distance = Vector3::distance(Vector3(glm::vec3(model[3])), cameraPosition);

        int slot = 0;
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials) {
            // Counted before the null test, so an empty slot does not shift the numbers of those
            // after it.
            const int thisSlot = slot++;
            if (!material) {
                // The insert succeeds once per renderer, so a renderer with several empty slots
                // reports the first alone and does not repeat it every frame.
                if (reported_.insert(idKey(renderer->id())).second)
                    log::error("MeshRenderer on \"" + object.path() + "\" has an empty material slot " +
                               std::to_string(thisSlot) + "; that slot is not drawn");
                continue;
            }
            const Shader* shader = material->shader().get();
            const bool textured = material->mainTexture() != nullptr;
            const Variant variant = variantOf(shader);
            const bool lit = variant == Variant::Lit;
            const bool useTexture = textured && variant != Variant::VertexColor;
            const int key =
                programKey(variant, useTexture, lights_.directionalCount, lights_.pointCount, shadowed);
            // Programs are made here because drawGroups() has just the key to look them up by and
            // cannot build one from it. Comparing with the previous key saves a lookup for runs of
            // similar items.
            if (key != lastKey) {
                lastKey = key;
                program(variant, useTexture, lights_.directionalCount, lights_.pointCount, shadowed);
            }
            // textureFor() may resolve a render texture, which draws and changes GL state, so it
            // has to happen before drawGroups() sets its own. The mirrored flag comes from the
            // sign product: a scale of (-1, 1, 1) has determinant -1 and is mirrored in an
            // ordinary view, but not in one that mirrors too.
            Item item{gpu,
                      filter->mesh.get(),
                      object.transform().id(),
                      object.transform().version(),
                      material.get(),
                      useTexture ? resources_.textureFor(material->mainTexture(), lit) : 0,
                      thisSlot,
                      key,
                      lit,
                      shader ? shader->blend() : false,
                      shader ? shader->depthTest() : true,
                      determinant * viewSign < 0,
                      distance,
                      model,
                      normal};
            items_.push_back(item);
        }
    }
}

// Gathers the values shared by the pass's programs; setProgramUniforms() uploads them later. The
// matrix is kept by pointer, so the caller's must live until draw() returns.
void GlScenePass::preparePass(const CameraPlan& plan, const Matrix4x4& viewProjection, Vector3 cameraPosition,
                              const GlShadowPass* shadow) {
    PassUniforms& u = uniforms_;
    u.viewProjection = &viewProjection;
    u.cameraPosition = cameraPosition;
    u.fogColor = linearColor(plan.horizonColor);
    u.fogStart = plan.fogStart;
    // The division is done once here: fog from 20 to 120 gives 0.01. A scale of 0 stands for no
    // fog, so fog needs no program of its own.
    u.fogScale = plan.fog ? 1.0f / (plan.fogEnd - plan.fogStart) : 0.0f;
    u.ambientSky = linearColor(plan.ambientSky);
    u.ambientGround = linearColor(plan.ambientGround);
    u.shadow = plan.shadow && shadow ? shadow : nullptr;
    if (u.shadow) {
        u.shadowMatrix = GlShadowPass::textureMatrix(*plan.shadow);
        u.shadowTexel = 1.0f / static_cast<float>(ShadowPlan::kMapSize);
        // A texel of the map is this wide in the world: the box spans 2 / scale across its x axis.
        const float worldPerClip = 1.0f / glm::length(glm::vec3(plan.shadow->lightViewProjection.m[0][0],
                                                                plan.shadow->lightViewProjection.m[1][0],
                                                                plan.shadow->lightViewProjection.m[2][0]));
        // If the row length were 0.05, worldPerClip would be 20 and the box 40 units wide. On a
        // map of 2000 texels, one texel would cover 0.02 units and the offset would be 0.03.
        u.shadowNormalOffset =
            kNormalOffsetTexels * 2 * worldPerClip / static_cast<float>(ShadowPlan::kMapSize);
    }
}

// glUniform calls write to the program in use, so useProgram() binds it before calling this.
void GlScenePass::setProgramUniforms(GlProgram& program) {
    const PassUniforms& u = uniforms_;
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, &u.viewProjection->m[0][0]);
    glUniform3f(program.uniform("uCameraPosition"), u.cameraPosition.x, u.cameraPosition.y,
                u.cameraPosition.z);
    glUniform3f(program.uniform("uFogColor"), u.fogColor.r, u.fogColor.g, u.fogColor.b);
    glUniform2f(program.uniform("uFog"), u.fogStart, u.fogScale);
    if (program.uniform("uAmbientSky") < 0) return;  // not a lit program
    glUniform3f(program.uniform("uAmbientSky"), u.ambientSky.r, u.ambientSky.g, u.ambientSky.b);
    glUniform3f(program.uniform("uAmbientGround"), u.ambientGround.r, u.ambientGround.g, u.ambientGround.b);
    // The arrays go up at full length whatever the light count; GL ignores elements past the end
    // of the shader's active array.
    glUniform3fv(program.uniform("uDirectionalToLight"), glsl::kMaxDirectionalLights,
                 lights_.directionalToLight.data());
    glUniform3fv(program.uniform("uDirectionalColor"), glsl::kMaxDirectionalLights,
                 lights_.directionalColor.data());
    glUniform4fv(program.uniform("uPointPositionRange"), glsl::kMaxPointLights,
                 lights_.pointPositionRange.data());
    glUniform3fv(program.uniform("uPointColor"), glsl::kMaxPointLights, lights_.pointColor.data());
    glUniform4fv(program.uniform("uSpotDirectionCos"), glsl::kMaxPointLights,
                 lights_.spotDirectionCos.data());
    if (program.uniform("uShadowMap") < 0) return;
    // GlProgram points uTexture at unit 0 and leaves this sampler alone. Two samplers of different
    // types on one unit make a draw fail, so the shadow map needs its own.
    glUniform1i(program.uniform("uShadowMap"), kShadowUnit);
    glUniformMatrix4fv(program.uniform("uShadowMatrix"), 1, GL_FALSE, &u.shadowMatrix[0][0]);
    glUniform1f(program.uniform("uShadowTexel"), u.shadowTexel);
    glUniform1f(program.uniform("uShadowNormalOffset"), u.shadowNormalOffset);
}

// Runs one camera's pass into the target already bound and cleared. Lights come first, then the
// shared uniforms, the sky, the items, their order, the instance buffer and the draws; each step
// reads what the earlier ones left in the members.
GlPassStats GlScenePass::draw(Scene& scene, const CameraPlan& plan, const Matrix4x4& viewProjection,
                              Vector3 cameraPosition, const GlShadowPass* shadow) {
    // A new number makes the uniforms of every program out of date, so each is set again on its
    // first use in this pass.
    ++pass_;
    gatherLights(scene, cameraPosition);
    preparePass(plan, viewProjection, cameraPosition, shadow);
    GlPassStats stats;
    if (plan.sky) {
        sky_.draw(plan, viewProjection, cameraPosition, lights_.toSun, lights_.sunColor);
        ++stats.drawCalls;
    }
    gatherItems(plan, viewProjection, cameraPosition, uniforms_.shadow != nullptr);
    if (!items_.empty()) {
        if (uniforms_.shadow) {
            // Bound after gatherItems(), whose texture work could disturb the bindings;
            // drawGroups() then makes unit 0 active again for the materials.
            glActiveTexture(GL_TEXTURE0 + kShadowUnit);
            glBindTexture(GL_TEXTURE_2D, uniforms_.shadow->depthTexture());
        }
        sortItems();
        uploadInstances();
        GlPassStats drawn = drawGroups();
        stats.drawCalls += drawn.drawCalls;
        stats.renderers += drawn.renderers;
        stats.triangles += drawn.triangles;
    }
    merged_.endPass();
    return stats;
}

void GlScenePass::sortItems() {
    // Indices are sorted instead of the items, which carry two matrices each and would be costly
    // to move.
    order_.resize(items_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Opaque draws grouped for state and instancing; blended ones after them, far to near.
    // Stable, so a group keeps its members' order from frame to frame and its merged copy stays valid.
    std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        const Item& x = items_[a];
        const Item& y = items_[b];
        if (x.blend != y.blend) return !x.blend;
        if (x.blend) return x.distance > y.distance;
        // The pointers have no meaningful order; they just bring equal items together. The
        // mirrored flag takes part because the front face is set once per group.
        return std::tie(x.slot, x.programIndex, x.material, x.mesh, x.mirrored) <
               std::tie(y.slot, y.programIndex, y.material, y.mesh, y.mirrored);
    });
}

// Writes the matrices in sorted order, so the group from begin to end is one unbroken stretch of
// the buffer, found from begin alone.
void GlScenePass::uploadInstances() {
    instances_.resize(items_.size() * GlMeshCache::kInstanceFloats);
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Item& item = items_[order_[i]];
        float* out = instances_.data() + i * GlMeshCache::kInstanceFloats;
        // 16 floats of model matrix, then 9 of normal matrix, column by column as glm stores them.
        // bindInstances() reads the same layout.
        std::copy_n(&item.model[0][0], 16, out);
        std::copy_n(&item.normal[0][0], 9, out + 16);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    const std::size_t bytes = instances_.size() * sizeof(float);
    // The capacity is in bytes and at least doubles when exceeded: at 1000, a need for 1100
    // allocates 2000. A slowly growing scene thus seldom reallocates, and the buffer does not
    // shrink.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

GlPassStats GlScenePass::drawGroups() {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    GlPassStats stats;
    Bound bound;
    for (std::size_t begin = 0, end = 0; begin < order_.size(); begin = end) {
        end = groupEnd(begin);
        const Item& first = items_[order_[begin]];
        // The group is skipped when its program failed to build; end is already set, so the loop
        // still moves on.
        if (!useProgram(first, bound)) continue;
        useMaterial(first, bound);
        applyDrawState(first);
        drawGroup(begin, end);
        const auto count = static_cast<int>(end - begin);
        ++stats.drawCalls;
        stats.renderers += count;
        // Counts what is seen, merged or instanced: 36 indices drawn for 10 items make 120
        // triangles, in one draw call.
        stats.triangles += static_cast<std::int64_t>(first.mesh->indexCount / 3) * count;
    }
    // Leaves neutral state for whatever draws next. A vertex array left bound would also take in
    // element buffers bound by later code.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return stats;
}

std::size_t GlScenePass::groupEnd(std::size_t begin) const {
    const Item& first = items_[order_[begin]];
    std::size_t end = begin + 1;
    while (end < order_.size()) {
        const Item& next = items_[order_[end]];
        // The program, texture and depth test are not compared, because within a pass they follow
        // from the material. Blended items are sorted by distance alone, so they share a group
        // just where neighbours match, and their instances still draw far to near.
        if (next.mesh != first.mesh || next.material != first.material || next.mirrored != first.mirrored ||
            next.slot != first.slot || next.blend != first.blend)
            break;
        ++end;
    }
    return end;
}

GlProgram* GlScenePass::useProgram(const Item& item, Bound& bound) {
    if (item.programIndex == bound.programIndex) return bound.program;
    bound.programIndex = item.programIndex;
    ProgramSlot& slot = programs_[item.programIndex];
    bound.program = slot.program.get();
    // Material uniforms belong to the program object, so after a switch they must be set again
    // even for the same material.
    bound.material = nullptr;
    if (bound.program) {
        bound.program->use();
        // A program keeps its uniform values while others are in use, so going from A to B and
        // back to A sets A's shared values once.
        if (slot.pass != pass_) {
            slot.pass = pass_;
            setProgramUniforms(*bound.program);
        }
    }
    return bound.program;
}

// Needs the program from useProgram() to be in use. Lit materials have their colours converted to
// linear; the others are passed on as they stand.
void GlScenePass::useMaterial(const Item& item, Bound& bound) {
    if (item.material == bound.material) return;
    bound.material = item.material;
    const Color c = item.lit ? linearColor(item.material->color()) : item.material->color();
    glUniform4f(bound.program->uniform("uColor"), c.r, c.g, c.b, c.a);
    if (item.lit) {
        const Color e = item.material->hasProperty("_EmissionColor")
                            ? linearColor(item.material->getColor("_EmissionColor"))
                            : Color::black();
        glUniform3f(bound.program->uniform("uEmission"), e.r, e.g, e.b);
    }
    // Zero means the program was built without TEXTURED, so whatever is still bound to the unit
    // does not matter.
    if (item.texture) glBindTexture(GL_TEXTURE_2D, item.texture);
}

void GlScenePass::applyDrawState(const Item& item) {
    if (item.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (item.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Blended surfaces are tested against depth but do not write it, so they cannot hide anything
    // drawn after them.
    glDepthMask(item.blend ? GL_FALSE : GL_TRUE);
    // Faces wind clockwise seen from outside; a mirroring transform turns that around on screen.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
}

void GlScenePass::drawGroup(std::size_t begin, std::size_t end) {
    const Item& first = items_[order_[begin]];
    if (const GlMesh* merged = mergedCopy(begin, end)) {
        GlMergedBatches::useIdentityInstance();
        glBindVertexArray(merged->vertexArray.get());
        glDrawElements(GL_TRIANGLES, merged->indexCount, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // GL 3.3 has no draw call that starts at a chosen instance, so the attributes are pointed at
    // the group's first one. With 25 floats per instance, begin = 4 would be byte 4 * 25 * 4 =
    // 400.
    GlMeshCache::bindInstances(*first.mesh, instanceBuffer_,
                               begin * GlMeshCache::kInstanceFloats * sizeof(float));
    glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - begin));
}

// Returns null when the group should be drawn by instancing. Blended groups are ruled out at once:
// their order changes with the camera, while a merged copy relies on a steady one.
const GlMesh* GlScenePass::mergedCopy(std::size_t begin, std::size_t end) {
    const Item& first = items_[order_[begin]];
    if (first.blend || !GlMergedBatches::worthMerging(*first.source, end - begin)) return nullptr;
    members_.clear();
    for (std::size_t i = begin; i < end; ++i) {
        const Item& member = items_[order_[i]];
        // The matrices are passed by pointer into items_, which must not change until get() has
        // returned.
        members_.push_back({member.transform, member.transformVersion, &member.model, &member.normal});
    }
    // The key names the fields that set one opaque group apart from another, so two groups of a
    // pass do not share a copy.
    return merged_.get({first.source, first.material, first.slot, first.mirrored}, *first.source, members_);
}

}  // namespace engine
