/*
 * Stores each pose relative to the parent and computes world values on demand by recursing up the
 * parent chain, so no cached world pose can go stale. World setters convert into the parent's
 * space, store the local result and end in Touched, which marks the whole subtree. The hierarchy
 * is a pair of raw links, parent_ and the parent's children_, which SetParent and DetachFromParent
 * must change together. SetParent also carries the subtree into the new parent's scene and reports
 * a change of active state.
 */
#include "engine/runtime/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene.h"

namespace engine {

// Recurses through all descendants because their world poses depend on this one. Passing false
// still raises the versions but leaves a movedByCode_ that is already set as it was.
void Transform::Touched(bool byCode) {
  if (byCode) movedByCode_ = true;
  ++poseVersion_;
  for (Transform* child : children_) child->Touched(byCode);
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touched();
}

void Transform::SetLocalRotation(const Quaternion& r) {
  // Stored rotations are kept at unit length, so that products and inverses of them stay pure
  // rotations.
  localRotation_ = glm::normalize(r);
  Touched();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Touched();
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotation, so it is approximate under a rotated child. With
  // parent scale (2,1,1) and a child turned 90 degrees about z, the child's y axis is the one
  // stretched, yet the result is (2,1,1).
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touched();
}

void Transform::SetRotation(const Quaternion& r) {
  Quaternion world = glm::normalize(r);
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
  Touched();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Quaternion world = glm::normalize(r);
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
  // One call for both changes, so poseVersion_ rises by one instead of two.
  Touched();
}

void Transform::SetWorldPoseQuiet(const Vector3& p, const Quaternion& r) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Quaternion world = glm::normalize(r);
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
  Touched(false);  // neither this object nor its children count as moved by code
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 d = worldPoint - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
  // is.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(math::LookRotation(d, up));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion q = math::Euler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // object's own axes.
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // TransformDirection leaves scale out, so a local delta of length 1 moves the object one world
  // unit even under a scaled parent.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

Matrix4 Transform::localToWorldMatrix() const {
  // Applies scale, then rotation, then translation, the same order as TransformPoint; the two must
  // stay in step.
  Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// An axis scaled to zero cannot be inverted; it yields 0 rather than infinity or NaN.
static Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes the outermost ancestor first, then this object's translation, rotation and scale. At
  // position (10,0,0) with scale 2 and no rotation, world (14,0,0) becomes (4,0,0), then (2,0,0).
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return SafeDivide(glm::inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 v = localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
  return SafeDivide(glm::inverse(localRotation_) * v, localScale_);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Refuses a cycle, which would make the recursive walks endless. IsChildOf counts the object
  // itself, so parenting to itself is refused too.
  if (parent && parent->IsChildOf(*this)) {
    LogError("SetParent: '" + parent->gameObject().name() + "' is a child of '" + owner_->name() +
             "'; parent not changed");
    return;
  }
  // The active state and world pose depend on parent_, so they are read before the links change.
  bool wasActive = owner_->activeInHierarchy();
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (keepWorldPose) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
    // Uses lossyScale on both sides, so the size is kept exactly only where that product is exact;
    // a zero axis in the parent gives a local 0.
    localScale_ = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
  }
  Touched();
  // A child lives in its parent's scene.
  if (parent && parent->owner_->scene_ && parent->owner_->scene_ != owner_->scene_) {
    Scene* target = parent->owner_->scene_;
    // The subtree is gathered before anything moves, so the walk is finished when Release and
    // Adopt run. Objects without a scene are passed over.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      subtree.push_back(t->owner_);
      for (Transform* c : t->children_) stack.push_back(c);
    }
    for (GameObject* o : subtree)
      if (o->scene_) target->Adopt(o->scene_->Release(*o));
  }
  // Reported only when the new ancestors really changed the state, and after the scene move.
  if (owner_->scene_ && owner_->activeInHierarchy() != wasActive) owner_->runtime().ObjectActiveChanged(*owner_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots have no parent list, so their index comes from the scene's root order, or is 0 without
    // a scene.
    if (!owner_->scene_) return 0;
    auto roots = owner_->scene_->rootObjects();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == owner_) return static_cast<int>(i);
    return 0;
  }
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so size() means the end. With three siblings, index 5 or 3 becomes
  // 2, the last place; SetAsLastSibling relies on this.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Takes the first child that matches each name and never backtracks: if two children are called
// "a" and only the second holds "b", "a/b" finds nothing.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_->name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  // Nothing was matched only when the path was empty, and that gives null, not this object.
  return const_cast<Transform*>(current == this ? nullptr : current);
}

// Searches depth first, so a match deep under an earlier child wins over a later direct child.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_->name() == name) return c;
    if (Transform* t = c->FindDeep(name)) return t;
  }
  return nullptr;
}

}  // namespace engine
