/*
 * Turns plate text into a texture name and hands that name to the plate's renderer. The text comes
 * from the preferences or the plate itself, is upper-cased, and is registered with a callback that
 * draws it. SetText changes no visible plate by itself; ReloadAll has to follow it.
 */
#include "core/LicencePlate.h"

#include <cstdio>

#include "core/Prefs.h"
#include "core/PrefsKeys.h"
#include "localization/UpperCase.h"
#include "platform/render/DrawnTexture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextPicture.h"
#include "platform/scene/GameObject.h"

namespace pv {

namespace {
// Adding 0.5 rounds to the nearest step: 0.05 gives 13.25, cut to 13, written "0d". Channels
// within 0..1 take two digits each, so the length stays fixed.
std::string Hex(const Color& c) {
  char out[16];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f),
                static_cast<int>(c.a * 255 + 0.5f));
  return out;
}
}  // namespace

std::string LicencePlate::GetText() {
  return ToUpperText(Prefs::GetString(PrefsKeys::LICENCE_PLATE, PrefsKeys::LICENCE_PLATE_DEFAULT));
}

void LicencePlate::SetText(const std::string& text) {
  Prefs::SetString(PrefsKeys::LICENCE_PLATE, ToUpperText(text));
}

void LicencePlate::ReloadAll() {
  for (LicencePlate* plate : GameObject::FindObjectsOfType<LicencePlate>()) plate->Reload();
}

std::string LicencePlate::TextureName(const std::string& text, const Color& ink, const Color& paper) {
  // The colours are part of the name: one name, one picture.
  std::string name = "plate:" + Hex(ink) + Hex(paper) + ":" + text;
  // The callback captures copies because it can run after the arguments are gone.
  DrawnTexture::Register(name, [text, ink, paper] {
    return TextPicture::Draw(text, PICTURE_WIDTH, PICTURE_HEIGHT, ink, paper, 4);
  });
  return name;
}

void LicencePlate::Reload() {
  shown = ownText ? ToUpperText(text) : GetText();
  // Without a MeshRenderer only the shown text changes.
  if (auto* r = GetComponent<MeshRenderer>()) r->texture = TextureName(shown, ink, paper);
}

void LicencePlate::Preview(const std::string& typed) {
  shown = ToUpperText(typed);
  if (auto* r = GetComponent<MeshRenderer>()) r->texture = TextureName(shown, ink, paper);
}

void LicencePlate::Show(const std::string& own) {
  // Set before Reload, which would otherwise pick the stored text; later ReloadAll calls then keep
  // this one.
  ownText = true;
  text = own;
  Reload();
}

}  // namespace pv
