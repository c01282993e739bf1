#pragma once
// The loading overlay of a scene, shown during scene changes and advertising breaks.
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Image;
class Text;

class UILoading : public Component {
 public:
  // The overlay of the current scene; set in Awake, cleared in OnDestroy.
  static UILoading* Instance;

  Ref<GameObject> panelLoading;
  Ref<Text> txtLoading;
  Ref<Text> txtTip;
  // Filled while shown by the share of the scene loads queued since Show that are done.
  Ref<Image> progressBar;

  void Awake() override;
  void Update() override;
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

  // The bar's value for `pending` loads left of `most` seen since Show: 0 at the start, 1 when
  // none is left.
  static float Progress(size_t pending, size_t most) {
    return most == 0 ? 1.0f : 1.0f - static_cast<float>(pending) / static_cast<float>(most);
  }

 private:
  size_t mostPending = 0;
};

}  // namespace pv
