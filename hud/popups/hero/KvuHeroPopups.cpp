/*
 * Fills the hero screen and the item details from the hero and item services, and turns taps into
 * equip and delete calls. The hero screen redraws equipment, inventory and stats together; a tap
 * on a filled cell opens the details with that item as parameter, and the details set it beside
 * what the hero wears in the same slot. Services are reached through ctx, which is wired before
 * its fields are used, and may be absent. Pooled cells go back to the pool before each redraw. The
 * hero screen pauses the world while it is shown.
 */
#include "hud/popups/hero/KvuHeroPopups.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/Bec.h"
#include "hud/popups/kit/KvuPopupContext.h"
#include "model/area/KvArea.h"
#include "model/world/World.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

namespace {

void OpenItem(KvuPopupContext& ctx, const std::shared_ptr<KvItemDAO>& item) {
  if (!item) return;
  // The std::any must hold exactly this shared_ptr type, because KvuItemStatPopup::OnDisplay casts
  // to it and ignores anything else.
  if (KvuPopups* popups = ctx.popups()) popups->OpenPopup(KvuPopupType::ItemStat, std::any(item));
}

// May return null, when there is no hero service or no hero; callers have to check.
std::shared_ptr<KvHeroDAO> Hero(KvuPopupContext& ctx) {
  ctx.Wire();
  return ctx.heroes ? ctx.heroes->GetHero(KvHeroService::kHeroNo) : nullptr;
}

// An item that fits several slots is compared with, and equipped into, the first one listed. None
// stands for an unknown rule or an item that fits no slot.
KvEquipSlotType FirstSlot(const RuleItem* rule) {
  const auto* slots = rule ? KvItemService::GetTargetSlots(rule->type) : nullptr;
  return slots && !slots->empty() ? slots->front() : KvEquipSlotType::None;
}

template <class Cell>
void ShowItem(Cell& cell, const std::shared_ptr<KvItemDAO>& item, bool hideIconWhenEmpty) {
  cell.ctx.Wire();
  if (item) {
    if (cell.levelBox) cell.levelBox->SetActive(true);
    if (cell.levelText) cell.levelText->setText(std::to_string(item->level));
    if (cell.icon) {
      // The icon may have been switched off when this cell last stood empty, so it is switched on
      // again.
      cell.icon->gameObject().SetActive(true);
      cell.icon->sprite = cell.ctx.sprites ? cell.ctx.sprites->GetItem(item->code) : nullptr;
    }
    if (cell.background) cell.background->color = ItemBackColor(static_cast<int>(item->category));
    return;
  }
  if (cell.background) cell.background->color = ItemBackColor(0);
  if (cell.levelBox) cell.levelBox->SetActive(false);
  // Inventory cells hide the icon when empty; equipment cells keep it for their faint default
  // picture.
  if (cell.icon && hideIconWhenEmpty) cell.icon->gameObject().SetActive(false);
}

}  // namespace

// ---- equipment

void KvuEquipCell::Ready() {
  // The default picture is taken once, before an item's sprite replaces it. Without the flag, a
  // later Display would keep the last item's picture as the empty one.
  if (ready_) return;
  ready_ = true;
  if (icon) defaultIcon = icon->sprite;
}

void KvuEquipCell::Display(std::shared_ptr<KvItemDAO> shown, std::function<void(KvuEquipCell*)> click) {
  Ready();
  item = std::move(shown);
  onClick = std::move(click);
  ShowItem(*this, item, false);
  if (!icon) return;
  // An empty slot shows its own faint picture.
  icon->color = item ? engine::Color::White() : engine::Color(1, 1, 1, 0.35f);
  if (!item) {
    // Without a picture of its own the slot stays plain rather than showing a blank square.
    icon->gameObject().SetActive(defaultIcon != nullptr);
    icon->sprite = defaultIcon;
  }
}

void KvuEquipCell::OnClickItem() {
  if (!item || !Bec::instance().Can()) return;
  if (onClick) onClick(this);
}

void KvuEquipBox::Awake() {
  // The slot map is built once, from the cells among the box's children.
  std::vector<engine::Transform*> stack{&transform()};
  while (!stack.empty()) {
    // Walks the whole subtree with its own stack, so cells may be nested at any depth. If two
    // cells name the same slot, the one visited last takes it; cells with slot None are left out.
    engine::Transform* t = stack.back();
    stack.pop_back();
    if (auto* cell = t->gameObject().GetComponent<KvuEquipCell>(); cell && cell->slotType != KvEquipSlotType::None)
      itemCells[cell->slotType] = cell;
    for (size_t i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
}

void KvuEquipBox::Refresh(std::shared_ptr<KvHeroDAO> h) {
  hero = std::move(h);
  RefreshUI();
}

void KvuEquipBox::RefreshUI() {
  ctx.Wire();
  for (auto& [slot, cell] : itemCells) {
    // Number 0 means nothing is worn in the slot, and no lookup is made.
    int no = 0;
    if (hero)
      if (auto it = hero->equips.find(slot); it != hero->equips.end()) no = it->second;
    std::shared_ptr<KvItemDAO> item = no && ctx.items ? ctx.items->Get(no) : nullptr;
    KvuPopupContext* c = &ctx;
    // The item is read from the cell at the time of the tap, so the details open for what the cell
    // shows then. The captured ctx belongs to this box, whose children the cells are.
    cell->Display(item, [c](KvuEquipCell* e) { OpenItem(*c, e->item); });
  }
}

// ---- inventory

void KvuItemCell::Display(std::shared_ptr<KvItemDAO> shown, std::function<void(KvuItemCell*)> click) {
  item = std::move(shown);
  onClick = std::move(click);
  ShowItem(*this, item, true);
}

void KvuItemCell::SetPos(float x, float y) { engine::RectOf(*this)->anchoredPosition = {x, y}; }

void KvuItemCell::OnClickItem() {
  if (!item || !Bec::instance().Can()) return;
  if (onClick) onClick(this);
}

void KvuItemInventory::Refresh() {
  BeanContainer::LazyDI(this);
  ctx.Wire();
  if (!goPooler) return;
  goPooler->Return(cells, true);
  std::vector<std::shared_ptr<KvItemDAO>> candidates;
  auto hero = Hero(ctx);
  if (ctx.items)
    for (const auto& item : ctx.items->GetAll())
      if (item && !(hero && hero->IsEquipped(*item))) candidates.push_back(item);
  KvuPopupContext* c = &ctx;
  for (int i = 0; i < kCells; ++i) {
    auto* cell = goPooler->Get<KvuItemCell>(craftui::kItemCell, &gameObject());
    if (!cell) break;
    // The grid always has kCells places: with three candidates, the cells from index 3 on are
    // drawn empty, and candidates past kCells are not shown.
    cell->Display(i < static_cast<int>(candidates.size()) ? candidates[i] : nullptr,
                  [c](KvuItemCell* e) { OpenItem(*c, e->item); });
    // Five to a row, going right and then down: index 7 lands at x = 200, y = -100.
    cell->SetPos(100.f * static_cast<float>(i % 5), -100.f * static_cast<float>(i / 5));
    cells.push_back(cell);
  }
}

// ---- stat lines

void KvuStatCell::Display(const KvuStatValue& value) {
  if (nameText) nameText->setText(value.name);
  if (valueText) valueText->setText(value.value);
}

void KvuStatBox::Refresh(const KvHeroDAO& hero) {
  BeanContainer::LazyDI(this);
  if (!goPooler || !content) return;
  goPooler->Return(cells, true);
  values = forms::HeroStatLines(hero.stats, [this](const std::string& key) { return ctx.L(key); });
  for (size_t i = 0; i < values.size(); ++i) {
    auto* cell = goPooler->Get<KvuStatCell>(craftui::kStatLine, &content->gameObject());
    if (!cell) break;
    cell->Display(values[i]);
    engine::RectOf(*cell)->anchoredPosition = {0, -kLine * static_cast<float>(i)};
    cells.push_back(cell);
  }
  // The content is as tall as its rows, so the scroll range follows the number of stats.
  content->sizeDelta = {content->sizeDelta.x, kLine * static_cast<float>(values.size())};
  content->anchoredPosition = {};
  content->transform().setLocalScale({1, 1, 1});
  if (scroll) {
    // Position 1 is the top of the list; stopping the movement keeps a leftover fling from
    // carrying the new rows away.
    scroll->setVerticalNormalizedPosition(1);
    scroll->StopMovement();
  }
}

// ---- item body

void KvuItemStatBody::Display(std::shared_ptr<KvItemDAO> shown) {
  item = std::move(shown);
  gameObject().SetActive(true);
  // A null item still activates the body but leaves its earlier contents in place.
  if (!item) return;
  if (statBox) {
    std::string text = presenter.GetText(*item);
    const size_t a = text.find_first_not_of(" \t\r\n");
    const size_t b = text.find_last_not_of(" \t\r\n");
    // Trims blanks at both ends: for two spaces, "a b" and a newline, a = 2 and b = 4 give
    // substr(2, 3). Text with nothing but blanks has no first match and becomes an empty string.
    statBox->Display(a == std::string::npos ? std::string{} : text.substr(a, b - a + 1));
  }
  // The empty handler keeps a tap on this cell from opening the details again.
  if (itemCell) itemCell->Display(item, [](KvuItemCell*) {});
  if (title) title->setText(presenter.GetItemName(item.get()));
  // Comes after statBox has its text, because GetHeight is worked out from the height of the stat
  // lines.
  engine::RectOf(*this)->SetSize({engine::RectOf(*this)->size().x, GetHeight()});
}

float KvuItemStatBody::GetHeight() const { return forms::ItemBodyHeight(statBox ? statBox->GetHeight() : 0); }

void KvuItemStatBody::SetPos(float x, float y) { engine::RectOf(*this)->anchoredPosition = {x, y}; }

// ---- hero screen

void KvuHeroPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  // Remembering the bus keeps a repeated display from adding the handlers twice.
  if (KvEventBus* bus = ctx.bus(); bus && subscribed_ != bus) {
    bus->onItemEquip.Add(this, &KvuHeroPopup::OnItem);
    bus->onItemDetach.Add(this, &KvuHeroPopup::OnItem);
    bus->onHeroExpUp.Add(this, &KvuHeroPopup::OnExp);
    bus->onItemDeleted.Add(this, &KvuHeroPopup::OnItem);
    subscribed_ = bus;
  }
  if (KvArea* area = ctx.area()) area->ReadItems();
  if (World* w = ctx.world()) w->SetState(WorldState::Pause);
  Refresh();
}

void KvuHeroPopup::OnHide() {
  // The handlers are removed only while the remembered bus is still the current one; otherwise the
  // pointer is dropped without being used.
  if (subscribed_ && subscribed_ == ctx.bus()) {
    subscribed_->onItemEquip.Remove(this, &KvuHeroPopup::OnItem);
    subscribed_->onItemDetach.Remove(this, &KvuHeroPopup::OnItem);
    subscribed_->onHeroExpUp.Remove(this, &KvuHeroPopup::OnExp);
    subscribed_->onItemDeleted.Remove(this, &KvuHeroPopup::OnItem);
  }
  subscribed_ = nullptr;
  // Sets Play whatever state the world was in before the screen opened.
  if (World* w = ctx.world()) w->SetState(WorldState::Play);
}

void KvuHeroPopup::Refresh() {
  auto hero = Hero(ctx);
  if (equipBox) equipBox->Refresh(hero);
  if (inventory) inventory->Refresh();
  // Without a hero the stat rows stay as they were, while the equipment slots are drawn empty.
  if (statBox && hero) statBox->Refresh(*hero);
}

// ---- item details

void KvuItemStatPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  if (const auto* i = std::any_cast<std::shared_ptr<KvItemDAO>>(&param)) item = *i;
  ctx.Wire();
  rule = item && ctx.rules ? ctx.rules->items.Find(item->code) : nullptr;
  // OnClickEquip switches the button off, and the popup is shown again for other items.
  if (equipButton) equipButton->interactable = true;
  Refresh();
}

void KvuItemStatPopup::Refresh() {
  if (!item) return;
  auto hero = Hero(ctx);
  const KvEquipSlotType slot = FirstSlot(rule);
  std::shared_ptr<KvItemDAO> current;
  if (hero && slot != KvEquipSlotType::None)
    if (auto it = hero->equips.find(slot); it != hero->equips.end() && it->second != item->no && ctx.items)
      current = ctx.items->Get(it->second);
  float a = 20;
  if (current && asIs) {
    asIs->Display(current);
    asIs->SetPos(0, -20);
    // Example: a worn body 200 high gives a = 200 + 95 + 20 = 315. The shown item then starts at
    // -315, and with a height of 180 the popup becomes 315 + 180 + 120 = 615 high. Without a
    // comparison a stays 20.
    a = asIs->GetHeight() + 95 + 20;
  } else if (asIs) {
    asIs->gameObject().SetActive(false);
  }
  if (toBe) {
    toBe->Display(item);
    toBe->SetPos(0, -a);
  }
  rt()->SetSize({kWidth, a + (toBe ? toBe->GetHeight() : 0) + 120});
  // A worn item can be neither equipped nor trashed from here, so both buttons go.
  if (footer) footer->SetActive(!(hero && hero->IsEquipped(*item)));
}

void KvuItemStatPopup::OnClickEquip() {
  if (!item || !CanHide() || !Bec::instance().CanEnter("equip", 0.5f, "blip")) return;
  ctx.Wire();
  const KvEquipSlotType slot = FirstSlot(rule);
  if (ctx.heroes && slot != KvEquipSlotType::None) ctx.heroes->EquipItem(slot, *item);
  // Keeps another tap from equipping again while the popup closes.
  if (equipButton) equipButton->interactable = false;
  Hide();
}

void KvuItemStatPopup::OnClickTrash() {
  if (!item || !Bec::instance().Can()) return;
  auto hero = Hero(ctx);
  if (hero && hero->IsEquipped(*item)) {
    // Detached before the deletion, so the hero's slots do not keep the number of an item that is
    // gone.
    hero->Detach(hero->FindSlot(*item));
    // The hero's stats must lose the item's lines with it.
    if (ctx.heroes) ctx.heroes->RefreshHeroStat();
  }
  if (ctx.items) ctx.items->DeleteItem(item->no);
  Hide();
}

}  // namespace kv
