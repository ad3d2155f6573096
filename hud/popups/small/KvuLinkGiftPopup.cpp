/*
 * Hands out a one-off gift behind a single button. The history flag decides on display whether the
 * button works; a click disables it, opens the address and starts OpenFlow, which waits, tests the
 * flag again, grants, records and then shows the reward. The popup hides itself once the reward
 * popup is done.
 */
#include "hud/popups/small/KvuLinkGiftPopup.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UrlOpener.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/util/Bec.h"
#include "hud/popups/small/KvuAboutPopup.h"
#include "model/artifact/KvArtifactService.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/quest/KvReward.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

std::unique_ptr<PopupPanelEaser> KvuLinkGiftPopup::GetPopupEaser() {
  IPopupPanel* top = popups ? popups->GetTop() : nullptr;
  return std::make_unique<PopupPanelEaserPop>(this, top && top != this ? top->rt() : nullptr);
}

void KvuLinkGiftPopup::OnDisplay(const std::any& param) {
  auto* history = BeanContainer::GetBean<KvHistoryService>();
  // Without the history service the button stays off, since the claim could not be recorded.
  if (playButton) playButton->interactable = history && !history->HasActionHistory(KvActionHistoryType::LinkGift);
  PopupBaseBP::OnDisplay(param);
}

void KvuLinkGiftPopup::OnClickOpen() {
  if (!Bec::instance().Can()) return;
  if (!playButton || !playButton->interactable) return;
  // Switched off before the delay starts, so a second click cannot start a second flow.
  playButton->interactable = false;
  if (KvuCreditItem::IsLink(url)) {
    engine::UrlOpener::Open(url);
  } else {
    log::error("The link gift's address is not an https link: ", url);
  }
  // The flow starts whether or not the address was accepted.
  StartRoutine(OpenFlow(WeakSelf<KvuLinkGiftPopup>()));
}

engine::Routine KvuLinkGiftPopup::OpenFlow(engine::Weak<KvuLinkGiftPopup> self) {
  co_await engine::WaitSeconds{kGrantDelay};
  auto* history = BeanContainer::GetBean<KvHistoryService>();
  // Granted once: a flag already there (another path got it first) grants nothing more.
  if (!history || history->HasActionHistory(KvActionHistoryType::LinkGift)) co_return;
  auto* artifacts = BeanContainer::GetBean<KvArtifactService>();
  auto* materials = BeanContainer::GetBean<KvMaterialService>();
  KvReward reward;
  // Code 0, also used when the service is missing, means no artifact to give and leads to the
  // material.
  const int code = artifacts ? artifacts->GetRandomArtifactCode() : 0;
  if (code != 0) {
    reward.type = KvRewardType::Artifact;
    reward.code = code;
    artifacts->NewArtifact(code);
  } else {
    reward.type = KvRewardType::Material;
    reward.code = kFallbackMaterial;
    reward.amount = kFallbackAmount;
    if (materials) materials->AddToChest(kFallbackMaterial, kFallbackAmount, true);
  }
  // The flag and the ticket are settled before the popup is tested and the reward shown, so a
  // popup that is gone by then cannot leave the gift unrecorded.
  history->AddActionHistory(KvActionHistoryType::LinkGift);
  if (materials) materials->ReduceMaterialAtChest(kTicket, 1);
  if (!self) co_return;
  if (self->popups) {
    engine::Routine wait = self->popups->OpenPopupWait(KvuPopupType::Reward, reward);
    co_await wait;
  }
  // Tested again because the popup may have gone while the reward was on screen.
  if (self) self->Hide();
}

void KvuLinkGiftPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

}  // namespace kv
