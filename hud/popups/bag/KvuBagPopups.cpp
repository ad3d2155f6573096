/*
 * Shows the materials in the bag and in the chest, and the details of a single material. Bag and
 * chest take sorted copies of the service's stacks and pass them to a list, which draws them with
 * pooled cells, and both listen for material updates while shown. The bag's strip keeps a cell per
 * material code and slides it to its new place, whereas the chest grid is rebuilt each time.
 * Clicks from both lists end in OpenMaterialDetail, which picks the popup to open.
 */
#include "hud/popups/bag/KvuBagPopups.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/util/Bec.h"
#include "hud/popups/book/KvuBookPopup.h"
#include "hud/popups/kit/KvuPopupForms.h"
#include "model/player/KvPlayerDAO.h"
#include "model/world/World.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

using engine::RectTransform;

namespace {

// From the chest, the material with this code opens the LinkGift popup; from the bag it is handled
// like any other.
constexpr int kLinkTicket = 830;

// Finds the category through the material rules first and the artifact rules second. Gives 0 when
// the rules are missing or neither table knows the code.
int CategoryOf(KvuPopupContext& ctx, int code) {
  ctx.Wire();
  if (!ctx.rules) return 0;
  if (const RuleMaterial* m = ctx.rules->materials.Find(code)) return static_cast<int>(m->category);
  // Owned artifacts listed among the materials have no material row of their own.
  if (ctx.rules->artifacts.Find(code)) return static_cast<int>(KvResourceCategory::Artifact);
  return 0;
}

// Works on copies, so sorting leaves the service's own list as it was. Null entries are dropped.
std::vector<KvMaterialDAO> SortedStacks(const std::vector<std::shared_ptr<KvMaterialDAO>>& all) {
  std::vector<KvMaterialDAO> out;
  for (const auto& s : all)
    if (s) out.push_back(*s);
  std::sort(out.begin(), out.end(), [](const KvMaterialDAO& a, const KvMaterialDAO& b) { return a.code < b.code; });
  return out;
}

}  // namespace

// ---- cell

void KvuMaterialCell::Display(const KvMaterialDAO* stack, std::function<void(KvuMaterialCell*)> click) {
  onClick = std::move(click);
  // The cell keeps its own copy of the stack, so the pointer need only be valid during this call.
  // An empty copy marks an empty cell, which ignores clicks.
  if (stack) mat = *stack;
  else mat.reset();
  if (!icon || !countText) return;
  RectTransform* iconRt = engine::RectOf(*icon);
  if (!stack) {
    icon->gameObject().SetActive(false);
    iconRt->anchoredPosition = {0, 10};
    countText->gameObject().SetActive(false);
    return;
  }
  ctx.Wire();
  icon->gameObject().SetActive(true);
  icon->sprite = ctx.sprites ? ctx.sprites->GetMaterial(stack->code) : nullptr;
  const int category = CategoryOf(ctx, stack->code);
  // Books and artifacts show no count, so their icon moves down from 10 to the centre.
  const bool plain = category != static_cast<int>(KvResourceCategory::Book) &&
                     category != static_cast<int>(KvResourceCategory::Artifact);
  countText->gameObject().SetActive(plain);
  if (plain) countText->setText("x" + std::to_string(stack->amount));
  iconRt->anchoredPosition = {0, plain ? 10.f : 0.f};
}

void KvuMaterialCell::SetPos(float x, float y, bool easing) {
  // A move still under way has to stop first, or it would go on writing the position and override
  // the new one.
  moveRoutine.Stop();
  RectTransform* rt = engine::RectOf(*this);
  if (!easing) {
    rt->anchoredPosition = {x, y};
    return;
  }
  moveRoutine = StartRoutine(TweenExtensions::MoveTo(rt, EaseType::easeOutQuad, 0.2f, engine::Vec3{x, y, 0}));
}

void KvuMaterialCell::OnClickItem() {
  if (!mat || !Bec::instance().Can()) return;
  if (onClick) onClick(this);
}

// Chooses the popup for a clicked material. Link tickets and books get special treatment only from
// the chest; in the bag a book opens the plain material information. The result is false only when
// a book has no material row or no popup to open.
bool OpenMaterialDetail(KvuPopupContext& ctx, int code, bool fromChest, IPopupPanel* chest) {
  KvuPopups* popups = ctx.popups();
  if (!popups) return true;
  const int category = CategoryOf(ctx, code);
  if (fromChest && code == kLinkTicket) {
    popups->OpenPopup(KvuPopupType::LinkGift);
    return true;
  }
  if (fromChest && category == static_cast<int>(KvResourceCategory::Book)) {
    const RuleMaterial* rule = ctx.rules ? ctx.rules->materials.Find(code) : nullptr;
    if (!rule) {
      log::error("Guide book ", code, " has no material row");
      return false;
    }
    // Bad book data keeps the chest open and opens nothing (the book popup logs it).
    const std::optional<KvuPopupType> book = KvuBookPopup::BookFor(*rule);
    if (!book) return false;
    // The chest closes only once the book is known to be valid, and before the book opens.
    if (chest) chest->Hide();
    popups->OpenPopup(*book);
    return true;
  }
  if (category == static_cast<int>(KvResourceCategory::Artifact)) popups->OpenPopup(KvuPopupType::ArtifactStat, std::any(code));
  else popups->OpenPopup(KvuPopupType::MaterialInfo, std::any(code));
  return true;
}

// ---- collected strip

void KvuCollectedList::Display(std::vector<KvMaterialDAO> list, bool easing) {
  materials = std::move(list);
  RefreshUI(easing);
}

// Matches the strip to the materials by code: cells whose code is still present are kept and
// moved, new codes get a cell, and the rest go back to the pool.
void KvuCollectedList::RefreshUI(bool easing) {
  BeanContainer::LazyDI(this);
  if (!goPooler || !content) return;
  // A cell that went back to the pool meanwhile (a scene switch empties the pools) is made anew.
  std::erase_if(items, [](const auto& entry) { return !entry.second || entry.second->isInPool; });
  // Starts as a copy of all cells; each code found below is struck out, so what remains at the end
  // has no material any more.
  std::map<int, KvuMaterialCell*> stale = items;
  const float w = content->sizeDelta.x;
  int made = 0;
  for (size_t i = 0; i < materials.size(); ++i) {
    const KvMaterialDAO& stack = materials[i];
    // The reference points into the map, and looking up a new code creates a null entry that the
    // fetch below fills.
    KvuMaterialCell*& cell = items[stack.code];
    if (!cell || cell->isInPool) {
      cell = goPooler->Get<KvuMaterialCell>(craftui::kMaterialCell, &content->gameObject());
      if (!cell) {
        // Takes out the null entry again, as the pool gave no cell for it.
        items.erase(stack.code);
        break;
      }
      // New cells start beyond the right edge, one behind the other: with a width of 490 the first
      // two start at 500 and 600. With easing they slide in from there to their places at 5, 105
      // and so on.
      cell->SetPos(w + 10 + 100.f * static_cast<float>(made++), 0, false);
    }
    auto self = WeakSelf<KvuCollectedList>();
    cell->Display(&stack, [self](KvuMaterialCell* c) {
      if (self && c->mat) OpenMaterialDetail(self->ctx, c->mat->code, false, nullptr);
    });
    cell->SetPos(5 + 100.f * static_cast<float>(i), 0, easing);
    stale.erase(stack.code);
  }
  // Comes after the loop because the new cells are placed by the old width.
  content->sizeDelta = {forms::CollectedWidth(static_cast<int>(materials.size())), content->sizeDelta.y};
  content->anchoredPosition = {};
  // Runs over the copy, so erasing from items does not disturb the loop. Cells already in the pool
  // are not returned a second time.
  for (auto& [code, cell] : stale) {
    auto it = items.find(code);
    if (it != items.end() && it->second && !it->second->isInPool) goPooler->Return(it->second);
    items.erase(code);
  }
}

// ---- chest grid

void KvuChestList::Display(std::vector<KvMaterialDAO> list, std::function<void(const KvMaterialDAO&)> click) {
  materials = std::move(list);
  onClick = std::move(click);
  RefreshUI();
}

void KvuChestList::RefreshUI() {
  BeanContainer::LazyDI(this);
  if (!goPooler || !content) return;
  goPooler->Return(cells, true);
  const int n = static_cast<int>(materials.size());
  const int r = forms::ChestGridRows(n, rows, cols);
  auto self = WeakSelf<KvuChestList>();
  // Fills the whole grid; cells past the last material are empty and only show their background.
  for (int i = 0; i < r * cols; ++i) {
    auto* cell = goPooler->Get<KvuMaterialCell>(craftui::kMaterialCell, &content->gameObject());
    if (!cell) break;
    cell->Display(i < n ? &materials[i] : nullptr, [self](KvuMaterialCell* c) {
      // The cell's own copy of the stack is passed on, not a pointer into the list.
      if (self && c->mat && self->onClick) self->onClick(*c->mat);
    });
    const engine::Vec2 at = forms::ChestCellPos(i, cols);
    cell->SetPos(at.x, at.y, false);
    cells.push_back(cell);
  }
  content->sizeDelta = {100.f * static_cast<float>(cols), 110.f * static_cast<float>(r)};
  content->anchoredPosition = {};
}

// ---- bag

std::unique_ptr<PopupPanelEaser> KvuBagPopup::GetPopupEaser() {
  KvuPopups* popups = ctx.popups();
  IPopupPanel* top = popups ? popups->GetTop() : nullptr;
  return std::make_unique<PopupPanelEaserPop>(this, top ? top->rt() : nullptr);
}

void KvuBagPopup::OnDestroy() {
  // Drops every handler of this popup, which also covers being destroyed without OnHide having
  // run.
  if (KvEventBus* bus = ctx.bus()) bus->RemoveAll(this);
  PopupBase::OnDestroy();
}

void KvuBagPopup::OnDisplay(const std::any&) {
  // Without easing, so the cells stand in their places as soon as the bag opens.
  RefreshUI(false);
  if (KvEventBus* bus = ctx.bus(); bus && subscribed_ != bus) {
    bus->onMaterialUpdate.Add(this, &KvuBagPopup::OnMaterialUpdate);
    subscribed_ = bus;
  }
}

void KvuBagPopup::OnHide() {
  if (subscribed_ && subscribed_ == ctx.bus()) subscribed_->onMaterialUpdate.Remove(this, &KvuBagPopup::OnMaterialUpdate);
  subscribed_ = nullptr;
}

void KvuBagPopup::RefreshUI(bool easing) {
  ctx.Wire();
  std::vector<KvMaterialDAO> stacks = ctx.materials ? SortedStacks(ctx.materials->GetBagAll()) : std::vector<KvMaterialDAO>{};
  int sum = 0;
  // The size of the bag is measured in items, not stacks: stacks of 3 and 4 in a bag of 20 read
  // 7/20. Without a player the limit reads 0.
  for (const auto& s : stacks) sum += s.amount;
  if (list) list->Display(stacks, easing);
  KvPlayerDAO* p = ctx.player();
  if (amountText) amountText->setText(std::to_string(sum) + "/" + std::to_string(p ? p->bagSize : 0));
}

// ---- chest

void KvuChestPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  if (KvEventBus* bus = ctx.bus(); bus && subscribed_ != bus) {
    bus->onMaterialUpdate.Add(this, &KvuChestPopup::OnMaterialUpdate);
    subscribed_ = bus;
  }
  Refresh();
  if (scroll) {
    // 1 is the top of a vertical scroll. This follows Refresh, which sets the height of the
    // content, and StopMovement ends any scrolling left over from before.
    scroll->setVerticalNormalizedPosition(1);
    scroll->StopMovement();
  }
}

void KvuChestPopup::OnHide() {
  if (subscribed_ && subscribed_ == ctx.bus()) subscribed_->onMaterialUpdate.Remove(this, &KvuChestPopup::OnMaterialUpdate);
  subscribed_ = nullptr;
}

void KvuChestPopup::Refresh() {
  ctx.Wire();
  if (!ctx.materials) return;
  std::vector<KvMaterialDAO> stacks = SortedStacks(ctx.materials->GetChestAll());
  auto owned = ctx.artifacts ? ctx.artifacts->GetArtifacts() : std::vector<std::shared_ptr<KvArtifactDAO>>{};
  // Owned artifacts are listed in the chest only while no artifact house stands. They are appended
  // after the sorted materials with an amount of 1 each, so they come last whatever their codes
  // are.
  const bool house = ctx.buildings && !ctx.buildings->GetBuildingsByCode(kArtifactHouse).empty();
  if (!owned.empty() && !house) {
    std::vector<int> codes;
    for (const auto& a : owned)
      if (a) codes.push_back(a->code);
    std::sort(codes.begin(), codes.end());
    for (int c : codes) stacks.push_back(KvMaterialDAO{c, 1});
  }
  auto self = WeakSelf<KvuChestPopup>();
  if (list) list->Display(stacks, [self](const KvMaterialDAO& s) {
      if (self) self->OnClickMaterial(s);
    });
}

// Hands itself over so that opening a book can close the chest.
void KvuChestPopup::OnClickMaterial(const KvMaterialDAO& stack) { OpenMaterialDetail(ctx, stack.code, true, this); }

// ---- material information

void KvuMaterialInfoPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  if (const int* c = std::any_cast<int>(&param)) code = *c;
  Refresh();
}

void KvuMaterialInfoPopup::Refresh() {
  ctx.Wire();
  if (icon) icon->sprite = ctx.sprites ? ctx.sprites->GetMaterial(code) : nullptr;
  if (title) title->setText(ctx.L("mat.name." + std::to_string(code)));
  if (description) description->setText(ctx.L("mat.desc." + std::to_string(code)));
  // The text was only just set, so measuring it is left to a later frame.
  StartRoutine(FitLater(WeakSelf<KvuMaterialInfoPopup>()));
}

// Grows the text box to the measured height and then sizes the popup around it. The weak reference
// is checked after the wait because the popup may be destroyed in that frame.
engine::Routine KvuMaterialInfoPopup::FitLater(engine::Weak<KvuMaterialInfoPopup> self) {
  co_await engine::WaitFrames{1};
  if (!self || !self->description) co_return;
  const float h = self->description->preferredHeight();
  engine::RectTransform* box = engine::RectOf(*self->description);
  box->sizeDelta = {box->sizeDelta.x, h};
  // Only the height changes; the width is kept.
  self->rt()->SetSize({self->rt()->size().x, forms::MaterialInfoHeight(h)});
}

}  // namespace kv
