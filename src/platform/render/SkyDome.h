#pragma once
// A unit dome round the camera whose vertex colours carry the sky gradient: a software rasteriser
// then only interpolates one colour per pixel of open sky. It stops just under the horizon: the
// ground hides everything lower, and the camera's clear to the horizon colour fills any gap.
#include "platform/render/Mesh.h"

namespace pv {

class RenderSettings;

class SkyDome {
 public:
  // The dome in the settings' sky colours, built again when they change.
  const Mesh& For(const RenderSettings& settings);

 private:
  Mesh mesh;
  Color colours[3];
  bool built = false;
};

}  // namespace pv
