/*
 * Draws whole frames through the engine and judges them by pixels read back or by the renderer's
 * own counters. The fixture's scenes are built from game objects and components, and a change to
 * them is looked for only after the next tick has drawn it. The shader case makes its own contexts
 * instead, one for desktop GL and one for ES, since the fixture offers only the first. The last
 * two cases look at GL names rather than pictures: that steady frames create none, and that a
 * holder deletes its name once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "OffscreenFixture.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlName.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace pv::test {
namespace {

TEST_F(OffscreenTest, RenderTextureIsFilledAndShownAsATexture) {
  RenderTexture::Create("minimap", 64, 64);
  const Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
  GameObject* top =
      AddCamera("Top", {0, 20, 0}, math::Euler(90, 0, 0), Camera::ClearFlags::SOLID_COLOR, blue);
  auto* topCam = top->GetComponent<Camera>();
  topCam->orthographic = true;
  // Half the height of the view, so 10 m fill 64 pixels. The 4 m box covers about 26 of them round
  // the middle, which leaves pixel (2, 2) to the blue background.
  topCam->orthographicSize = 5;
  topCam->targetTexture = "minimap";
  // Puts this camera before the screen camera, so the minimap is already filled when the board
  // samples it.
  topCam->depth = -1;
  AddMesh("Box", {0, 0, 0}, {4, 1, 4}, red);
  // The screen looks at a quad that shows the minimap.
  AddCamera("Screen", {0, 50, -5}, math::Identity(), Camera::ClearFlags::SOLID_COLOR, Color::Black());
  // At 50 m up the board is above the top camera, which looks down from 20 m, and the box is far
  // below the screen camera's view. Each camera therefore sees only its own object.
  MeshRenderer* board = AddMesh("Quad", {0, 50, 0}, {4, 4, 1}, Color::White());
  // The prefix picks a render texture by its name.
  board->texture = "rt:minimap";
  engine.RunFrames(2, 0.02f);

  PixelImage rt = renderer->ReadRenderTexture("minimap");
  ASSERT_EQ(rt.width, 64);
  EXPECT_TRUE(Near(rt.GetPixel(32, 32), red));
  EXPECT_TRUE(Near(rt.GetPixel(2, 2), blue));
  PixelImage screen = renderer->ReadScreen();
  EXPECT_TRUE(Near(screen.GetPixel(W / 2, H / 2), red));
  EXPECT_TRUE(Near(screen.GetPixel(2, 2), Color::Black()));
  EXPECT_TRUE(renderer->ReadRenderTexture("nothing").Empty());
  RenderTexture::Release("minimap");
}

TEST_F(OffscreenTest, CamerasDrawByDepthIntoTheirViewports) {
  const Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
  AddCamera("A", {0, 0, 0}, math::Identity(), Camera::ClearFlags::SOLID_COLOR, green);
  GameObject* b = AddCamera("B", {0, 0, 0}, math::Identity(), Camera::ClearFlags::SOLID_COLOR, red);
  auto* cam = b->GetComponent<Camera>();
  // The rect is x, y, width and height as fractions of the screen, here the right half.
  cam->rect = {0.5f, 0, 0.5f, 1};
  cam->depth = 1;
  struct Case {
    float depth;
    bool enabled;
    Color right;
  };
  // Drawn last, B paints its half red. Drawn first, it is wiped by A, which clears the whole
  // screen to green. Disabled, it does not draw at all.
  const Case cases[] = {{1, true, red}, {-1, true, green}, {1, false, green}};
  for (const auto& c : cases) {
    cam->depth = c.depth;
    cam->SetEnabled(c.enabled);
    engine.Tick(0.02f);
    PixelImage img = renderer->ReadScreen();
    EXPECT_TRUE(Near(img.GetPixel(10, H / 2), green));
    EXPECT_TRUE(Near(img.GetPixel(W - 10, H / 2), c.right))
        << "depth " << c.depth << " enabled " << c.enabled;
  }
}

TEST_F(OffscreenTest, CullingSkipsWhatIsBehindAndBatchingDrawsOnce) {
  AddCamera("Cam", {0, 0, 0}, math::Identity(), Camera::ClearFlags::SOLID_COLOR, Color::Black());
  // Ten columns and five rows, 1.5 m apart: x runs from -6.75 to 6.75 and y from -3 to 3, all in
  // view at 20 m. The integer division i / 10 gives the row.
  for (int i = 0; i < 50; ++i)
    AddMesh("Box", {(i % 10 - 4.5f) * 1.5f, (i / 10 - 2.0f) * 1.5f, 20}, Vector3(1), Color::White());
  // This box is behind the camera and the next one far off to the side; they are the two that must
  // be culled.
  AddMesh("Box", {0, 0, -20}, Vector3(1), Color::White());
  AddMesh("Box", {500, 0, 20}, Vector3(1), Color::White());
  engine.Tick(0.02f);
  const auto& s = renderer->LastStats();
  EXPECT_EQ(s.instances, 50);
  EXPECT_EQ(s.culled, 2);
  EXPECT_EQ(s.drawCalls, 1) << "one mesh, one material: one instanced draw";
  EXPECT_EQ(s.triangles, 50u * 12);
}

TEST_F(OffscreenTest, TextSpritesAndShadowsDraw) {
  AddCamera("Cam", {0, 0, 0}, math::Identity(), Camera::ClearFlags::SOLID_COLOR, Color::White());
  GameObject* label = GameObject::Create("Label");
  label->transform->SetPosition({-1.5f, 0, 5});
  auto* t = label->AddComponent<TextMesh>();
  t->text = "88";
  t->color = Color::Black();
  t->characterSize = 1.5f;
  GameObject* bulb = GameObject::Create("Bulb");
  bulb->transform->SetPosition({1.5f, 0, 5});
  auto* sp = bulb->AddComponent<SpriteRenderer>();
  sp->color = {1, 0, 0, 1};
  sp->size = Vector2(1.5f);
  engine.Tick(0.02f);
  PixelImage img = renderer->ReadScreen();
  EXPECT_GT(CountNear(img, Color::Black()), 200) << "glyph pixels";
  EXPECT_GT(CountNear(img, {1, 0, 0, 1}), 200) << "the bulb";
  EXPECT_TRUE(Near(img.GetPixel(W / 2 + 40, H / 2), {1, 0, 0, 1})) << "bulb centre, right of the middle";

  // A shadow darkens the floor under a car seen from above.
  GameObject::Destroy(label);
  GameObject::Destroy(bulb);
  GameObject* cam = GameObject::Find("Cam");
  cam->transform->SetPositionAndRotation({0, 10, 0}, math::Euler(90, 0, 0));
  AddMesh("Plane", {0, 0, 0}, {50, 1, 50}, Color::White());
  GameObject* car = GameObject::Create("Car");
  // The car has no mesh, so nothing hides its shadow from the camera above.
  car->AddComponent<BlobShadow>()->opacity = 0.6f;
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  img = renderer->ReadScreen();
  // The middle of the picture is the floor right under the car. The corner pixel is bare floor,
  // which shows that the shadow darkens only its surroundings and not the whole plane.
  Color under = img.GetPixel(W / 2, H / 2), away = img.GetPixel(5, 5);
  EXPECT_LT(under.r, away.r - 0.3f);
  EXPECT_TRUE(Near(away, Color::White()));
}

TEST_F(OffscreenTest, LitFacesTurnedToTheSunAreBrighter) {
  AddCamera("Cam", {0, 0, -5}, math::Identity(), Camera::ClearFlags::SOLID_COLOR, Color::Black());
  GameObject* sun = GameObject::Create("Sun");
  sun->transform->SetRotation(math::Euler(0, 180, 0));  // shining along -Z: lights the far side
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1;
  AddMesh("Box", {0, 0, 0}, Vector3(2), Color::White(), true);
  engine.Tick(0.02f);
  // The camera looks along +Z and sees the box's -Z face. Light travelling along -Z strikes the
  // opposite face, so this is the shaded reading, and the second is compared with it rather than
  // with a fixed brightness.
  Color away = renderer->ReadScreen().GetPixel(W / 2, H / 2);
  sun->transform->SetRotation(math::Euler(0, 0, 0));  // shining along +Z, from behind the camera
  engine.Tick(0.02f);
  Color facing = renderer->ReadScreen().GetPixel(W / 2, H / 2);
  EXPECT_GT(facing.r, away.r + 0.3f);
}

TEST(OffscreenShaders, CompileForDesktopAndEmbeddedGl) {
  for (bool es : {false, true}) {
    auto created = EglContext::Create(es);
    ASSERT_TRUE(created) << created.error();
    std::unique_ptr<EglContext> ctx = std::move(*created);
    std::string log;
    EXPECT_TRUE(Renderer::CompileAll(es, log)) << (es ? "ES 3.0: " : "GL 3.3: ") << log;

    // And a frame drawn through that context: a lit red box in front of the sky.
    std::shared_ptr<EglContext> shared = std::move(ctx);
    // Declared after the shared context, so at the end of each round the engine goes first.
    Engine engine;
    auto& r = engine.AddModule<Renderer>(es);
    r.KeepAlive(shared);
    r.UseOffscreenScreen(64, 64);
    GameObject* cam = GameObject::Create("Cam");
    // The clear flags stay at their default, which draws the sky that the corner pixel is tested
    // for.
    cam->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    box->transform->SetPosition({0, 0, 5});
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->mesh = "Box";
    mr->color = {1, 0, 0, 1};
    mr->texture = "checker";
    engine.Tick(0.02f);
    PixelImage img = r.ReadScreen();
    Color centre = img.GetPixel(32, 32), corner = img.GetPixel(1, 1);
    // The limit is loose because the checker texture and the shading can darken the red. Green
    // stays near zero, as the box's colour has none.
    EXPECT_GT(centre.r, 0.3f) << (es ? "ES" : "GL");
    EXPECT_LT(centre.g, 0.1f);
    EXPECT_GT(corner.b, corner.r) << "sky round the box";
  }
}

// Frames that change only their contents make no GL objects: after the first frames, the GL hands
// out no buffer, vertex array or texture name while frames are drawn. (Mesa counts names up; were
// they reused, the next name would stay the same.)
TEST_F(OffscreenTest, FramesMakeNoGlObjects) {
  AddCamera("Cam", {0, 0, 0}, math::Identity(), Camera::ClearFlags::SKYBOX, Color::White());
  AddMesh("Cube", {0, 0, 6}, Vector3(1), Color::White(), true);
  GameObject* label = GameObject::Create("Label");
  label->transform->SetPosition({-1.5f, 1, 5});
  auto* text = label->AddComponent<TextMesh>();
  GameObject::Create("Bulb")->AddComponent<SpriteRenderer>();
  GameObject::Create("Car")->AddComponent<BlobShadow>();
  // Takes one name of each kind and gives it back at once, which shows where the GL's counters
  // stand without leaving an object behind.
  auto nextNames = [] {
    GLuint names[3] = {};
    glGenBuffers(1, &names[0]);
    glGenVertexArrays(1, &names[1]);
    glGenTextures(1, &names[2]);
    glDeleteBuffers(1, &names[0]);
    glDeleteVertexArrays(1, &names[1]);
    glDeleteTextures(1, &names[2]);
    return std::vector<GLuint>(names, names + 3);
  };
  int frame = 0;
  auto draw = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      text->text = std::to_string(frame);  // a new text mesh every frame
      engine.Tick(0.02f);
    }
  };
  // The first frames may still create buffers and textures that are kept afterwards, so the
  // counters are first read after them.
  draw(3);
  std::vector<GLuint> last = nextNames();
  for (int round = 0; round < 2; ++round) {
    draw(50);
    const std::vector<GLuint> next = nextNames();
    // The previous probe used up one name itself, so a step of one is allowed. If it got 10, 11
    // means the 50 frames took none, and 12 or more means they took some.
    for (size_t k = 0; k < next.size(); ++k) EXPECT_LE(next[k], last[k] + 1) << "kind " << k;
    last = next;
  }
  // Shows that a camera really drew; frames without one could pass the name check for nothing.
  EXPECT_EQ(renderer->LastStats().cameras, 1);
}

// A GL name is deleted once, by the last holder it was moved to; a holder cannot be copied.
TEST_F(OffscreenTest, AGlNameIsDeletedByItsLastHolder) {
  // Checked at compile time. A move that cannot throw also lets std::vector move holders when it
  // grows, where copying is impossible.
  static_assert(!std::is_copy_constructible_v<GlBuffer> && std::is_nothrow_move_constructible_v<GlBuffer>);
  GlBuffer first;
  glGenBuffers(1, first.Out());
  const GLuint name = first;
  glBindBuffer(GL_ARRAY_BUFFER, name);  // a name becomes a buffer when first bound
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  {
    // The inner scope sets the end of second's life, and its destructor is what deletes the name.
    // Inside the scope the buffer must still exist; after it, it must be gone.
    GlBuffer second = std::move(first);
    EXPECT_EQ(GLuint(first), 0u);
    EXPECT_EQ(GLuint(second), name);
    first = GlBuffer();  // the emptied holder deletes nothing
    EXPECT_TRUE(glIsBuffer(name));
  }
  EXPECT_FALSE(glIsBuffer(name));
}

}  // namespace
}  // namespace pv::test
