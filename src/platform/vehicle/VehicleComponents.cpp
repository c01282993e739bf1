/*
 * Ties the type and field names used in scene and template files to the component classes and
 * their members. One pass goes over the shared registry: Register enters a type under its name,
 * and each chained Field adds one member to it. It has to run before a file that uses these names
 * is loaded.
 */
#include "platform/vehicle/VehicleComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/KVR_CameraConfig.h"
#include "platform/vehicle/KVR_CarController.h"
#include "platform/vehicle/KVR_ChangableWheels.h"
#include "platform/vehicle/KVR_CinematicCamera.h"
#include "platform/vehicle/KVR_Customization.h"
#include "platform/vehicle/KVR_Dashboard.h"
#include "platform/vehicle/KVR_FixedCamera.h"
#include "platform/vehicle/KVR_HoodCamera.h"
#include "platform/vehicle/KVR_SteeringWheel.h"
#include "platform/vehicle/KVR_UIController.h"
#include "platform/vehicle/KVR_WheelCamera.h"
#include "platform/vehicle/VehicleBody.h"

namespace pv {

void RegisterVehicleComponents() {
  auto& r = ComponentRegistry::Get();
  using C = KVR_CarController;
  // The strings are the names the files use, apart from the C++ names beside them. A member can be
  // renamed by changing its pointer alone, while a changed string no longer matches files already
  // written.
  r.Register<C>("KVR_CarController")
      .Field("frontLeftWheel", &C::frontLeftWheel)
      .Field("frontRightWheel", &C::frontRightWheel)
      .Field("backLeftWheel", &C::backLeftWheel)
      .Field("backRightWheel", &C::backRightWheel)
      .Field("hoodCameraMount", &C::hoodCameraMount)
      .Field("wheelCameraMount", &C::wheelCameraMount)
      .Field("wheelRadius", &C::wheelRadius)
      .Field("frontWheelDrive", &C::frontWheelDrive)
      .Field("rearWheelDrive", &C::rearWheelDrive)
      .Field("suspensionDistance", &C::suspensionDistance)
      .Field("suspensionSpring", &C::suspensionSpring)
      .Field("suspensionDamper", &C::suspensionDamper)
      .Field("tyreFriction", &C::tyreFriction)
      .Field("corneringStiffness", &C::corneringStiffness)
      .Field("rollInfluence", &C::rollInfluence)
      .Field("maxEngineTorque", &C::maxEngineTorque)
      .Field("minEngineRPM", &C::minEngineRPM)
      .Field("maxEngineRPM", &C::maxEngineRPM)
      .Field("maxTorqueRPM", &C::maxTorqueRPM)
      .Field("brakeForce", &C::brakeForce)
      .Field("handbrakeForce", &C::handbrakeForce)
      .Field("gearRatios", &C::gearRatios)
      .Field("reverseRatio", &C::reverseRatio)
      .Field("finalDrive", &C::finalDrive)
      .Field("shiftUpRPM", &C::shiftUpRPM)
      .Field("shiftDownRPM", &C::shiftDownRPM)
      .Field("steerAngle", &C::steerAngle)
      .Field("highSpeedSteerAngle", &C::highSpeedSteerAngle)
      .Field("highSpeedSteerAngleAtSpeed", &C::highSpeedSteerAngleAtSpeed)
      .Field("steeringRate", &C::steeringRate)
      .Field("useGlobalGearSetting", &C::useGlobalGearSetting)
      .Field("automaticGear", &C::automaticGear)
      .Field("canControl", &C::canControl)
      .Field("engineRunning", &C::engineRunning)
      .Field("useDamage", &C::useDamage);
  // A color and texture set before Awake last only on an object without a MeshRenderer; with one,
  // Awake replaces them by the renderer's own.
  r.Register<VehicleBody>("VehicleBody")
      .Field("bodyColorIndex", &VehicleBody::bodyColorIndex)
      .Field("color", &VehicleBody::color)
      .Field("texture", &VehicleBody::texture);
  // It needs no fields, as Awake takes the rest pose from the transform: where the mount is placed
  // decides it.
  r.Register<KVR_HoodCamera>("KVR_HoodCamera");
  // A bare marker with no data of its own.
  r.Register<KVR_WheelCamera>("KVR_WheelCamera");
  // The camera turns only with both set: LateUpdate does nothing while canTrackNow is false, its
  // default, or target is empty.
  r.Register<KVR_FixedCamera>("KVR_FixedCamera")
      .Field("target", &KVR_FixedCamera::target)
      .Field("canTrackNow", &KVR_FixedCamera::canTrackNow);
  r.Register<KVR_CinematicCamera>("KVR_CinematicCamera")
      .Field("pivot", &KVR_CinematicCamera::pivot)
      .Field("targetFOV", &KVR_CinematicCamera::targetFOV);
  r.Register<KVR_CameraConfig>("KVR_CameraConfig")
      .Field("distance", &KVR_CameraConfig::distance)
      .Field("height", &KVR_CameraConfig::height);
  // The fields pressing and input stay out, being run-time state that OnDisable clears. A
  // sensitivity of 2 gives full input after 0.5 s.
  r.Register<KVR_UIController>("KVR_UIController")
      .Field("sensitivity", &KVR_UIController::sensitivity)
      .Field("gravity", &KVR_UIController::gravity)
      .Field("virtualButton", &KVR_UIController::virtualButton);
  // The fields angle, input and pressed are run-time state and stay out. The circle is compared
  // with pointer positions in pixels, so center and radius do not scale with the screen. A
  // maximumSteeringAngle of 0 keeps the input at 0.
  r.Register<KVR_SteeringWheel>("KVR_SteeringWheel")
      .Field("center", &KVR_SteeringWheel::center)
      .Field("radius", &KVR_SteeringWheel::radius)
      .Field("maximumSteeringAngle", &KVR_SteeringWheel::maximumSteeringAngle)
      .Field("returnSpeed", &KVR_SteeringWheel::returnSpeed)
      .Field("readPointer", &KVR_SteeringWheel::readPointer);
  // Each of these references may stay empty: Read takes a missing button as 0 and passes over a
  // missing wheel. The camera callback is static and set from code, so it has no entry here.
  r.Register<KVR_Dashboard>("KVR_Dashboard")
      .Field("gasPedal", &KVR_Dashboard::gasPedal)
      .Field("brakePedal", &KVR_Dashboard::brakePedal)
      .Field("leftArrow", &KVR_Dashboard::leftArrow)
      .Field("rightArrow", &KVR_Dashboard::rightArrow)
      .Field("handbrakeButton", &KVR_Dashboard::handbrakeButton)
      .Field("steeringWheel", &KVR_Dashboard::steeringWheel);
  r.Register<KVR_WheelModel>("KVR_WheelModel")
      .Field("radius", &KVR_WheelModel::radius)
      .Field("width", &KVR_WheelModel::width)
      .Field("spokes", &KVR_WheelModel::spokes)
      .Field("rimColor", &KVR_WheelModel::rimColor)
      .Field("tyreColor", &KVR_WheelModel::tyreColor);
  r.Register<KVR_ChangableWheelsAsset>("KVR_ChangableWheelsAsset")
      .Field("wheels", &KVR_ChangableWheelsAsset::wheels);
  // No fields here either: the type alone tells a custom wheel from a stock one.
  r.Register<KVR_CustomWheel>("KVR_CustomWheel");
}

}  // namespace pv
