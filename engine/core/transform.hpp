// Transform: every scene object's position, rotation and scale relative to its parent, and the hierarchy.
// World values are derived through the parents; the world matrix is cached and refreshed when anything
// above it changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

enum class Space { Self, World };

template <class T>
class TypeInfo;

class Transform : public Component {
public:
    // World space.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    // World scale, ignoring skew from rotated non-uniform parents.
    Vector3 lossyScale() const;

    // Relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion r);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    void setLocalPositionAndRotation(Vector3 p, Quaternion r);
    void setPositionAndRotation(Vector3 p, Quaternion r);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Turning: by Euler angles (degrees) or about an axis, in the object's own frame or the world's.
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vector3 point, Vector3 axis, float degrees);
    void translate(Vector3 offset, Space space = Space::Self);
    void lookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    // Between local and world space: points (position, rotation, scale), directions (rotation only) and
    // vectors (rotation and scale).
    Vector3 transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vector3 inverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().multiplyPoint3x4(p); }
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    Vector3 transformVector(Vector3 v) const { return localToWorldMatrix().multiplyVector(v); }
    Vector3 inverseTransformVector(Vector3 v) const { return worldToLocalMatrix().multiplyVector(v); }
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; with worldPositionStays false the local values are kept instead.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at `index`; an index past the children is a scene-building error.
    Transform& getChild(int index) const;
    // A descendant by name, or by a path of names separated by '/'; nullptr when there is none.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& children() const { return children_; }

    // The pose is read by the scene loader from the object itself, so no fields are declared.
    static void describe(TypeInfo<Transform>&) {}

    // Bumped whenever this transform's world pose may have changed; followers (colliders) compare it.
    std::uint64_t version() const { return version_; }
    // A follower that cannot afford to compare every version (the physics world's queries) tracks the
    // transform: from then on its first change after each Scene::takeMovedTransforms is reported there.
    void setTracked(bool tracked) { tracked_ = tracked; }

private:
    void turn(Quaternion by, Space space);
    void markDirty();
    // A NaN or infinity would spread to every descendant's world matrix, the physics body and the camera,
    // so a setter refuses it with one error line naming the object, while the writer is still on the stack.
    // Repeats (a body gone wrong writes every step) stay quiet until the pose changes again.
    void refuse(const char* what, const std::string& shown);
    void detachFromParent();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_;
    mutable bool worldDirty_ = true;
    std::uint64_t version_ = 0;
    bool tracked_ = false;
    bool reported_ = false;  // in its scene's moved list
    bool refusing_ = false;

    friend class GameObject;
    friend class Scene;
};

}  // namespace engine
