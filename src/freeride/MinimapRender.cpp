/*
 * Draws the minimap cameras into their textures one after another instead of all in every frame.
 * Awake switches them off and collects the usable ones, BeginPass starts at the first, and Update
 * moves on until the list is done. Resuming the application starts another pass.
 */
#include "freeride/MinimapRender.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pv {

void MinimapRender::Awake() {
  for (Camera* c : gameObject->GetComponentsInChildren<Camera>(true)) {
    c->SetEnabled(false);
    // A minimap camera without a texture would draw over the screen.
    if (c->targetTexture.empty()) {
      Log::Warningf("minimap", "camera \"", c->gameObject->name, "\" has no render texture; it stays off");
      continue;
    }
    // Cameras naming the same texture share it.
    if (!RenderTexture::Find(c->targetTexture))
      RenderTexture::Create(c->targetTexture, TEXTURE_SIZE, TEXTURE_SIZE);
    cameras.push_back(c);
  }
}

void MinimapRender::Start() {
  BeginPass();
}

void MinimapRender::BeginPass() {
  rendering = true;
  cameraIndex = 0;
}

// With two cameras and a first update in frame 10, the first is on in 10 and off in 11, the second
// on in 12 and off in 13, and frame 14 ends the pass.
void MinimapRender::Update() {
  if (!rendering) return;
  if (cameraIndex >= static_cast<int>(cameras.size())) {
    cameraIndex = 0;
    rendering = false;
    return;
  }
  Camera* c = cameras[static_cast<size_t>(cameraIndex)];
  // On since an earlier frame, it has drawn into its texture in that frame's render.
  if (c->IsEnabled() && Time::FrameCount() > enabledFrame) {
    c->SetEnabled(false);
    ++cameraIndex;
  } else if (!c->IsEnabled()) {
    c->SetEnabled(true);
    enabledFrame = Time::FrameCount();
  }
}

void MinimapRender::OnApplicationPause(bool paused) {
  if (!paused) BeginPass();
}

void MinimapRender::OnDestroy() {
  for (Camera* c : cameras) RenderTexture::Release(c->targetTexture);
}

}  // namespace pv
