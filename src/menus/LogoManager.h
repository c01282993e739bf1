#pragma once
// The logo panel: the age-rating badge, the legal notice line and the age notice, refreshed every
// frame from the ad SDK's channel data; each part shows only while the channel supplies it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class Image;
class RectTransform;
class Text;

class LogoManager : public Component {
 public:
  static constexpr float BADGE_WIDTH = 126, BADGE_HEIGHT = 164;  // canvas pixels

  Ref<Image> ageBadge;
  Ref<Text> lblLegalNotice;
  Ref<Text> lblAgeNotice;

  void Update() override;
};

}  // namespace pv
