/*
 * Boots the buttons of the village and dungeon bars, switches each bar on or off with the area and
 * turns presses into popups. Most popups go through KvuDashboard::OpenThrough, which debounces the
 * press and handles a missing registry; the bag panel is shown directly. The village bar moves in
 * two independent ways: SetEnable places its anchor, while Fold and Unfold slide the bar itself.
 */
#include "hud/dashboard/KvuNavBars.h"

#include "engine/ui/Canvas.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/util/Bec.h"
#include "hud/dashboard/KvuDashboard.h"
#include "hud/dashboard/KvuHudLinks.h"
#include "hud/dashboard/KvuNavButtons.h"
#include "model/world/World.h"
#include "ui/popup/IPopupPanel.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

namespace {
void PlaceAnchor(engine::RectTransform* anchor, bool on) {
  if (anchor) anchor->anchoredPosition = on ? engine::Vec2{0, 0} : engine::Vec2{0, -200};
}
}  // namespace

void KvuNavVillage::Boot(World& w) {
  BindWorld(w);
  if (buildButton) buildButton->Boot(w);
  if (unlockButton) unlockButton->Boot(w);
  if (deckButton) deckButton->Boot(w);
}

// Enabling also puts the bar at its unfolded height, so a bar left folded by an earlier hide comes
// back in view.
void KvuNavVillage::SetEnable(bool on) {
  if (canvas) canvas->setEnabled(on);
  PlaceAnchor(anchor, on);
  if (on) rt()->anchoredPosition = {0, kShownY};
}

// The slide in progress is stopped first, so a quick Fold and Unfold do not pull the bar two ways.
void KvuNavVillage::SlideTo(float y) {
  moveRoutine.Stop();
  moveRoutine = StartRoutine(TweenExtensions::MoveTo(rt(), EaseType::easeOutQuad, kFoldTime, engine::Vec3{0, y, 0}));
}

void KvuNavVillage::Fold() { SlideTo(kFoldedY); }
void KvuNavVillage::Unfold() { SlideTo(kShownY); }

void KvuNavVillage::OnClickBuilding() {
  StartRoutine(KvuDashboard::OpenThrough(popups, KvuPopupType::Building, {}));
  // The action is recorded with the press, without waiting for the popup to close.
  if (historyService) historyService->AddActionHistory(KvActionHistoryType::Build);
}

void KvuNavVillage::OnClickUnlock() {
  StartRoutine(KvuDashboard::OpenThrough(popups, KvuPopupType::Unlock, {}));
  if (historyService) historyService->AddActionHistory(KvActionHistoryType::Unlock);
}

void KvuNavVillage::OnClickDeck() { StartRoutine(DeckFlow(WeakSelf<KvuNavVillage>())); }

// While the history lacks the Deck action, the tutorial opens first and laying goes on when that
// routine ends. The bar may be destroyed during that wait, hence the second test of self.
engine::Routine KvuNavVillage::DeckFlow(engine::Weak<KvuNavVillage> self) {
  if (self->historyService && !self->historyService->HasActionHistory(KvActionHistoryType::Deck)) {
    engine::Routine tutorial =
        KvuDashboard::OpenThrough(self->popups, KvuPopupType::Tutorial, std::any(KvActionHistoryType::Deck));
    co_await tutorial;
    if (!self) co_return;
  }
  if (!self->tileWork) {
    log::info("Deck laying not built yet");
    co_return;
  }
  // The stack is null when the service is missing, and is handed on as it is, so Construct must be
  // ready for that.
  auto stack = self->materialService ? self->materialService->GetAtChest(KvuDeckButton::kDeckMaterial) : nullptr;
  self->tileWork->Construct(KvApTilemap::Deck, stack);
}

void KvuNavDungeon::Boot(World& w) {
  BindWorld(w);
  if (heroButton) heroButton->Boot(w);
  if (skillButton) skillButton->Boot(w);
  if (bagInfo) bagInfo->Boot(w);
}

// Enabling refreshes the controls for the area now active, including the gym icon, which shows
// only in a gym. Disabling hides an open bag panel, since it was not opened through the registry
// and would otherwise stay up without its bar.
void KvuNavDungeon::SetEnable(bool on) {
  if (canvas) canvas->setEnabled(on);
  PlaceAnchor(anchor, on);
  if (on) {
    if (heroButton) {
      heroButton->RefreshVisibility();
      heroButton->Refresh();
    }
    if (skillButton) skillButton->Refresh();
    if (bagInfo) bagInfo->Refresh();
    if (gymIcon && world) gymIcon->SetActive(world->activeArea().IsGym());
  } else if (bagPopup && bagPopup->isShown()) {
    bagPopup->Hide();
  }
}

void KvuNavDungeon::Open(KvuPopupType popup) { StartRoutine(KvuDashboard::OpenThrough(popups, popup, {})); }

void KvuNavDungeon::OnClickHero() { Open(KvuPopupType::Hero); }
void KvuNavDungeon::OnClickSkill() { Open(KvuPopupType::NewSkill); }
void KvuNavDungeon::OnClickSetting() { Open(KvuPopupType::Setting); }
void KvuNavDungeon::OnClickMore() { Open(KvuPopupType::Setting); }
void KvuNavDungeon::OnClickGym() { Open(KvuPopupType::Gym); }

void KvuNavDungeon::OnClickBag() {
  // Set in the scene, or the bag popup the registry holds once it is built.
  if (!bagPopup && popups) {
    if (auto it = popups->popups.find(KvuPopupType::Bag); it != popups->popups.end()) bagPopup = it->second;
  }
  if (!bagPopup) {
    log::info("Popup not built yet: Bag");
    return;
  }
  bagPopup->Display({});
}

}  // namespace kv
