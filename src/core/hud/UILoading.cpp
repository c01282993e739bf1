/*
 * Drives the loading overlay through one live Instance, which the static calls forward to. Show
 * resets the count of loads and the bar before the panel appears; Update then refills the bar from
 * the scene manager's pending loads while the panel is active.
 */
#include "core/hud/UILoading.h"

#include <algorithm>

#include "localization/Localizator.h"
#include "localization/UpperCase.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pv {

UILoading* UILoading::Instance = nullptr;

void UILoading::Awake() {
  Instance = this;
}

void UILoading::Update() {
  if (!IsShown() || !progressBar) return;
  const size_t pending = SceneManager::Get().PendingLoads();
  // Loads may be queued after Show, so the largest number seen is the base: 1 left of 4 gives
  // 0.75.
  mostPending = std::max(mostPending, pending);
  progressBar->SetFillAmount(Progress(pending, mostPending));
}

void UILoading::OnDestroy() {
  // The next scene's overlay may already have taken Instance, so only the current holder clears
  // it.
  if (Instance == this) Instance = nullptr;
}

void UILoading::SetTip(const std::optional<std::string>& tip) {
  if (!txtTip) return;
  if (tip) {
    const auto& loc = Localizator::Instance();
    CaseRules rules =
        loc.ActiveLanguage() == Localizator::Language::TUR ? CaseRules::TURKISH : CaseRules::DEFAULT;
    txtTip->text = ToUpperText(*tip, rules);
  }
  txtTip->gameObject->SetActive(tip.has_value());
}

void UILoading::Show(const std::optional<std::string>& tip) {
  SetTip(tip);
  if (txtLoading) txtLoading->text = Localizator::Instance().GetString(LANG::Key::LOADING);
  mostPending = 0;
  if (progressBar) progressBar->SetFillAmount(0);
  if (panelLoading) panelLoading->SetActive(true);
}

void UILoading::Close() {
  if (panelLoading) panelLoading->SetActive(false);
}

bool UILoading::IsShown() const {
  return panelLoading && panelLoading->ActiveSelf();
}

void UILoading::ShowLoading(const std::optional<std::string>& tip) {
  if (Instance) Instance->Show(tip);
}

void UILoading::CloseLoading() {
  if (Instance) Instance->Close();
}

}  // namespace pv
