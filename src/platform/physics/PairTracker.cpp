/*
 * Turns Bullet's contact manifolds into Enter, Stay and Exit callbacks. A step runs BeginStep,
 * then any AddTriggerTouch calls, then Update, which collects and sorts the touches, merges them
 * with the previous pairs and sends the events. Colliders leaving the world go through EndPairsOf,
 * which marks their pairs dead, and FlushEndedPairs, which sends the Exits owed. The depth counter
 * is above zero while events go out, and dead pairs are erased only when it is back at zero, so
 * indices into the pair list hold during callbacks.
 */
#include "platform/physics/PairTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectKind.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace {
using Phase = PairTracker::Phase;

// A null collision selects the trigger callbacks, which take the other collider instead.
void Call(Component* c, Phase phase, Collider* other, const Collision* collision) {
  if (collision) {
    if (phase == Phase::ENTER)
      c->OnCollisionEnter(*collision);
    else if (phase == Phase::STAY)
      c->OnCollisionStay(*collision);
    else
      c->OnCollisionExit(*collision);
  } else {
    if (phase == Phase::ENTER)
      c->OnTriggerEnter(other);
    else if (phase == Phase::STAY)
      c->OnTriggerStay(other);
    else
      c->OnTriggerExit(other);
  }
}
}  // namespace

void PairTracker::Update(btCollisionDispatcher& dispatcher) {
  Compact();
  Collect(dispatcher);

  // Compare with the last step's pairs (both sorted by key).
  nextPairs.clear();
  events.clear();
  exits.clear();
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < touches.size()) {
    // An old pair whose key is missing from the touches has ended. With old keys 1, 2 and touched
    // keys 2, 3, pair 1 exits, 2 stays and 3 enters.
    if (j == touches.size() || (i < pairs.size() && pairs[i].key < touches[j].key)) {
      if (!pairs[i].dead && pairs[i].announced) exits.push_back(pairs[i]);
      ++i;
      continue;
    }
    const uint64_t key = touches[j].key;
    // Several shape contacts can share one key; the run from j to end becomes a single event
    // covering all of them.
    size_t end = j;
    while (end < touches.size() && touches[end].key == key) ++end;
    bool announced = false;
    if (i < pairs.size() && pairs[i].key == key) {
      // A pair marked dead has had its Exit handled, so touching again under the same key counts
      // as a new Enter.
      announced = !pairs[i].dead && pairs[i].announced;
      ++i;
    }
    const Touch& t = touches[j];
    // The event stores the index that the push below fills; it stays right after the swap because
    // nextPairs becomes pairs.
    events.push_back({announced ? Phase::STAY : Phase::ENTER, static_cast<uint32_t>(nextPairs.size()),
                      static_cast<uint32_t>(j), static_cast<uint32_t>(end)});
    nextPairs.push_back({key, t.a, t.b, t.trigger, announced, false});
    j = end;
  }
  pairs.swap(nextPairs);

  // Exits first, so that leaving one volume is heard before entering the next one.
  ++depth;
  // These pairs are no longer in the list, so EndPairsOf cannot find them and queue a second Exit.
  for (const Pair& p : exits) Send(Phase::EXIT, p, 0, 0);
  for (const Event& e : events) {
    Pair& p = pairs[e.pair];
    if (p.dead) continue;  // ended by an earlier callback, which already sent its Exit
    // Set before sending, so that a callback which ends this pair during its own Enter still gets
    // the Exit queued.
    if (e.phase == Phase::ENTER) p.announced = true;
    const Pair copy = p;
    Send(e.phase, copy, e.touchStart, e.touchEnd);
  }
  --depth;
  if (depth == 0) Compact();
}

void PairTracker::BeginStep() {
  touches.clear();
  contacts.clear();
}

void PairTracker::AddTriggerTouch(Collider* c0, Collider* c1) {
  Collider* a = c0->id < c1->id ? c0 : c1;
  Collider* b = a == c0 ? c1 : c0;
  // The lower id fills the high half, so both argument orders give one key: ids 7 and 3 give (3 <<
  // 32) | 7. The contact range stays empty, as triggers report no points.
  touches.push_back({(static_cast<uint64_t>(a->id) << 32) | b->id, a, b, true, 0, 0});
}

bool PairTracker::Touched(const Collider* c0, const Collider* c1) const {
  const Collider* a = c0->id < c1->id ? c0 : c1;
  const Collider* b = a == c0 ? c1 : c0;
  const uint64_t key = (static_cast<uint64_t>(a->id) << 32) | b->id;
  // The binary search relies on pairs being sorted by key; a dead pair may still be in the list
  // and counts as not touching.
  const auto it =
      std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs.end() && it->key == key && !it->dead;
}

void PairTracker::Collect(btCollisionDispatcher& dispatcher) {
  ++collected;
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int n = manifold->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (const btCollisionObject* o : {o0, o1})
      if (KindOf(o) == ObjectKind::BODY) static_cast<Rigidbody*>(o->getUserPointer())->contactsAt = collected;
    // Starts afresh for each manifold. Consecutive points of the same two colliders extend one
    // touch, while a change of key opens another, so each touch owns an unbroken range of
    // contacts.
    size_t last = SIZE_MAX;
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = manifold->getContactPoint(k);
      Collider* c0 = PhysicsWorld::ColliderOf(o0, pt.m_index0);
      Collider* c1 = PhysicsWorld::ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->builtTrigger || c1->builtTrigger;
      // Solid pairs count Bullet's kept contacts (within its small contact margin); triggers need
      // a real overlap, so that a sensor leaves as soon as the shapes part.
      if (trigger && pt.getDistance() > 0) continue;
      // Bullet's body order is unrelated to the ids. When the colliders are swapped the normal is
      // negated too, so that it keeps pointing from b towards a.
      const bool swap = c1->id < c0->id;
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      const uint64_t key = (static_cast<uint64_t>(a->id) << 32) | b->id;
      if (last == SIZE_MAX || touches[last].key != key) {
        touches.push_back({key, a, b, trigger, static_cast<uint32_t>(contacts.size()), 0});
        last = touches.size() - 1;
      }
      if (trigger) break;                                  // one overlapping point is all a trigger needs
      const Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from object 1 towards object 0
      contacts.push_back({(FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f,
                          swap ? -normal : normal, pt.getDistance(), pt.getAppliedImpulse()});
      touches[last].contactCount++;
    }
  }
  // Only touches are reordered; their contactStart indices stay valid because contacts keeps its
  // order.
  std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
}

void PairTracker::EndPairsOf(const Collider* c) {
  for (Pair& p : pairs) {
    if (p.dead || (p.a != c && p.b != c)) continue;
    // The pair is only marked, since this may run inside a callback while Update is indexing the
    // list.
    p.dead = true;
    hasDead = true;
    if (p.announced) ended.push_back(p);
  }
}

void PairTracker::FlushEndedPairs() {
  if (!ended.empty()) {
    std::vector<Pair> list;
    // Callbacks may end more pairs and append to ended, so the loop walks a list of its own.
    list.swap(ended);
    ++depth;
    for (const Pair& p : list) Send(Phase::EXIT, p, 0, 0);
    --depth;
  }
  if (depth == 0) Compact();
}

void PairTracker::Compact() {
  if (!hasDead) return;
  // Erasing keeps the remaining order, so the list stays sorted for the merge and for Touched.
  std::erase_if(pairs, [](const Pair& p) { return p.dead; });
  hasDead = false;
}

void PairTracker::Send(Phase phase, const Pair& p, uint32_t touchStart, uint32_t touchEnd) {
  if (muted) return;
  if (p.trigger) {
    SendSide(phase, p.a, p.b, nullptr);
    SendSide(phase, p.b, p.a, nullptr);
    return;
  }
  // A callback may end other pairs, which sends their Exits from inside this call: nested sends
  // get their own Collision so that ours stays intact.
  Collision local;
  // Depth is 1 for the outermost dispatch, which reuses scratch and the capacity of its contact
  // list.
  Collision& c = depth <= 1 ? scratch : local;
  const bool impact = phase == Phase::ENTER;
  FillCollision(c, p.a, p.b, true, impact, touchStart, touchEnd);
  SendSide(phase, p.a, p.b, &c);
  FillCollision(c, p.b, p.a, false, impact, touchStart, touchEnd);
  SendSide(phase, p.b, p.a, &c);
}

void PairTracker::SendSide(Phase phase, Collider* self, Collider* other, const Collision* collision) {
  GameObject* first = self->gameObject;
  GameObject* second = self->attached ? self->attached->gameObject : nullptr;
  // A collider on the body's own object would otherwise be told twice.
  if (second == first) second = nullptr;
  for (GameObject* o : {first, second}) {
    // An object being deactivated or destroyed hears nothing more, even from components whose
    // OnDisable has not run yet.
    if (!o || !o->ActiveInHierarchy() || o->IsDestroyed()) continue;
    o->ForEachComponent([&](Component* c) {
      // Stay repeats every step, so components that do not listen for it are skipped before the
      // call.
      if (phase == Phase::STAY && !(collision ? c->HearsCollisionStay() : c->HearsTriggerStay())) return;
      if (c->IsActiveAndEnabled()) Call(c, phase, other, collision);
    });
  }
}

Vector3 PairTracker::PointVelocity(const Collider* c, const Vector3& p, bool impact) {
  const Rigidbody* r = c->attached;
  if (!r || !r->body) return Vector3(0);
  // Bullet measures the point from the centre of mass, as does the cross product below.
  const Vector3 offset = p - FromBt(r->body->getCenterOfMassPosition());
  // A dynamic body's velocity after the step already has the impact resolved.
  if (impact && !r->appliedKinematic)
    return r->preStepVelocity + glm::cross(r->preStepAngularVelocity, offset);
  return FromBt(r->body->getVelocityInLocalPoint(ToBt(offset)));
}

void PairTracker::FillCollision(Collision& out, Collider* self, Collider* other, bool selfIsA, bool impact,
                                uint32_t touchStart, uint32_t touchEnd) {
  out.collider = other;
  out.rigidbody = other->attached;
  out.gameObject = other->gameObject;
  out.transform = other->transform;
  out.thisCollider = self;
  out.impulse = 0;
  out.contacts.clear();
  // An Exit passes an empty range, which leaves no contacts and an impulse of 0.
  for (uint32_t t = touchStart; t < touchEnd; ++t) {
    const Touch& touch = touches[t];
    for (uint32_t k = touch.contactStart; k < touch.contactStart + touch.contactCount; ++k) {
      const RawContact& raw = contacts[k];
      out.contacts.push_back(
          {raw.point, selfIsA ? raw.normalOnA : -raw.normalOnA, raw.separation, self, other});
      out.impulse += raw.impulse;
    }
  }
  // Without contacts, the velocities are taken at this side's own position.
  const Vector3 p = out.contacts.empty() ? self->transform->Position() : out.contacts.front().point;
  out.relativeVelocity = PointVelocity(self, p, impact) - PointVelocity(other, p, impact);
}

}  // namespace pv
