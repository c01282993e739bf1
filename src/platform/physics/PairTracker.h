#pragma once
// Touching pairs from one step to the next, and the Enter/Stay/Exit events they give (internal to
// the physics world). Events are found from Bullet's contact manifolds after a step, compared with
// the pairs of the step before, and dispatched in a fixed order; the pair list never changes shape
// while events are dispatched, so callbacks may disable, deactivate or destroy colliders.
#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"

class btCollisionDispatcher;

namespace pv {

class Collider;

class PairTracker {
 public:
  // Before a step: forget the last step's touches.
  void BeginStep();
  // A trigger pair found overlapping during the step without a Bullet manifold.
  void AddTriggerTouch(Collider* c0, Collider* c1);
  // Whether the two touched in the last step.
  bool Touched(const Collider* c0, const Collider* c1) const;
  // Reads the manifolds after a step, adds the touches found during it and dispatches the events.
  void Update(btCollisionDispatcher& dispatcher);
  // Ends every pair of a collider that leaves the world, collecting the Exits to send.
  void EndPairsOf(const Collider* c);
  // Sends the Exits collected by EndPairsOf (the collider may already be out of Bullet).
  void FlushEndedPairs();
  size_t PairCount() const { return pairs.size(); }
  // Counts the reads of the manifolds; a body seen with contact points in the last one holds the
  // count then (Rigidbody::contactsAt). 0 before the first read.
  uint32_t Collected() const { return collected; }
  // Events are dropped (pairs still end) once the engine shuts down.
  bool muted = false;

  enum class Phase : uint8_t { ENTER, STAY, EXIT };

 private:
  struct Pair {
    uint64_t key;
    Collider* a;  // lower id
    Collider* b;
    bool trigger;
    bool announced;  // Enter was delivered, so an Exit is owed
    bool dead;       // ended while events were dispatched; erased afterwards
  };
  struct Touch {  // one shape pair found touching in this step
    uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    uint32_t contactStart, contactCount;
  };
  struct Event {
    Phase phase;    // ENTER or STAY
    uint32_t pair;  // index into pairs
    uint32_t touchStart, touchEnd;
  };
  struct RawContact {
    Vector3 point, normalOnA;  // normal points from b towards a
    float separation, impulse;
  };

  void Collect(btCollisionDispatcher& dispatcher);
  void Send(Phase phase, const Pair& p, uint32_t touchStart, uint32_t touchEnd);
  // A trigger pair passes no Collision.
  void SendSide(Phase phase, Collider* self, Collider* other, const Collision* collision);
  void FillCollision(Collision& out, Collider* self, Collider* other, bool selfIsA, bool impact,
                     uint32_t touchStart, uint32_t touchEnd);
  void Compact();
  static Vector3 PointVelocity(const Collider* c, const Vector3& p, bool impact);

  std::vector<Pair> pairs, nextPairs;  // sorted by key
  std::vector<Touch> touches;
  std::vector<RawContact> contacts;
  std::vector<Event> events;
  std::vector<Pair> exits, ended;
  Collision scratch;
  int depth = 0;
  uint32_t collected = 0;
  bool hasDead = false;
};

}  // namespace pv
