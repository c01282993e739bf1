/*
 * Describes the camera components to the ComponentRegistry: each type gets a name, and each listed
 * field a name bound to a member pointer. RigFields adds the block of fields that KVR_CameraV1 and
 * KVR_CameraV2 inherit from KVR_CameraRig, then hands the builder back so that the variant's own
 * fields can follow in the same chain. The names are plain strings that the compiler does not
 * check against the members, so renaming a member leaves its registered name as it was.
 */
#include "cameras/CameraComponents.h"

#include "cameras/CameraHeight.h"
#include "cameras/CameraOrbit.h"
#include "cameras/CarSmoothFollow.h"
#include "cameras/InputTouchpad.h"
#include "cameras/KVR_CameraV1.h"
#include "cameras/KVR_CameraV2.h"
#include "cameras/KVR_CameraV3.h"
#include "cameras/SmoothCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/vehicle/KVR_CarController.h"

namespace pv {

namespace {
using Mode = KVR_Camera::CameraMode;
// The text names for cameraMode, handed to EnumField with the member. A mode added to the enum
// needs a row here to have a name. The table is built during static initialisation, so
// registration must run after that.
const std::vector<std::pair<std::string, Mode>> MODES{{"TPS", Mode::TPS},
                                                      {"FPS", Mode::FPS},
                                                      {"WHEEL", Mode::WHEEL},
                                                      {"FIXED", Mode::FIXED},
                                                      {"CINEMATIC", Mode::CINEMATIC},
                                                      {"TOP", Mode::TOP}};

// The fields the two mode-cycling chase cameras share.
// A field of the shared rig, seen as one of the variant T.
template <class T, class F>
F T::*Own(F KVR_CameraRig::*member) {
  // The type of `&T::field` for an inherited field names the base class, not T. Returning it as `F
  // T::*` uses the implicit base-to-derived conversion of member pointers, so T must derive from
  // KVR_CameraRig or this does not compile. Callers give T and let F be deduced:
  // Own<KVR_CameraV2>(&KVR_CameraRig::TPSHeight) yields a member pointer of KVR_CameraV2.
  return member;
}

// Takes the builder fresh from Register and returns it after the last shared field. A field added
// to this chain is registered for both variants at once; one that belongs to a single variant goes
// after the call instead.
template <class T>
ComponentTypeBuilder<T> RigFields(ComponentTypeBuilder<T> b) {
  return b.Field("isRendering", Own<T>(&KVR_CameraRig::isRendering))
      .Field("playerCar", Own<T>(&KVR_CameraRig::playerCar))
      .Field("pivot", Own<T>(&KVR_CameraRig::pivot))
      .EnumField("cameraMode", Own<T>(&KVR_CameraRig::cameraMode), MODES)
      .Field("useTopCameraMode", Own<T>(&KVR_CameraRig::useTopCameraMode))
      .Field("useHoodCameraMode", Own<T>(&KVR_CameraRig::useHoodCameraMode))
      .Field("useWheelCameraMode", Own<T>(&KVR_CameraRig::useWheelCameraMode))
      .Field("useFixedCameraMode", Own<T>(&KVR_CameraRig::useFixedCameraMode))
      .Field("useCinematicCameraMode", Own<T>(&KVR_CameraRig::useCinematicCameraMode))
      .Field("useOrthoForTopCamera", Own<T>(&KVR_CameraRig::useOrthoForTopCamera))
      .Field("useOcclusion", Own<T>(&KVR_CameraRig::useOcclusion))
      .Field("useAutoChangeCamera", Own<T>(&KVR_CameraRig::useAutoChangeCamera))
      .Field("topCameraAngle", Own<T>(&KVR_CameraRig::topCameraAngle))
      .Field("maximumZDistanceOffset", Own<T>(&KVR_CameraRig::maximumZDistanceOffset))
      .Field("topCameraDistance", Own<T>(&KVR_CameraRig::topCameraDistance))
      .Field("TPSDistance", Own<T>(&KVR_CameraRig::TPSDistance))
      .Field("TPSHeight", Own<T>(&KVR_CameraRig::TPSHeight))
      .Field("targetFieldOfView", Own<T>(&KVR_CameraRig::targetFieldOfView))
      .Field("TPSMinimumFOV", Own<T>(&KVR_CameraRig::TPSMinimumFOV))
      .Field("TPSMaximumFOV", Own<T>(&KVR_CameraRig::TPSMaximumFOV))
      .Field("hoodCameraFOV", Own<T>(&KVR_CameraRig::hoodCameraFOV))
      .Field("wheelCameraFOV", Own<T>(&KVR_CameraRig::wheelCameraFOV))
      .Field("minimumOrtSize", Own<T>(&KVR_CameraRig::minimumOrtSize))
      .Field("maximumOrtSize", Own<T>(&KVR_CameraRig::maximumOrtSize));
}
}  // namespace

void RegisterCameraComponents() {
  auto& r = ComponentRegistry::Get();
  using V2 = KVR_CameraV2;
  RigFields(r.Register<V2>("KVR_CameraV2"))
      .Field("useOrbitInTPSCameraMode", &V2::useOrbitInTPSCameraMode)
      .Field("useOrbitInHoodCameraMode", &V2::useOrbitInHoodCameraMode)
      .Field("TPSRotationDamping", &V2::TPSRotationDamping)
      .Field("TPSTiltMaximum", &V2::TPSTiltMaximum)
      .Field("TPSTiltMultiplier", &V2::TPSTiltMultiplier)
      .Field("TPSYawAngle", &V2::TPSYawAngle)
      .Field("TPSPitchAngle", &V2::TPSPitchAngle)
      .Field("minOrbitY", &V2::minOrbitY)
      .Field("maxOrbitY", &V2::maxOrbitY)
      .Field("orbitXSpeed", &V2::orbitXSpeed)
      .Field("orbitYSpeed", &V2::orbitYSpeed)
      .Field("occlusionLayerMask", &V2::occlusionLayerMask);
  // Beyond the shared rig fields this variant registers just its tilt limit.
  RigFields(r.Register<KVR_CameraV1>("KVR_CameraV1")).Field("maximumTilt", &KVR_CameraV1::maximumTilt);
  using V3 = KVR_CameraV3;
  // Registered without RigFields, so it has no mode switches or player car among its fields; its
  // `pivot` is bound to a member named through V3 itself.
  r.Register<V3>("KVR_CameraV3")
      .Field("height", &V3::height)
      .Field("heightDamping", &V3::heightDamping)
      .Field("rotationSnapTime", &V3::rotationSnapTime)
      .Field("distance", &V3::distance)
      .Field("lookAtHeight", &V3::lookAtHeight)
      .Field("pivot", &V3::pivot);
  // Only the type name is registered, with no fields to set by name.
  r.Register<InputTouchpad>("InputTouchpad");
  r.Register<SmoothCamera>("SmoothCamera")
      .Field("target", &SmoothCamera::target)
      .Field("offset", &SmoothCamera::offset)
      .Field("useOcclusion", &SmoothCamera::useOcclusion)
      .Field("occlusionLayerMask", &SmoothCamera::occlusionLayerMask);
  r.Register<CameraOrbit>("CameraOrbit")
      .Field("target", &CameraOrbit::target)
      .Field("xSpeed", &CameraOrbit::xSpeed)
      .Field("ySpeed", &CameraOrbit::ySpeed)
      .Field("yMinLimit", &CameraOrbit::yMinLimit)
      .Field("yMaxLimit", &CameraOrbit::yMaxLimit)
      .Field("cameraSpeed", &CameraOrbit::cameraSpeed)
      .Field("idleOrbitEnabled", &CameraOrbit::idleOrbitEnabled);
  using F = CarSmoothFollow;
  // Shares several field names with KVR_CameraV3, such as `height` and `rotationSnapTime`. The
  // names belong to each type's own registration, so a change to one leaves the other alone.
  r.Register<F>("CarSmoothFollow")
      .Field("target", &F::target)
      .Field("distance", &F::distance)
      .Field("height", &F::height)
      .Field("heightDamping", &F::heightDamping)
      .Field("lookAtHeight", &F::lookAtHeight)
      .Field("parentRigidbody", &F::parentRigidbody)
      .Field("rotationSnapTime", &F::rotationSnapTime)
      .Field("distanceSnapTime", &F::distanceSnapTime)
      .Field("distanceMultiplier", &F::distanceMultiplier);
  // All three fields start at 0 in the class, and a moveSpeed of 0 makes every step zero, so the
  // object stays put until that field is set.
  r.Register<CameraHeight>("CameraHeight")
      .Field("cameraHeightMin", &CameraHeight::cameraHeightMin)
      .Field("cameraHeightMax", &CameraHeight::cameraHeightMax)
      .Field("moveSpeed", &CameraHeight::moveSpeed);
}

}  // namespace pv
