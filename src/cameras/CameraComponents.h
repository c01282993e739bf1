#pragma once
namespace pv {
// Registers the chase cameras and the follow, orbit and small scene cameras.
void RegisterCameraComponents();
}  // namespace pv
