#include "platform/window/OffscreenPicture.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/EglContext.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/Renderer.h"

namespace pv {

std::unique_ptr<OffscreenPicture> OffscreenPicture::Open(Engine& engine, int width, int height) {
  auto created = EglContext::Create(false);
  if (!created) {
    Log::Errorf("render", "no off-screen OpenGL: ", created.error());
    return nullptr;
  }
  std::shared_ptr<EglContext> context = std::move(*created);
  Renderer& renderer = engine.AddModule<Renderer>(false);
  renderer.KeepAlive(context);
  if (!renderer.IsReady()) return nullptr;
  renderer.UseOffscreenScreen(width, height);
  return std::unique_ptr<OffscreenPicture>(new OffscreenPicture(renderer));
}

bool OffscreenPicture::Write(const std::string& file, const std::string& what,
                             const std::string& detail) const {
  // A frame with neither a camera nor an interface is the black of a cleared screen: no picture.
  const InterfaceRenderer* ui = renderer.Interface();
  const bool interfaceDrawn = ui && !ui->LastList().indices.empty();
  if (renderer.LastStats().screenCameras == 0 && !interfaceDrawn) {
    Log::Errorf("render", what,
                " has no camera that draws to the screen (and no interface); no picture written");
    return false;
  }
  PixelImage img = renderer.ReadScreen();
  if (!PixelImage::WritePng(file, img)) return false;
  const auto& s = renderer.LastStats();
  std::printf("pavolette: %s%s%s, %dx%d picture in %s (%d draw calls, %d instances, %zu triangles)\n",
              what.c_str(), detail.empty() ? "" : ", ", detail.c_str(), img.width, img.height, file.c_str(),
              s.drawCalls, s.instances, s.triangles);
  return true;
}

}  // namespace pv
