/*
 * Draws the cells of the unlock board and the list of prerequisites for one row. A cell derives
 * its state from the rule and the player's unlocked set, then takes its colour, icon and
 * connecting arms from it. Display sets up a cell, perhaps one from the pool, and starts its
 * appearance; Refresh recomputes the state later and animates only a change. OnGoingIntoPool
 * undoes this before the cell is used again.
 */
#include "hud/popups/unlock/KvuUnlockCell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "model/player/KvPlayerDAO.h"

namespace kv {

namespace {
void SetShown(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// The order of the tests matters: an owned row is Learned even when not visible. With required {3,
// 5} and required1 = 3, owning 3 gives CanSee, owning both gives Opened, and owning 5 alone gives
// Locked. A visible row with no prerequisites is Opened, as all_of is true for an empty list.
KvuUnlockCell::State KvuUnlockCell::ComputeState(const RuleUnlock& rule, const KvPlayerDAO* player) {
  if (!player) return State::Locked;
  if (player->IsUnlocked(rule.no)) return State::Learned;
  if (!rule.visible) return State::Locked;
  const bool all = std::all_of(rule.required.begin(), rule.required.end(), [player](int n) { return player->IsUnlocked(n); });
  if (all) return State::Opened;
  return player->IsUnlocked(rule.required1) ? State::CanSee : State::Locked;
}

std::array<bool, 4> KvuUnlockCell::ArmsFor(const RuleUnlock& rule, const RuleService& rules) {
  std::array<bool, 4> arms{};
  for (int n : rule.required) {
    const RuleUnlock* pre = rules.unlocks.Find(n);
    if (!pre) {
      // Every prerequisite must be a row; a broken table draws no arm rather than stopping the board.
      log::error("Unlock ", rule.no, " names a missing prerequisite ", n);
      continue;
    }
    if (pre->page != rule.page) continue;
    // Only direct neighbours on the same page get an arm, and y grows downwards. For a rule at (2,
    // 3), a prerequisite at (1, 3) gives dx = -1 and the left arm, one at (2, 4) gives dy = 1 and
    // the bottom arm, and a diagonal one gives none.
    const int dx = pre->pos.x - rule.pos.x, dy = pre->pos.y - rule.pos.y;
    if (dx == -1 && dy == 0) arms[Left] = true;
    if (dx == 1 && dy == 0) arms[Right] = true;
    if (dx == 0 && dy == 1) arms[Bottom] = true;
    if (dx == 0 && dy == -1) arms[Top] = true;
  }
  return arms;
}

// The row is kept by address, so it must outlive its use here. The cell starts transparent and is
// faded in by AppearLoop; at x = 2, y = 1 that begins after (2 + 1) * 0.1 = 0.3 seconds.
void KvuUnlockCell::Display(const RuleUnlock& row, float x, float y, std::function<void(const RuleUnlock&)> click) {
  BeanContainer::LazyDI(this);
  rule = &row;
  onClick = std::move(click);
  engine::RectOf(*this)->anchoredPosition = {x, y};
  if (cg) cg->alpha = 0;
  UpdateState();
  RefreshUI();
  transform().setLocalScale({0.9f, 0.9f, 1});
  // A cell displayed again may still have its earlier appearance pending.
  showRoutine.Stop();
  // The board fills in a wave from its top-left cell.
  const float delay = static_cast<float>(std::abs(row.x) + std::abs(row.y)) * 0.1f;
  showRoutine = StartRoutine(AppearLoop(WeakSelf<KvuUnlockCell>(), delay));
}

engine::Routine KvuUnlockCell::AppearLoop(engine::Weak<KvuUnlockCell> self, float delay) {
  co_await engine::WaitSeconds{delay};
  if (!self) co_return;
  if (self->cg) {
    // The fade runs as its own routine, so the scaling effect starts along with it instead of
    // after it.
    engine::Routine fade = TweenExtensions::AlphaTo(self->cg, EaseType::easeOutQuad, 0.1f, 1);
    self->StartRoutine(std::move(fade));
  }
  self->PlayJellyEffect({}, {});
}

void KvuUnlockCell::Refresh() {
  const State old = state;
  UpdateState();
  if (old == state) return;
  // The new look is applied between the two steps, when the cell is at its largest.
  PlayJellyEffect([this] { RefreshUI(); }, {});
}

// Without a rule or a player the state falls back to Locked.
void KvuUnlockCell::UpdateState() {
  const KvPlayerDAO* player = playerService ? playerService->GetPlayer().get() : nullptr;
  state = rule ? ComputeState(*rule, player) : State::Locked;
}

void KvuUnlockCell::RefreshUI() {
  if (!rule) return;
  engine::Color back = colorLocked;
  float alpha = 1;
  int sprite = rule->no;
  switch (state) {
    // Sprite 0 replaces the row's own icon, so a locked cell does not show what it holds.
    case State::Locked: sprite = 0; break;
    case State::CanSee: back = colorCanSee; alpha = 0.5f; break;
    case State::Opened: back = colorOpened; alpha = 0.5f; break;
    case State::Learned: back = colorLearned; break;
  }
  if (background) background->color = back;
  if (icon) {
    icon->sprite = spritePooler ? spritePooler->GetUnlock(sprite) : nullptr;
    icon->color = {1, 1, 1, alpha};
  }
  UpdateArm();
}

void KvuUnlockCell::UpdateArm() {
  // All arms go off first, so a reused cell keeps none from its last row, even when the return
  // below is taken.
  for (engine::GameObject* arm : {armL, armR, armT, armB}) SetShown(arm, false);
  if (!rule || !ruleService) return;
  const std::array<bool, 4> arms = ArmsFor(*rule, *ruleService);
  SetShown(armL, arms[Left]);
  SetShown(armR, arms[Right]);
  SetShown(armT, arms[Top]);
  SetShown(armB, arms[Bottom]);
}

void KvuUnlockCell::PlayJellyEffect(std::function<void()> onStep1, std::function<void()> onStep2) {
  // The running effect is stopped first, since two loops would both write the scale.
  jellyRoutine.Stop();
  ++jellyCount;
  jellyRoutine = StartRoutine(JellyLoop(WeakSelf<KvuUnlockCell>(), std::move(onStep1), std::move(onStep2)));
}

// Two steps of 0.25 seconds each: the scale goes from 0.9 to 1.08, then from 1.08 to 1. Each
// step's callback runs once its end value is set.
engine::Routine KvuUnlockCell::JellyLoop(engine::Weak<KvuUnlockCell> self, std::function<void()> onStep1,
                                         std::function<void()> onStep2) {
  const float from[2] = {0.9f, 1.08f}, to[2] = {1.08f, 1.f};
  const EaseType ease[2] = {EaseType::easeOutSine, EaseType::easeInSine};
  for (int step = 0; step < 2; ++step) {
    float t = 0;
    while (true) {
      if (!self) co_return;
      // The clamp makes a long frame land on the end value: t = 0.3 gives 1.2, cut to 1. The scale
      // is written before the break, so that value is applied.
      const float p = std::clamp(t / 0.25f, 0.f, 1.f);
      const float s = Ease::Run(ease[step], from[step], to[step], p);
      self->transform().setLocalScale({s, s, 1});
      if (p >= 1) break;
      co_await engine::WaitFrames{1};
      t += engine::Time::deltaTime();
    }
    if (!self) co_return;
    if (step == 0 && onStep1) onStep1();
    if (step == 1 && onStep2) onStep2();
  }
}

// CanSee cells pass the click on as well; only Locked ones, and those without a rule, ignore it.
void KvuUnlockCell::OnClickCell() {
  if (state == State::Locked || !rule) return;
  if (onClick) onClick(*rule);
}

// The routines must stop here, or they would go on changing a cell that has since been given to
// another row.
void KvuUnlockCell::OnGoingIntoPool() {
  showRoutine.Stop();
  jellyRoutine.Stop();
  rule = nullptr;
  onClick = nullptr;
  jellyCount = 0;
}

void KvuUnlockRequiredItem::Display(int no, float x, float y, bool owned) {
  BeanContainer::LazyDI(this);
  // The colour is read only once, because the line below may paint the background red, and a
  // reused item would then take red for its base.
  if (background && !baseRead) {
    baseBackColor = background->color;
    baseRead = true;
  }
  engine::RectOf(*this)->anchoredPosition = {x, y};
  if (icon) icon->sprite = spritePooler ? spritePooler->GetUnlock(no) : nullptr;
  if (background) background->color = owned ? baseBackColor : engine::Color{1, 0, 0, 1};
}

// Hidden when there is nothing to require or the row is already owned; without a player only the
// first test counts.
bool KvuUnlockRequired::ShowsFor(const RuleUnlock& rule, const KvPlayerDAO* player) {
  if (rule.required.empty()) return false;
  // The unlocked set holds row numbers: a row's code would name some other row (a material code 12
  // against unlock 12), so the owned test uses the number.
  return !(player && player->IsUnlocked(rule.no));
}

void KvuUnlockRequired::Display(const RuleUnlock& rule) {
  BeanContainer::LazyDI(this);
  const KvPlayerDAO* player = playerService ? playerService->GetPlayer().get() : nullptr;
  const bool show = ShowsFor(rule, player);
  if (gameObject().activeSelf() != show) gameObject().SetActive(show);
  if (!show) return;
  // The items of the row shown before go back to the pool before new ones are taken.
  if (goPooler) goPooler->Return(items, true);
  for (size_t i = 0; i < rule.required.size(); ++i) {
    auto* item = goPooler ? goPooler->Get<KvuUnlockRequiredItem>(itemTemplate, &content->gameObject()) : nullptr;
    if (!item) continue;
    const int n = rule.required[i];
    // Items sit 105 apart from 15, so the third is at 15 + 105 * 2 = 225. Without a player each
    // counts as not owned and is drawn red.
    item->Display(n, 15 + 105 * static_cast<float>(i), 0, player && player->IsUnlocked(n));
    items.push_back(item);
  }
}

}  // namespace kv
