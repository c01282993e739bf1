/*
 * Copies the channel data into the logo panel on each frame. An empty texture or text hides its
 * part, and one that arrives later brings it back, because the labels are switched through their
 * own objects while this component keeps updating.
 */
#include "menus/LogoManager.h"

#include "platform/closed/PublisherAdSdk.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pv {

namespace {
void ShowText(Text* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  label->gameObject->SetActive(!text.empty());
}
}  // namespace

void LogoManager::Update() {
  const PublisherAdSdk::ChannelData channel = PublisherAdSdk::GetChannelData();
  if (ageBadge) {
    ageBadge->sprite = channel.ageTexture;
    if (auto* rect = ageBadge->GetComponent<RectTransform>()) rect->sizeDelta = {BADGE_WIDTH, BADGE_HEIGHT};
    ageBadge->gameObject->SetActive(!channel.ageTexture.empty());
  }
  ShowText(lblLegalNotice, channel.legalNotice);
  ShowText(lblAgeNotice, channel.ageNotice);
}

}  // namespace pv
