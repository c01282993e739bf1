/*
 * Describes the render components to the shared ComponentRegistry, tying a text name to each
 * listed type and to each listed member through a pointer to member. No component is created or
 * changed here; the defaults stay in the classes' own initialisers. The text names are separate
 * from the C++ names: a member can be renamed without touching its string, but changing a string
 * changes the name that scene and template files must use.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RoadRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/ComponentRegistry.h"

namespace pv {

void RegisterRenderComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("texture", &MeshRenderer::texture)
      .Field("textureOffset", &MeshRenderer::textureOffset)
      .Field("textureScale", &MeshRenderer::textureScale)
      .Field("lit", &MeshRenderer::lit)
      .Field("transparent", &MeshRenderer::transparent);
  // The type of &RoadRenderer::color names the class that declares the member, so for an inherited
  // one it points into the base. The casts turn such pointers into RoadRenderer ones, which
  // template deduction would not do by itself. The shared fields are listed again for this type,
  // without mesh and transparent.
  r.Register<RoadRenderer>("RoadRenderer")
      .Field("color", static_cast<Color RoadRenderer::*>(&RoadRenderer::color))
      .Field("texture", static_cast<std::string RoadRenderer::*>(&RoadRenderer::texture))
      .Field("textureOffset", static_cast<Vector2 RoadRenderer::*>(&RoadRenderer::textureOffset))
      .Field("textureScale", static_cast<Vector2 RoadRenderer::*>(&RoadRenderer::textureScale))
      .Field("lit", static_cast<bool RoadRenderer::*>(&RoadRenderer::lit))
      .Field("points", &RoadRenderer::points)
      .Field("width", &RoadRenderer::width)
      .Field("openWidth", &RoadRenderer::openWidth)
      .Field("centerLine", &RoadRenderer::centerLine)
      .Field("centerDashed", &RoadRenderer::centerDashed)
      .Field("edgeLines", &RoadRenderer::edgeLines)
      .Field("lanes", &RoadRenderer::lanes)
      .Field("surface", &RoadRenderer::surface);
  // clearFlags is an enum, so it comes with a table of names and values; a new ClearFlags value
  // needs a pair here to have a name.
  r.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .EnumField("clearFlags", &Camera::clearFlags,
                 {{"SKYBOX", Camera::ClearFlags::SKYBOX},
                  {"SOLID_COLOR", Camera::ClearFlags::SOLID_COLOR},
                  {"DEPTH", Camera::ClearFlags::DEPTH},
                  {"NOTHING", Camera::ClearFlags::NOTHING}})
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("occlusionCulling", &Camera::occlusionCulling);
  r.Register<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
  // A new setting needs a line here as well as a member in the class. Defaults such as fogStart
  // 110 and fogEnd 350 are set there, not in this list.
  r.Register<RenderSettings>("RenderSettings")
      .Field("skyTopColor", &RenderSettings::skyTopColor)
      .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .Field("skyGroundColor", &RenderSettings::skyGroundColor)
      .Field("ambientLight", &RenderSettings::ambientLight)
      .Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStart", &RenderSettings::fogStart)
      .Field("fogEnd", &RenderSettings::fogEnd);
  r.Register<SpriteRenderer>("SpriteRenderer")
      .Field("color", &SpriteRenderer::color)
      .Field("texture", &SpriteRenderer::texture)
      .Field("size", &SpriteRenderer::size)
      .Field("billboard", &SpriteRenderer::billboard);
  // anchor goes through the plain Field call, with no table of names like the one for clearFlags.
  r.Register<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("anchor", &TextMesh::anchor);
  r.Register<BlobShadow>("BlobShadow")
      .Field("size", &BlobShadow::size)
      .Field("opacity", &BlobShadow::opacity)
      .Field("offset", &BlobShadow::offset);
}

}  // namespace pv
