// Transform hierarchy maths: local TRS composed through the parents.
#include "engine/core/transform.hpp"

#include <algorithm>
#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace engine {

// Stores each pose relative to the parent and derives world values from the chain above. The world
// matrix is cached: it is rebuilt on demand from the parent's matrix, and markDirty invalidates it
// for the whole subtree whenever a local value or parent changes. World setters convert into the
// parent's space and end in the local setters, which refuse non-finite values. Code that changes
// parent_ or a local field directly must call markDirty afterwards, or children keep stale
// matrices.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

// The walk goes on through children that are already dirty, since each also needs its version
// raised and its move reported. Its cost grows with the size of the subtree.
void Transform::markDirty() {
    worldDirty_ = true;
    refusing_ = false;
    ++version_;
    // reported_ keeps a transform to one entry however often it moves, until takeMovedTransforms
    // clears the flag.
    if (tracked_ && !reported_) {
        if (Scene* scene = gameObject().scene()) {
            reported_ = true;
            scene->movedTransforms_.push_back(id());
        }
    }
    for (Transform* child : children_) child->markDirty();
}

Vector3 Transform::position() const {
    return parent_ ? localToWorldMatrix().getPosition() : localPosition_;
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

// Built from the chain of rotations instead of the matrix, so scale cannot distort it.
Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quaternion r) {
    setLocalRotation(parent_ ? (parent_->rotation().inverse() * r).normalized() : r);
}

// Multiplies the scales axis by axis and ignores rotations between them: a parent of (2, 1, 1) and
// a child of (1, 3, 1) give (2, 3, 1) even when the child is turned.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::scale(s, p->localScale_);
    return s;
}

// Logs once per run of refused writes, so a bad value set every frame gives one line. The next
// markDirty, from an accepted write here or on an ancestor, arms the log again.
void Transform::refuse(const char* what, const std::string& shown) {
    if (!refusing_)
        log::error(std::string("non-finite ") + what + " " + shown + " for \"" +
                   log::excerpt(gameObject().path()) + "\" refused; the transform keeps its last pose");
    refusing_ = true;
}

void Transform::setLocalPosition(Vector3 p) {
    // A NaN let in here would spread through the matrix product to every descendant.
    if (!p.isFinite()) return refuse("position", FieldCodec<Vector3>::show(p));
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quaternion r) {
    if (!r.isFinite()) return refuse("rotation", FieldCodec<Quaternion>::show(r));
    localRotation_ = r.normalized();
    markDirty();
}

void Transform::setLocalScale(Vector3 s) {
    if (!s.isFinite()) return refuse("scale", FieldCodec<Vector3>::show(s));
    localScale_ = s;
    markDirty();
}

// Both values are checked before either is written, so a refusal leaves the whole pose as it was.
void Transform::setLocalPositionAndRotation(Vector3 p, Quaternion r) {
    if (!p.isFinite()) return refuse("position", FieldCodec<Vector3>::show(p));
    if (!r.isFinite()) return refuse("rotation", FieldCodec<Quaternion>::show(r));
    localPosition_ = p;
    localRotation_ = r.normalized();
    markDirty();
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion r) {
    if (!p.isFinite()) return refuse("position", FieldCodec<Vector3>::show(p));
    if (!r.isFinite()) return refuse("rotation", FieldCodec<Quaternion>::show(r));
    // Both in one write, so the transform and its children are marked moved once, not once for each.
    if (!parent_) return setLocalPositionAndRotation(p, r);
    // A finite world point can still become non-finite on its way through the parent's inverse,
    // hence the second check.
    const Vector3 local = parent_->inverseTransformPoint(p);
    if (!local.isFinite()) {
        setLocalPosition(local);  // refused, and the rotation is still taken
        return setRotation(r);
    }
    setLocalPositionAndRotation(local, (parent_->rotation().inverse() * r).normalized());
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::turn(Quaternion by, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * by);
    else
        setRotation(by * rotation());
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
    turn(Quaternion::euler(eulerDegrees), space);
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
    turn(Quaternion::angleAxis(degrees, axis), space);
}

// Swings the offset from the point and then turns the transform by the same amount, so it keeps
// its side to the point. Half a turn about the y axis through the origin takes (1, 0, 0) to (-1,
// 0, 0).
void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Quaternion::angleAxis(degrees, axis);
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::translate(Vector3 offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::lookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (dir.sqrMagnitude() > 0) setRotation(Quaternion::lookRotation(dir, worldUp));
}

// Only unlinks: local values stay, and neither markDirty nor hierarchyChanged is called, so the
// caller has to do both where they matter.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the upward walks in root and isChildOf, and the downward one in
    // markDirty, run without end.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) {
        log::error("cannot make \"" + gameObject().name() + "\" a child of its own descendant \"" +
                   newParent->gameObject().name() + "\"");
        return;
    }
    // The world pose has to be read before the links change, as it is computed through the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Under a scale of 0 no
        // local value could restore it, so 6 is kept as it is.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        worldDirty_ = true;
        setRotation(worldRot);
        setPosition(worldPos);
    }
    // Needed even when the local values are kept, because the same values under another parent
    // give another world pose.
    markDirty();
    if (Scene* s = gameObject().scene()) s->hierarchyChanged();
    gameObject().parentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) throw IndexOutOfRangeError(&children_, index, children_.size());
    return *children_[static_cast<std::size_t>(index)];
}

// Follows the first child with each name and does not go back: for "A/B" with two children "A", a
// "B" under the second is not found. An empty path yields this transform, and a trailing slash is
// ignored. Inactive children count as well.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index is clamped after the transform is taken out, so the largest value means last: with A,
// B, C, giving A index 5 clamps to 2 and yields B, C, A. A root is left alone, since it has no
// sibling list.
void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    if (Scene* s = gameObject().scene()) s->hierarchyChanged();
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
