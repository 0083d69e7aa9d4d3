#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose (relative to the parent).
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& r);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& r);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 up() const { return rotation() * math::kUp; }
  void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f, math::kUp)); }
  void LookAt(const Vector3& worldPoint, const Vector3& up = math::kUp);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void Translate(const Vector3& delta, bool worldSpace = false);

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;   // rotation only
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;      // rotation and scale
  Vector3 InverseTransformVector(const Vector3& world) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // keepWorldPose: the object stays where it is in the world (its local pose changes).
  void SetParent(Transform* parent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform& root();
  bool IsChildOf(const Transform& other) const;  // true for itself too
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform* FindDeep(std::string_view name) const;  // any depth, hierarchy order

  // Bumped whenever the world pose of this object may have changed (physics reads it).
  unsigned poseVersion() const { return poseVersion_; }
  // True when code moved the object since the flag was last cleared (teleports).
  bool movedByCode() const { return movedByCode_; }
  void ClearMovedByCode() { movedByCode_ = false; }
  // For systems that write poses (physics) without flagging a teleport.
  void SetWorldPoseQuiet(const Vector3& p, const Quaternion& r);

 private:
  friend class GameObject;
  friend class Runtime;
  void Touched(bool byCode = true);
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  unsigned poseVersion_ = 0;
  bool movedByCode_ = false;
};

}  // namespace engine
