/*
 * Ties the interface widgets and their settable members to the names that scene and template files
 * use, through the shared ComponentRegistry. Each chain names a type, then pairs field names with
 * pointers to members; enum fields also carry a table from names to enumerators. Members declared
 * in a base class go through Inherited first.
 */
#include "platform/ui/UIComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VirtualJoystick.h"

namespace pv {

namespace {
// A base class member seen as a member of the registered type.
template <class T, class F, class B>
F T::*Inherited(F B::*member) {
  // Even written as &Image::color, a pointer to a base member has the base's type, Graphic. The
  // language converts it implicitly to a pointer to member of the derived class, and the return
  // type asks for that. Callers give only T; F and B are deduced.
  return member;
}
}  // namespace

// The strings are what files contain, so a C++ member can be renamed freely, but changing a string
// breaks files that use it. Toggle makes this function a friend because its isOn is private.
void RegisterUIComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  r.Register<Canvas>("Canvas")
      .EnumField("renderMode", &Canvas::renderMode,
                 {{"SCREEN_SPACE_OVERLAY", Canvas::RenderMode::SCREEN_SPACE_OVERLAY},
                  {"SCREEN_SPACE_CAMERA", Canvas::RenderMode::SCREEN_SPACE_CAMERA},
                  {"WORLD_SPACE", Canvas::RenderMode::WORLD_SPACE}})
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  // PaintText looks for an Outline on the text's own object. It takes the absolute effectDistance
  // times the scale, rounded, and at least one pixel: 0.3 at scale 1 rounds to 0 and becomes 1.
  r.Register<Outline>("Outline")
      .Field("effectColor", &Outline::effectColor)
      .Field("effectDistance", &Outline::effectDistance);
  r.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // The file name imageType stands for the member type. In PaintImage, sliceBorder matters only
  // for SLICED, and fillMethod and fillAmount only for FILLED.
  r.Register<Image>("Image")
      .Field("color", Inherited<Image>(&Graphic::color))
      .Field("raycastTarget", Inherited<Image>(&Graphic::raycastTarget))
      .Field("sprite", &Image::sprite)
      .EnumField("imageType", &Image::type,
                 {{"SIMPLE", Image::Type::SIMPLE},
                  {"SLICED", Image::Type::SLICED},
                  {"TILED", Image::Type::TILED},
                  {"FILLED", Image::Type::FILLED}})
      .EnumField("fillMethod", &Image::fillMethod,
                 {{"HORIZONTAL", Image::FillMethod::HORIZONTAL},
                  {"VERTICAL", Image::FillMethod::VERTICAL},
                  {"RADIAL90", Image::FillMethod::RADIAL90},
                  {"RADIAL180", Image::FillMethod::RADIAL180},
                  {"RADIAL360", Image::FillMethod::RADIAL360}})
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("sliceBorder", &Image::sliceBorder);
  // With resizeTextForBestFit on, the minimum and maximum sizes replace fontSize. PaintText also
  // does arithmetic on the alignment's number, so the enumerators must stay in rows of three:
  // MIDDLE_RIGHT is 5, giving column 5 % 3 = 2 (right) and row 5 / 3 = 1 (middle).
  r.Register<Text>("Text")
      .Field("color", Inherited<Text>(&Graphic::color))
      .Field("raycastTarget", Inherited<Text>(&Graphic::raycastTarget))
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("font", &Text::font)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .EnumField("alignment", &Text::alignment,
                 {{"UPPER_LEFT", Text::Alignment::UPPER_LEFT},
                  {"UPPER_CENTER", Text::Alignment::UPPER_CENTER},
                  {"UPPER_RIGHT", Text::Alignment::UPPER_RIGHT},
                  {"MIDDLE_LEFT", Text::Alignment::MIDDLE_LEFT},
                  {"MIDDLE_CENTER", Text::Alignment::MIDDLE_CENTER},
                  {"MIDDLE_RIGHT", Text::Alignment::MIDDLE_RIGHT},
                  {"LOWER_LEFT", Text::Alignment::LOWER_LEFT},
                  {"LOWER_CENTER", Text::Alignment::LOWER_CENTER},
                  {"LOWER_RIGHT", Text::Alignment::LOWER_RIGHT}});
  r.Register<Button>("Button")
      .Field("interactable", Inherited<Button>(&Selectable::interactable))
      .Field("navigable", Inherited<Button>(&Selectable::navigable))
      .Field("cancel", &Button::cancel);
  // The member list is not a field: toggles add themselves in OnEnable.
  r.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  // The field is isOn itself, not SetIsOn, so the rule of one on toggle is applied when the toggle
  // joins its group, in ToggleGroup::Add.
  r.Register<Toggle>("Toggle")
      .Field("interactable", Inherited<Toggle>(&Selectable::interactable))
      .Field("isOn", &Toggle::isOn)
      .Field("group", &Toggle::group);
  r.Register<Slider>("Slider")
      .Field("interactable", Inherited<Slider>(&Selectable::interactable))
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value);
  r.Register<Dropdown>("Dropdown")
      .Field("interactable", Inherited<Dropdown>(&Selectable::interactable))
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("captionText", &Dropdown::captionText);
  r.Register<InputField>("InputField")
      .Field("interactable", Inherited<InputField>(&Selectable::interactable))
      .Field("characterLimit", &InputField::characterLimit)
      .Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent);
  r.Register<VirtualJoystick>("VirtualJoystick")
      .Field("axisName", &VirtualJoystick::axisName)
      .Field("knob", &VirtualJoystick::knob);
}

}  // namespace pv
