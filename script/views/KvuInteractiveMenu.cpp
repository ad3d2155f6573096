/*
 * Shows choices as pooled buttons and passes on the number of the one tapped. Display opens the
 * menu and gives each button a callback; a tap runs from OnClickItem to OnSelect, which closes the
 * menu, sends the buttons away and calls the caller back. isOpen guards both ends and is what
 * WaitForClose polls. FlyTo moves the buttons in and out, and its handle also tells whether a
 * button is moving and must ignore taps.
 */
#include "script/views/KvuInteractiveMenu.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/util/Bec.h"
#include "model/world/World.h"

namespace kv {

void KvuInteractiveMenu::Awake() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  if (canvas) canvas->setEnabled(false);
  items.clear();
  BeanContainer::LazyDI(this);
}

void KvuInteractiveMenu::Display(const std::vector<Menu>& menus, std::function<void(int)> onSelected) {
  if (isOpen) {
    log::error("Already has menu");
    return;
  }
  if (menus.empty()) {
    // Nothing to choose: the caller goes on instead of waiting for ever.
    log::error("empty menu");
    return;
  }
  if (!goPooler) BeanContainer::LazyDI(this);
  if (soundService) soundService->PlayFx("popup", false, 0.5f, true);
  isOpen = true;
  onSelected_ = std::move(onSelected);
  if (canvas) canvas->setEnabled(true);
  if (world) world->eventBus().onInteractiveMenuStart.Fire();
  // Counts entries, not buttons: an entry that gets no button leaves its slot empty and the others
  // keep their places.
  const int total = static_cast<int>(menus.size());
  for (const Menu& m : menus) {
    KvuInteractiveMenuItem* item = nullptr;
    if (goPooler) {
      item = itemPrefab ? goPooler->Get<KvuInteractiveMenuItem>(itemPrefab, &gameObject())
                        : goPooler->Get<KvuInteractiveMenuItem>(KvuInteractiveMenuItem::kTemplate, &gameObject());
    }
    if (!item) {
      log::error("no menu item template");
      continue;
    }
    items.push_back(item);
    item->Display(m, total, [this](int no) { OnSelect(no); });
  }
}

void KvuInteractiveMenu::OnSelect(int no) {
  if (!isOpen) return;
  lastMenuNo = no;
  isOpen = false;
  if (canvas) canvas->setEnabled(false);
  for (KvuInteractiveMenuItem* item : items) item->Hide();
  items.clear();
  // The menu is already closed, and the callback taken out of the member, before the call, so a
  // callback that opens the next menu gets past the isOpen check and its own callback is not
  // overwritten.
  auto callback = std::move(onSelected_);
  onSelected_ = {};
  if (callback) callback(no);
  if (world) world->eventBus().onInteractiveMenuDone.Fire();
}

engine::Routine KvuInteractiveMenu::WaitForClose() {
  engine::Weak<KvuInteractiveMenu> self = WeakSelf<KvuInteractiveMenu>();
  while (self.Get() && self->isOpen) co_await engine::WaitFrames{1};
  if (!self.Get()) co_return;
  const size_t left = self->items.size();
  for (size_t i = 0; i < left; ++i) co_await engine::WaitSeconds{0.1f};
  co_await engine::WaitFrames{1};
}

void KvuInteractiveMenuItem::Awake() {
  rt = GetComponent<engine::RectTransform>();
  BeanContainer::LazyDI(this);
}

void KvuInteractiveMenuItem::Display(const KvuInteractiveMenu::Menu& m, int count, std::function<void(int)> callback) {
  menu = m;
  total = count;
  onClick = std::move(callback);
  if (menuText) menuText->setText(m.text);
  // Ends any earlier flight, as two of them would fight over the position.
  moveRoutine.Stop();
  float h = rt ? rt->size().y : 0;
  if (rt) rt->anchoredPosition = {0, kOutY};
  // With three entries and buttons 40 high, number 0 comes to rest at 50 * 2 + 20 = 120 at once,
  // number 2 at 20 after 0.14 seconds.
  moveRoutine = StartRoutine(FlyTo(this, static_cast<float>(m.no) * kDelayPerNo, RestY(h, count, m.no), false));
  // Disabled wins over visited when an entry is both.
  engine::Color bg = m.disabled ? disableColor : m.visited ? visitedColor : engine::Color::White();
  if (background) background->color = bg;
  if (menuText) menuText->color.a = m.disabled ? 0.5f : 1.f;
}

void KvuInteractiveMenuItem::Hide() {
  moveRoutine.Stop();
  // Taps during the flight out find no callback.
  onClick = {};
  moveRoutine = StartRoutine(FlyTo(this, 0, kOutY, true));
}

void KvuInteractiveMenuItem::OnClickItem() {
  if (moving() || !onClick) return;
  if (!Bec::instance().Can()) return;
  // Called through a copy, because OnSelect hides this button and so clears onClick while the
  // callback is still running.
  auto callback = onClick;
  callback(menu.no);
}

// The delay counts scaled time, the flight real time, as the menu is shown over a paused world too.
engine::Routine KvuInteractiveMenuItem::FlyTo(GoItemRef<KvuInteractiveMenuItem> self, float delay, float y,
                                              bool thenReturn) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  KvuInteractiveMenuItem* item = self.Get();
  if (!item || !item->rt) co_return;
  const float from = item->rt->anchoredPosition.y;
  float elapsed = 0;
  while (true) {
    // Fetched again after each wait, as the button may be gone by then.
    item = self.Get();
    if (!item) co_return;
    float f = std::clamp(elapsed / kFlyTime, 0.f, 1.f);
    item->rt->anchoredPosition = {0, Ease::easeOutQuad(from, y, f)};
    if (f >= 1) break;
    co_await engine::WaitFrames{1};
    elapsed += engine::Time::unscaledDeltaTime();
  }
  // Cleared before the button goes back to the pool, so it does not return there still counted as
  // moving.
  item->moveRoutine = {};
  if (thenReturn && item->pool) item->pool->Return(item);
}

}  // namespace kv
