#pragma once
// Stands for a renderer in tests: a module that draws the frames, so that the work which only
// shapes the picture (placing the chase camera) runs as it does under a window.
#include "platform/engine/EngineModule.h"

namespace pv::test {

struct FrameViewer : EngineModule {
  void OnRender() override {}
};

}  // namespace pv::test
