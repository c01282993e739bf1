#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the world pose derived
// from them (cached; a change marks the subtree dirty).
#include <string_view>

#include "platform/math/Math.h"

namespace pv {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* const gameObject;

  Vector3 LocalPosition() const { return localPosition; }
  Quaternion LocalRotation() const { return localRotation; }
  Vector3 LocalScale() const { return localScale; }
  Vector3 LocalEulerAngles() const { return math::ToEuler(localRotation); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return math::ToEuler(Rotation()); }
  // World scale, ignoring shear from rotated non-uniform parents.
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 Forward() const { return Rotation() * math::FORWARD; }
  Vector3 Right() const { return Rotation() * math::RIGHT; }
  Vector3 Up() const { return Rotation() * math::UP; }

  const Matrix4& LocalToWorldMatrix() const;
  // Kept until the transform or a parent changes.
  const Matrix4& WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Directions are rotated only; vectors also scale.
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  // Turns by Euler angles in degrees, about local axes unless worldSpace.
  void Rotate(const Vector3& euler, bool worldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::UP);
  void LookAt(const Transform& target, const Vector3& worldUp = math::UP) {
    LookAt(target.Position(), worldUp);
  }

  Transform* Parent() const;
  // Keeps the world pose when worldPositionStays, else the local one. Null moves to the scene root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  int ChildCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // A child by name, or a descendant by a path of names ("Chassis/BlinkerLeftB").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  // A change of this transform or a parent since the flag was last cleared (physics sync reads
  // and clears it).
  bool HasChanged() const { return changed; }
  void ClearChanged();

 private:
  friend class GameObject;
  void MarkDirty();
  // Called when a descendant stops being dirty and changed, or a fresh child joins: the parents
  // can no longer skip marking their subtrees.
  void ForgetMarkedAbove() const;

  // The flags, the local pose and the world pose come first and together: a car's body is read
  // and written every step, and a street of cars should touch few lines of each.
  mutable bool dirty = true;
  mutable bool inverseDirty = true;
  bool changed = false;
  // Every descendant is dirty and changed already, so a change here need not walk them. A car's
  // body is written by the physics every step while its parts are seldom read.
  mutable bool subtreeMarked = false;
  Vector3 localPosition{0};
  Quaternion localRotation = math::Identity();
  Vector3 localScale{1};
  mutable Quaternion worldRotation = math::Identity();
  mutable Matrix4 world{1};
  mutable Matrix4 worldInverse{1};  // seldom read
  void UpdateWorld() const;
};

}  // namespace pv
