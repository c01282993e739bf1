/*
 * Stores a local pose and derives the world pose from it on demand. A setter writes the local
 * value and marks this transform and its descendants dirty; the next world read brings the parents
 * up to date first, then this one. World setters convert into the parent's space and end in the
 * local setters, so the local pose is the single source. The subtreeMarked flag spares repeated
 * writes the walk, and it holds only while each descendant is both dirty and changed. Code that
 * clears either flag must therefore call ForgetMarkedAbove.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace pv {

void Transform::MarkDirty() {
  dirty = true;
  changed = true;
  // The own flags are set before this test because the mark speaks only of descendants. Write a
  // body twice with its wheels unread and the second write stops here; read a wheel in between and
  // the mark is gone, so the wheels are walked again.
  if (subtreeMarked) return;
  for (auto& child : gameObject->children) child->transformData.MarkDirty();
  subtreeMarked = true;
}

void Transform::ForgetMarkedAbove() const {
  // A marked transform has only marked descendants, so above the first unmarked parent none is
  // marked and the climb can stop.
  for (GameObject* p = gameObject->parent; p && p->transformData.subtreeMarked; p = p->parent)
    p->transformData.subtreeMarked = false;
}

// Drops the marks above even if this transform is still dirty; otherwise the next write to a
// parent would skip it and changed would stay false.
void Transform::ClearChanged() {
  changed = false;
  ForgetMarkedAbove();
}

void Transform::UpdateWorld() const {
  if (!dirty) return;
  // Translation * rotation * scale, composed directly: the same values as the three products,
  // without the 4x4 multiplications.
  const Matrix4 r = glm::mat4_cast(localRotation);
  // Each rotation column is scaled by its own axis, so scale applies first and translation last:
  // with no rotation, scale (2,1,1) and position (5,0,0), the point (1,0,0) lands on (7,0,0).
  const Matrix4 local(r[0] * localScale.x, r[1] * localScale.y, r[2] * localScale.z,
                      Vector4(localPosition, 1));
  if (const Transform* p = Parent()) {
    world = p->LocalToWorldMatrix() * local;
    // Rotation is carried apart from the matrix, where scale would distort it, and normalized so
    // rounding does not build up down a deep chain.
    worldRotation = glm::normalize(p->Rotation() * localRotation);
  } else {
    world = local;
    worldRotation = localRotation;
  }
  dirty = false;
  inverseDirty = true;
  ForgetMarkedAbove();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale = s;
  MarkDirty();
}

Vector3 Transform::Position() const {
  UpdateWorld();
  return Vector3(world[3]);
}
Quaternion Transform::Rotation() const {
  UpdateWorld();
  return worldRotation;
}
Vector3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p ? p->LossyScale() * localScale : localScale;
}
// The reference is to the cache, which a later read may rewrite; copy it to keep an old value.
const Matrix4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return world;
}
const Matrix4& Transform::WorldToLocalMatrix() const {
  UpdateWorld();
  if (inverseDirty) {
    worldInverse = glm::inverse(world);
    inverseDirty = false;
  }
  return worldInverse;
}

void Transform::SetPosition(const Vector3& p) {
  const Transform* parent = Parent();
  // With an unrotated, unscaled parent at (10,0,0), the world point (12,0,0) is stored as local
  // (2,0,0).
  SetLocalPosition(parent ? Vector3(parent->WorldToLocalMatrix() * Vector4(p, 1)) : p);
}
void Transform::SetRotation(const Quaternion& q) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(LocalToWorldMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(WorldToLocalMatrix() * Vector4(p, 1));
}
Vector3 Transform::TransformVector(const Vector3& v) const {
  // A w of 0 leaves the translation out.
  return Vector3(LocalToWorldMatrix() * Vector4(v, 0));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(WorldToLocalMatrix() * Vector4(v, 0));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so its length is in world units.
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
  Quaternion r = math::Euler(euler);
  if (worldSpace) {
    // On the left, r turns about the world axes; on the right, as below, about the object's own.
    SetRotation(r * Rotation());
  } else {
    SetLocalRotation(localRotation * r);
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - Position();
  // The limit is on the squared length, so targets nearer than about 1e-6 give no usable direction
  // and the rotation stays.
  if (math::SqrMagnitude(d) < 1e-12f) return;
  SetRotation(math::LookRotation(d, worldUp));
}

Transform* Transform::Parent() const {
  GameObject* p = gameObject->parent;
  return p ? p->transform : nullptr;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (Transform* p = t->Parent()) t = p;
  return t;
}

int Transform::ChildCount() const {
  return static_cast<int>(gameObject->children.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return gameObject->children[index]->transform;
}

int Transform::GetSiblingIndex() const {
  auto& sib = gameObject->Siblings();
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == gameObject) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& sib = gameObject->Siblings();
  int from = GetSiblingIndex();
  if (from < 0) return;
  // The index is the final place, counted after removal: in A, B, C, moving A to 2 gives B, C, A,
  // and 9 is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  auto self = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + index, std::move(self));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : t->gameObject->children) {
      if (child->name == part) {
        next = child->transform;
        break;
      }
    }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path gives null, not this transform. Among children of the same name only the first
  // is followed.
  return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject;
  GameObject* target = newParent ? newParent->gameObject : nullptr;
  if (target == self->parent && (target || self->scene)) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle

  // Read before the move, while the old parent still defines the world pose.
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();

  std::unique_ptr<GameObject> owned = self->TakeFromSiblings();
  if (!owned) return;
  self->parent = target;
  if (target) {
    target->children.push_back(std::move(owned));
    self->SetScene(target->scene);
  } else {
    self->scene->roots.push_back(std::move(owned));
  }
  // Needed even when the local pose is kept, since the new parent changes the world pose.
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = newParent ? newParent->LossyScale() : Vector3(1);
    // Divides out the new parent's scale per axis: world 6 under a parent of 2 becomes local 3. A
    // zero axis cannot be divided out, so the world value is stored.
    SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                          ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  self->UpdateActiveInHierarchy();
}

}  // namespace pv
