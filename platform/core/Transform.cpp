/*
 * Stores a pose relative to the parent and derives the world pose on demand by walking up the
 * parent chain, with no cached matrices. World setters convert their argument to local space and
 * go through the local setters, which mark the whole subtree as changed. A child's parent_ and its
 * parent's children_ must always agree, and SetParent updates both.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace engine {

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the erase, so the limit is the end of the shortened list: of three siblings,
    // the last has index 2.
    i = std::clamp(i, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    // Any index past the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        // Each path part is matched against direct children only, and the first match is final: if
        // two children are named "a", "a/b" searches just the first for "b".
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* p, bool keepWorldPose) {
    if (p == parent_) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::find(c.begin(), c.end(), this));
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (keepWorldPose) {
        // Both setters convert through parent_, so they have to run after it points to the new
        // parent.
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = p ? p->lossyScale() : Vector3(1.f);
        auto safe = [](float a, float b) { return b != 0.f ? a / b : a; };
        // World scale 2 under a parent of scale 4 becomes local 0.5. An axis on which the parent's
        // scale is zero keeps the world value, as no local scale could restore it.
        localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    }
    // Needed without keepWorldPose too: the local values stay the same, but the world pose moves
    // with the new parent.
    MarkChanged();
    gameObject()->OnParentChanged();
}

// Recurses because the world pose of each descendant depends on this one. The version counts
// calls, not distinct poses: one SetParent with keepWorldPose raises it by three.
void Transform::MarkChanged() {
    hasChanged = true;
    ++changeVersion_;
    for (Transform* c : children_)
        c->MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& r) {
    // Keeps repeated multiplications, as in Rotate, from drifting away from unit length.
    localRotation_ = glm::normalize(r);
    MarkChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

Matrix4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotate, translate, then the ancestors. TransformPoint follows
    // the same order and must stay in step with it.
    Matrix4 m = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(Matrix4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    // A plain product per axis that ignores rotation, so it is approximate for uneven scales.
    // Under a parent scaled (2, 1, 1), a child turned 90 degrees about Z still reports 2 on x,
    // though its x axis lies along the parent's y.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
    // Cancels the parent's rotation, so that parent times local gives r again.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes the outermost ancestor first, then this transform's translation, rotation and scale:
    // the reverse of TransformPoint.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
    // A zero scale flattens its axis and cannot be undone, so that coordinate reads as 0 instead
    // of infinity.
    auto safe = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {safe(v.x, localScale_.x), safe(v.y, localScale_.y), safe(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * (localScale_ * v);
    return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(const Vector3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& e, Space space) {
    Quaternion q = Quat::Euler(e);
    // Multiplying on the right turns about the object's own axes; on the left of the world
    // rotation, about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: (1, 0, 0) turned 90 degrees about up around the origin
    // lands at (0, 0, -1). The next line turns the object by the same amount, so it keeps its side
    // to the pivot.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // Closer than 1e-6 there is no usable direction, so the current rotation is kept.
    if (SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

}  // namespace engine
