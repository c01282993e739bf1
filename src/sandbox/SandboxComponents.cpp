/*
 * Registers the sandbox driver, its follow camera and the town builder by name, with the fields of
 * each that can be set by name. The strings are separate from the C++ member names, so renaming a
 * member still compiles while its string stays as it was.
 */
#include "sandbox/SandboxComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "sandbox/SandboxDriver.h"
#include "sandbox/SandboxFollowCamera.h"
#include "sandbox/TownBuilder.h"

namespace pv {

void RegisterSandboxComponents() {
  auto& r = ComponentRegistry::Get();
  // Each Field gets a pointer to a member, not a value, so no driver is created or read here;
  // defaults stay with the class.
  r.Register<SandboxDriver>("SandboxDriver")
      .Field("maxSpeed", &SandboxDriver::maxSpeed)
      .Field("maxReverse", &SandboxDriver::maxReverse)
      .Field("acceleration", &SandboxDriver::acceleration)
      .Field("braking", &SandboxDriver::braking)
      .Field("drag", &SandboxDriver::drag)
      .Field("maxSteerAngle", &SandboxDriver::maxSteerAngle)
      .Field("wheelBase", &SandboxDriver::wheelBase);
  r.Register<SandboxFollowCamera>("SandboxFollowCamera")
      .Field("target", &SandboxFollowCamera::target)
      .Field("distance", &SandboxFollowCamera::distance)
      .Field("height", &SandboxFollowCamera::height)
      .Field("lookHeight", &SandboxFollowCamera::lookHeight)
      .Field("damping", &SandboxFollowCamera::damping);
  // Names must stay unique within this chain and match what the data uses; a member added to
  // TownBuilder needs its own Field here before it can be set by name.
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
