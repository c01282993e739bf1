/*
 * Gives every test a GL context, an engine and a renderer of its own, and the tools to build a
 * scene and judge its pixels. SetUp keeps a fixed order: context, then PrepareEngine, then the
 * renderer module that draws through that context. Tests add objects, tick the engine and compare
 * the picture read back, within a tolerance.
 */
#pragma once
// A renderer drawing into an off-screen picture of W x H, with helpers to place cameras and meshes
// and to read the picture back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pv::test {

constexpr int W = 320, H = 180;

// Frames drawn through EGL on Mesa's surfaceless platform (llvmpipe here), read back as pictures.
class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = EglContext::Create(false);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs with a null
    // renderer.
    ASSERT_TRUE(created) << "off-screen OpenGL is needed for these tests: " << created.error();
    context = std::move(*created);
    PrepareEngine();
    renderer = &engine.AddModule<Renderer>(false);
    renderer->KeepAlive(context);
    ASSERT_TRUE(renderer->IsReady());
    renderer->UseOffscreenScreen(W, H);
  }

  // Components and modules the case needs before the renderer comes.
  virtual void PrepareEngine() {
    // An override replaces this, so it must register these itself or call this version.
    RegisterRenderComponents();
    engine.AddModule<InputModule>();
  }

  GameObject* AddCamera(const std::string& name, Vector3 pos, Quaternion rot, Camera::ClearFlags clear,
                        Color bg) {
    GameObject* o = GameObject::Create(name);
    o->transform->SetPositionAndRotation(pos, rot);
    auto* c = o->AddComponent<Camera>();
    c->clearFlags = clear;
    c->backgroundColor = bg;
    return o;
  }
  // Unlit by default, so that a pixel shows the given colour without shading. The mesh name also
  // names the object.
  MeshRenderer* AddMesh(const std::string& mesh, Vector3 pos, Vector3 scale, Color color, bool lit = false) {
    GameObject* o = GameObject::Create(mesh);
    o->transform->SetPosition(pos);
    o->transform->SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    r->lit = lit;
    return r;
  }
  // Alpha is not compared.
  static bool Near(const Color& a, const Color& b, float eps = 0.05f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
  }
  static int CountNear(const PixelImage& img, const Color& c, float eps = 0.1f) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += Near(img.GetPixel(x, y), c, eps);
    return n;
  }
  static size_t DistinctColours(const PixelImage& img) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
      seen.insert(img.pixels[i] | (img.pixels[i + 1] << 8) | (img.pixels[i + 2] << 16));
    return seen.size();
  }
  // A pixel counts as changed when its red, green and blue differences add up to more than 24: 8
  // in each channel is not enough, 9 is. Both pictures must have the same size and at least one
  // pixel.
  static double ChangedFraction(const PixelImage& a, const PixelImage& b) {
    size_t changed = 0, n = a.pixels.size() / 4;
    for (size_t i = 0; i < n; ++i) {
      int d = 0;
      for (int k = 0; k < 3; ++k) d += std::abs(a.pixels[i * 4 + k] - b.pixels[i * 4 + k]);
      changed += d > 24;
    }
    return static_cast<double>(changed) / n;
  }

  // Declared before the engine and so destroyed after it, which keeps the context alive while the
  // engine's modules go.
  std::shared_ptr<EglContext> context;
  Engine engine;
  // Points into the engine, which owns the module.
  Renderer* renderer = nullptr;
};

}  // namespace pv::test
