#include "platform/window/OffscreenPicture.h"

#include <cstdio>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/EglContext.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/Renderer.h"

namespace pv {

// The context and the renderer, made on the thread `maker`; the renderer draws on the thread that
// takes it.
struct OffscreenPicture::Built {
  std::shared_ptr<EglContext> context;
  std::unique_ptr<Renderer> renderer;  // before it goes, its context is current here
  std::string error;                   // no context; empty when the renderer logged its own
  std::thread maker;
  bool taken = false;

  // Waits for the maker, once, and makes the context current on this thread; the renderer or null.
  Renderer* Take() {
    if (!taken) {
      taken = true;
      maker.join();
      if (renderer)
        context->MakeCurrent();
      else if (!error.empty())
        Log::Errorf("render", "no off-screen OpenGL: ", error);
    }
    return renderer.get();
  }
  ~Built() { Take(); }

  void Make(int width, int height) {
    auto created = EglContext::Create(false);
    if (!created) {
      error = created.error();
      return;
    }
    std::shared_ptr<EglContext> made = std::move(*created);
    auto r = std::make_unique<Renderer>(false);
    r->KeepAlive(made);
    if (!r->IsReady()) return;
    r->UseOffscreenScreen(width, height);
    made->ReleaseCurrent();
    context = std::move(made);
    renderer = std::move(r);
  }
};

// Where the renderer goes among the engine's modules, standing in for it until it is made.
class OffscreenPicture::Drawing final : public EngineModule {
 public:
  Drawing(std::shared_ptr<Built> b, Engine& e) : built(std::move(b)), engine(e) {}
  void OnRender() override {
    if (Renderer* r = built->Take())
      r->OnRender();
    else
      engine.RequestQuit();
  }

 private:
  std::shared_ptr<Built> built;
  Engine& engine;
};

std::unique_ptr<OffscreenPicture> OffscreenPicture::Start(int width, int height) {
  std::unique_ptr<OffscreenPicture> picture(new OffscreenPicture());
  picture->built = std::make_shared<Built>();
  Built* b = picture->built.get();  // outlives the thread: it joins it
  b->maker = std::thread([b, width, height] { b->Make(width, height); });
  return picture;
}

std::unique_ptr<OffscreenPicture> OffscreenPicture::Open(Engine& engine, int width, int height) {
  auto picture = Start(width, height);
  picture->Attach(engine);
  return picture;
}

void OffscreenPicture::Attach(Engine& engine) {
  engine.AddModule<Drawing>(built, engine);
}

bool OffscreenPicture::Write(const std::string& file, const std::string& what,
                             const std::string& detail) const {
  Renderer* renderer = built->Take();
  if (!renderer) return false;  // logged
  // A frame with neither a camera nor an interface is the black of a cleared screen: no picture.
  const InterfaceRenderer* ui = renderer->Interface();
  const bool interfaceDrawn = ui && !ui->LastList().indices.empty();
  if (renderer->LastStats().screenCameras == 0 && !interfaceDrawn) {
    Log::Errorf("render", what,
                " has no camera that draws to the screen (and no interface); no picture written");
    return false;
  }
  PixelImage img = renderer->ReadScreen();
  if (!PixelImage::WritePng(file, img)) return false;
  const auto& s = renderer->LastStats();
  std::printf("pavolette: %s%s%s, %dx%d picture in %s (%d draw calls, %d instances, %zu triangles)\n",
              what.c_str(), detail.empty() ? "" : ", ", detail.c_str(), img.width, img.height, file.c_str(),
              s.drawCalls, s.instances, s.triangles);
  return true;
}

}  // namespace pv
