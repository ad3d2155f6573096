/*
 * Runs the leaf field, the rewarded advert and the purchase of the deck. The player record holds
 * two counts: groundLeaves still to be collected and leaves already owned. A tap moves one from
 * the first to the second, an advert adds to the first and the deck is paid from the second. Leaf
 * objects move between the visible set and a pool, and work that spans a wait holds the popup
 * weakly because it may be destroyed meanwhile.
 */
#include "hud/popups/small/KvuDeckAdsPopup.h"

#include <exception>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvRandom.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/Bec.h"
#include "model/material/KvMaterialService.h"
#include "model/player/KvPlayerDAO.h"
#include "model/quest/KvReward.h"
#include "model/save/WorldSaveService.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "online/account/AccountService.h"
#include "online/ads/AdsService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

namespace {

World* CurrentWorld() {
  auto* ws = BeanContainer::GetBean<WorldService>();
  return ws ? ws->world.get() : nullptr;
}

}  // namespace

void KvuLeafItem::Play(std::function<void(KvuLeafItem*)> callback) {
  onClick = std::move(callback);
  if (button) button->interactable = false;
  if (image) image->color = engine::Color(1, 1, 1, 0);
  const float x = static_cast<float>(KvRandom::instance().Range(-180, 180));
  engine::RectTransform* rt = engine::RectOf(*this);
  if (rt) rt->anchoredPosition = {x, kTop};
  if (image) StartRoutine(TweenExtensions::ColorTo(image, EaseType::easeInQuad, 0.2f, engine::Color::White()));
  if (rt) {
    auto ready = [self = WeakSelf<KvuLeafItem>()] {
      if (self && self->button) self->button->interactable = true;
    };
    StartRoutine(TweenExtensions::MoveTo(rt, EaseType::easeInQuad, 0.5f, engine::Vec3{x, 0, 0}, false, {}, ready));
  }
}

void KvuLeafItem::OnClickItem() {
  if (onClick) onClick(this);
}

// Looked up at each call instead of being stored, so it follows the world that is loaded now.
KvPlayerDAO* KvuDeckAdsPopup::player() const {
  World* w = CurrentWorld();
  return w ? w->player() : nullptr;
}

int KvuDeckAdsPopup::GetCurrentLeaves() const {
  const KvPlayerDAO* p = player();
  return p ? p->leaves : 0;
}

std::unique_ptr<PopupPanelEaser> KvuDeckAdsPopup::GetPopupEaser() {
  IPopupPanel* top = popups ? popups->GetTop() : nullptr;
  return std::make_unique<PopupPanelEaserPop>(this, top && top != this ? top->rt() : nullptr);
}

void KvuDeckAdsPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  World* w = CurrentWorld();
  // Without a world the number is taken as 1, which gives the price of 200. This has to come
  // before Refresh, which uses the price for the button and the message.
  deckPrice = DeckPrice(w && w->dao ? w->dao->no : 1);
  Refresh();
  // Leaves still lying there go back to the pool first, because groundLeaves counts them too and
  // they are about to fall again.
  for (KvuLeafItem* leaf : std::vector<KvuLeafItem*>(items.begin(), items.end())) ReturnLeaf(leaf);
  items.clear();
  const KvPlayerDAO* p = player();
  const int ground = p ? p->groundLeaves : 0;
  // Ends an earlier drop before the next starts, so the two do not add leaves side by side.
  dropRoutine.Stop();
  if (ground > 0) dropRoutine = StartRoutine(GenerateLeaves(ground, 0.05f));
}

// Leaves that have not fallen yet are not lost, since groundLeaves goes down only when one is
// tapped.
void KvuDeckAdsPopup::OnHide() { dropRoutine.Stop(); }

void KvuDeckAdsPopup::Refresh() {
  const int leaves = GetCurrentLeaves();
  if (getButton) getButton->interactable = leaves >= deckPrice;
  // After an advert that ended at second 100, the button is available again from second 106.
  if (adsButton) adsButton->interactable = engine::Time::realtimeSinceStartup() - lastAdsTime >= kAdCooldown;
  if (leavesText) leavesText->setText(std::to_string(leaves));
  if (messageText) {
    auto* sb = BeanContainer::GetBean<StringBundleService>();
    messageText->setText(sb ? sb->Get("deck2.desc", deckPrice) : std::string("deck2.desc"));
  }
}

// Prefers a pooled leaf and makes a new one only when the pool is empty. Returns null if it cannot
// make one, and GenerateLeaves then stops.
KvuLeafItem* KvuDeckAdsPopup::TakeLeaf() {
  KvuLeafItem* leaf = nullptr;
  if (!pool.empty()) {
    leaf = pool.back();
    pool.pop_back();
  } else if (makeLeaf && sandBox) {
    leaf = makeLeaf(&sandBox->transform());
  }
  if (leaf) leaf->gameObject().SetActive(true);
  return leaf;
}

// Does not touch items; the caller has to take the leaf out of that set.
void KvuDeckAdsPopup::ReturnLeaf(KvuLeafItem* leaf) {
  if (!leaf) return;
  leaf->gameObject().SetActive(false);
  pool.push_back(leaf);
}

engine::Routine KvuDeckAdsPopup::GenerateLeaves(int count, float interval) {
  auto self = WeakSelf<KvuDeckAdsPopup>();
  for (int i = 0; i < count; ++i) {
    // Checked in every round, because the popup may have been destroyed during the wait.
    if (!self) co_return;
    KvuLeafItem* leaf = self->TakeLeaf();
    if (!leaf) co_return;
    leaf->Play([self](KvuLeafItem* l) {
      if (self) self->OnClickLeaf(l);
    });
    self->items.insert(leaf);
    co_await engine::WaitSeconds{interval};
  }
}

void KvuDeckAdsPopup::OnClickLeaf(KvuLeafItem* leaf) {
  // Only a leaf that is in the visible set counts, so a repeated tap on one already collected
  // changes nothing.
  if (!items.count(leaf)) return;
  ReturnLeaf(leaf);
  if (KvPlayerDAO* p = player()) {
    p->leaves += 1;
    p->groundLeaves -= 1;
  }
  Refresh();
  items.erase(leaf);
  // Saves when the field becomes empty rather than at every tap.
  if (items.empty()) {
    Save();
    if (messageBox) messageBox->SetActive(false);
  }
}

void KvuDeckAdsPopup::OnClickAds() { AsyncRunner::RunAsync(AdsFlow(WeakSelf<KvuDeckAdsPopup>())); }

// Static with a weak parameter, so that the coroutine does not rely on the popup staying alive
// while the advert runs.
engine::Task<void> KvuDeckAdsPopup::AdsFlow(engine::Weak<KvuDeckAdsPopup> self) {
  auto* ads = BeanContainer::GetBean<AdsService>();
  if (!ads) {
    log::error("No advert service for the deck leaves");
    co_return;
  }
  auto* sound = BeanContainer::GetBean<SoundService>();
  engine::Task<bool> show = ads->ShowReward([sound] { if (sound) sound->PauseBGM(); },
                                            [sound] { if (sound) sound->ResumeBGM(); });
  const bool earned = co_await show;
  if (!earned || !self) co_return;
  // The cooldown runs from the end of the advert, not from the tap that opened it.
  self->lastAdsTime = engine::Time::realtimeSinceStartup();
  if (self->adsButton) self->adsButton->interactable = false;
  // Recorded before the leaves fall, so those not collected by closing time are still counted at
  // the next opening.
  if (KvPlayerDAO* p = self->player()) p->groundLeaves += kAdLeaves;
  if (self->messageBox) self->messageBox->SetActive(true);
  self->StartRoutine(self->GenerateLeaves(kAdLeaves, 0.5f));
  // The extra 0.1 seconds lets Refresh run after the cooldown has passed; at an earlier moment it
  // would keep the button disabled.
  self->StartRoutine(RefreshLater(self, kAdCooldown + 0.1f));
  self->Save();
}

engine::Routine KvuDeckAdsPopup::RefreshLater(engine::Weak<KvuDeckAdsPopup> self, float seconds) {
  co_await engine::WaitSeconds{seconds};
  if (self) self->Refresh();
}

void KvuDeckAdsPopup::OnClickDeck() {
  if (getButton && !getButton->interactable) return;
  AsyncRunner::RunAsync(DeckFlow(WeakSelf<KvuDeckAdsPopup>()));
}

// Makes the exchange in memory, then saves, and takes it back if the save fails. With 25 leaves
// and a price of 20 the count drops to 5 and returns to 25 on failure. The price is checked here
// again, apart from the button state tested in OnClickDeck.
engine::Task<void> KvuDeckAdsPopup::DeckFlow(engine::Weak<KvuDeckAdsPopup> self) {
  if (!self) co_return;
  KvPlayerDAO* p = self->player();
  auto* materials = BeanContainer::GetBean<KvMaterialService>();
  if (!p || !materials || p->leaves < self->deckPrice) co_return;
  materials->AddToChest(kDeckMaterial, 1, true);
  p->leaves -= self->deckPrice;
  self->Refresh();
  // The deck counts as bought only once it is on disk; otherwise the leaves come back.
  if (!self->Save()) {
    materials->ReduceMaterialAtChest(kDeckMaterial, 1);
    p->leaves += self->deckPrice;
    // Tells listeners about the material change once the rollback is complete.
    if (World* w = CurrentWorld()) w->eventBus().onMaterialUpdate.Fire();
    self->Refresh();
    if (UIPresenter* ui = App::mainUI()) {
      engine::Task<AlertBoxResult> told = ui->ShowAlertKeyAsync("deck.save.failed", AlertBoxType::Ok);
      co_await told;
    }
    co_return;
  }
  if (self->popups) {
    KvReward reward;
    reward.type = KvRewardType::Material;
    reward.code = kDeckMaterial;
    // The deck is already in the chest at this point; this record is only passed to the reward
    // popup.
    reward.amount = 0;
    engine::Routine wait = self->popups->OpenPopupWait(KvuPopupType::Reward, reward);
    self->StartRoutine(std::move(wait));
  }
}

// Each save has its own try block, so an exception from the account save does not keep the world
// save from being attempted. Either failure makes the result false, and DeckFlow uses that to undo
// a purchase.
bool KvuDeckAdsPopup::Save() {
  bool ok = true;
  try {
    if (auto* account = BeanContainer::GetBean<AccountService>()) account->Save();
  } catch (const std::exception& e) {
    log::error("Deck save failed (account): ", e.what());
    ok = false;
  }
  try {
    if (auto* saves = BeanContainer::GetBean<WorldSaveService>()) {
      saves->Save();
      // Read as well as catching exceptions, so a failure reported only through this flag counts
      // too.
      ok = ok && saves->lastSaveOk;
    }
  } catch (const std::exception& e) {
    log::error("Deck save failed (world): ", e.what());
    ok = false;
  }
  return ok;
}

void KvuDeckAdsPopup::OnClickClose() {
  if (!Bec::instance().Can()) return;
  Hide();
}

}  // namespace kv
