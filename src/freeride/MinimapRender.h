#pragma once
// Lets each minimap camera below this object draw once into its render texture, one after the
// other, when the scene starts and again whenever the application resumes; between passes the
// cameras stay off, so a still map costs nothing a frame.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Camera;

class MinimapRender : public Component {
 public:
  // Side (pixels) of a camera's render texture that does not exist yet.
  static constexpr int TEXTURE_SIZE = 256;

  std::vector<Ref<Camera>> cameras;  // every camera below it with a render texture, found in Awake
  int cameraIndex = 0;               // the camera being drawn
  bool rendering = false;            // a pass is running

  // Starts a pass from the first camera.
  void BeginPass();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  uint64_t enabledFrame = 0;  // frame the current camera was switched on
};

}  // namespace pv
