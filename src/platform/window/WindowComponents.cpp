/*
 * Enters the driving sandbox's three component types in the component registry, each under a
 * string name. Every field name is paired with a member pointer, which gives the registry access
 * to that member on an instance.
 */
#include "platform/window/WindowComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/window/FollowCamera.h"
#include "platform/window/SandboxDriver.h"
#include "platform/window/TownBuilder.h"

namespace pv {

void RegisterWindowComponents() {
  auto& r = ComponentRegistry::Get();
  // The names are plain strings, separate from the C++ identifiers: renaming a member leaves its
  // registered name unchanged, and data that uses the old name has to be changed along with the
  // string.
  r.Register<SandboxDriver>("SandboxDriver")
      .Field("maxSpeed", &SandboxDriver::maxSpeed)
      .Field("maxReverse", &SandboxDriver::maxReverse)
      .Field("acceleration", &SandboxDriver::acceleration)
      .Field("braking", &SandboxDriver::braking)
      .Field("drag", &SandboxDriver::drag)
      .Field("maxSteerAngle", &SandboxDriver::maxSteerAngle)
      .Field("wheelBase", &SandboxDriver::wheelBase);
  r.Register<FollowCamera>("FollowCamera")
      .Field("target", &FollowCamera::target)
      .Field("targetTag", &FollowCamera::targetTag)
      .Field("distance", &FollowCamera::distance)
      .Field("height", &FollowCamera::height)
      .Field("lookHeight", &FollowCamera::lookHeight)
      .Field("damping", &FollowCamera::damping);
  // A member added to the class is unknown to the registry until it gets its own Field line here.
  r.Register<TownBuilder>("TownBuilder")
      .Field("blocksX", &TownBuilder::blocksX)
      .Field("blocksZ", &TownBuilder::blocksZ)
      .Field("blockSize", &TownBuilder::blockSize)
      .Field("roadWidth", &TownBuilder::roadWidth)
      .Field("buildingsPerSide", &TownBuilder::buildingsPerSide)
      .Field("treesPerSide", &TownBuilder::treesPerSide)
      .Field("lampsPerSide", &TownBuilder::lampsPerSide)
      .Field("signs", &TownBuilder::signs)
      .Field("parkedCars", &TownBuilder::parkedCars)
      .Field("seed", &TownBuilder::seed)
      .Field("carTemplate", &TownBuilder::carTemplate)
      .Field("colliders", &TownBuilder::colliders);
}

}  // namespace pv
