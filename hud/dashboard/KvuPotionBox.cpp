/*
 * Rebuilds the column of potion icons from the battle book and the hero's bonus life rate. Most
 * world events go through Refresh, which waits a frame and then runs RefreshNow; a fired bonus
 * life starts its own delayed redraw. RefreshNow gives the old items back to the pool and lays out
 * new ones, each pointing to its box for sprites, strings and the alert. A tap starts a routine
 * that keeps the world in Pause until the alert's wait ends.
 */
#include "hud/dashboard/KvuPotionBox.h"

#include <cmath>

#include "areagen/profile/KvAreaProfile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/strings/StringBundleService.h"
#include "model/world/World.h"
#include "presentation/effect/KvSpritePooler.h"
#include "ui/alert/KvuAlerts.h"

namespace kv {

// box must be set before this call, since the sprite is looked up through it.
void KvuPotionItem::Display(const KvPotion& p, engine::Vec2 at) {
  potion = p;
  if (icon) {
    icon->sprite = box && box->spritePooler ? box->spritePooler->GetMaterial(p.code + 10) : nullptr;
    // Without its sprite the icon stays empty rather than a flat square.
    icon->setEnabled(icon->sprite != nullptr);
  }
  rt()->anchoredPosition = at;
  transform().setLocalScale({1, 1, 1});
}

std::string KvuPotionItem::Description() const {
  StringBundleService* s = box ? box->strings.get() : nullptr;
  const char* key = potion.code == KvuPotionBox::kBonusLifePotion ? "hp.bonus.desc" : "potion.desc";
  return s ? s->Get(key, potion.hpRate) : key;
}

void KvuPotionItem::OnClickPotion() { StartRoutine(Tell(WeakSelf<KvuPotionItem>())); }

engine::Routine KvuPotionItem::Tell(engine::Weak<KvuPotionItem> self) {
  World* world = self->box ? self->box->world : nullptr;
  KvuAlerts* alerts = self->box ? self->box->alerts : nullptr;
  // Leaves before the pause, so a world is not stopped without an alert to resume it.
  if (!world || !alerts) co_return;
  world->SetState(WorldState::Pause);
  engine::Routine wait = alerts->OpenAlertWait(KvuAlertType::System, std::any(self->Description()));
  co_await wait;
  // The world may have gone with the scene meanwhile.
  if (self && self->box && self->box->world == world) world->SetState(WorldState::Play);
}

void KvuPotionBox::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { Refresh(); });
  bus.onPotionGet.Add(this, [this](KvPotion*) { Refresh(); });
  bus.onPotionDrink.Add(this, [this](KvPotion*) { Refresh(); });
  bus.onSkillEquip.Add(this, [this](const KvSkillKey& key) {
    if (key.code == kPotionSkill) Refresh();
  });
  // Bypasses refreshRoutine, so a redraw already pending cannot swallow this later one.
  bus.onBonusLifeFired.Add(this, [this] {
    StartRoutine(RefreshLater(WeakSelf<KvuPotionBox>(), 0, kBonusLifeDelay));
  });
  Refresh();
}

void KvuPotionBox::Refresh() {
  // Dropping the request loses nothing: RefreshNow reads the world when it runs, not when it was
  // asked.
  if (refreshRoutine.IsRunning()) return;
  refreshRoutine = StartRoutine(RefreshLater(WeakSelf<KvuPotionBox>(), 1, 0));
}

engine::Routine KvuPotionBox::RefreshLater(engine::Weak<KvuPotionBox> self, int frames, float seconds) {
  if (frames > 0) co_await engine::WaitFrames{frames};
  if (seconds > 0) co_await engine::WaitSeconds{seconds};
  if (self) self->RefreshNow();
}

void KvuPotionBox::RefreshNow() {
  if (!world) return;
  const KvAreaKey key = world->activeArea();
  if (canvas) canvas->setEnabled(!key.IsShelter());
  // Comes before the shelter and gym exit, so entering either one also clears the icons of the
  // last area.
  if (goPooler) goPooler->Return(items, true);
  items.clear();
  if (key.IsShelter() || key.IsGym()) return;

  std::vector<KvPotion> shown;
  if (KvPlayerDAO* player = world->player(); player && player->battleBook) shown = player->battleBook->potions;
  if (KvHero* hero = world->hero()) {
    if (const float rate = hero->HasBonusLifeRate(); rate > 0) {
      KvPotion bonus;
      bonus.no = 0;
      bonus.code = kBonusLifePotion;
      // Rounded first because the float product may land just below a whole number, which the cast
      // would cut; 0.3 gives 30.
      bonus.hpRate = static_cast<int>(std::nearbyint(rate * 100));
      shown.push_back(bonus);
    }
  }
  // Down is negative: the icons stand at 0, -80, -160.
  float y = 0;
  for (const KvPotion& p : shown) {
    auto* item = goPooler ? goPooler->Get<KvuPotionItem>(itemTemplate, &gameObject()) : nullptr;
    if (!item) break;
    item->box = this;
    item->Display(p, {0, y});
    items.push_back(item);
    y -= kSpacing;
  }
  auto profile = areaService ? std::dynamic_pointer_cast<const KvAreaProfile>(areaService->GetAreaProfile(key)) : nullptr;
  rt()->anchoredPosition = profile && profile->showMinimap ? kBelowMinimap : kTop;
}

}  // namespace kv
