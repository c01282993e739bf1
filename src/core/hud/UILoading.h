#pragma once
// The loading overlay of a scene, shown during scene changes and advertising breaks.
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Text;

class UILoading : public Component {
 public:
  // The overlay of the current scene; set in Awake, cleared in OnDestroy.
  static UILoading* Instance;

  Ref<GameObject> panelLoading;
  Ref<Text> txtLoading;
  Ref<Text> txtTip;

  void Awake() override;
  void OnDestroy() override;

  // With a tip: shows it in upper case; without: hides the tip line. Then the localized
  // "loading" caption and the overlay.
  void Show(const std::optional<std::string>& tip = std::nullopt);
  void SetTip(const std::optional<std::string>& tip);
  void Close();
  bool IsShown() const;

  // The same on the live overlay; nothing without one.
  static void ShowLoading(const std::optional<std::string>& tip = std::nullopt);
  static void CloseLoading();
};

}  // namespace pv
