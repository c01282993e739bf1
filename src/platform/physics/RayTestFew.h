#pragma once
// A wheel's ray through a broadphase that holds only a few proxies (a lesson's ground, its car and
// a few volumes): testing each proxy costs less than walking the trees and the grid to it.
#include "platform/physics/RayTest.h"
#include "platform/physics/RayTestWalker.h"

namespace pv {

class PhysicsBroadphase;

namespace raywalk {

// At most this many proxies in both trees together.
constexpr int FEW_PROXIES = 8;

// Tests every proxy and, when the nearest hit is clear of every other by a margin, hands it to
// the callback as the walk would have: the walk's order then cannot matter, since it decides only
// which of equally near hits wins. Touches the grid as the walk would. False, with the callback and
// the broadphase untouched, where the walk must decide (hits too close to call, a shape that
// Bullet's general test handles, a nearest leaf the walk might not reach).
bool NearestOfFew(PhysicsBroadphase& broadphase, RayWalker<NearestSolidRay>& walker);

}  // namespace raywalk
}  // namespace pv
