/*
 * Shows which artifacts the player wears and owns, and lets them be put on or taken off. The
 * artifact popup redraws its inventory and its equipment rows from the artifact service, splitting
 * the artifacts by whether the player wears them. A click on a filled cell travels through its
 * callback to the row or inventory, which opens the details popup with the artifact's code.
 * Equipping or detaching there goes through the player service, and the board redraws on the bus
 * events it listens to while shown.
 */
#include "hud/popups/artifact/KvuArtifactPopups.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/Bec.h"
#include "hud/popups/kit/KvuPopupForms.h"
#include "model/area/KvArea.h"
#include "model/player/KvPlayerDAO.h"
#include "model/world/World.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

namespace {

// Wires the context first, so callers need not. Gives null both when the rules are missing and
// when the code has no artifact row.
const RuleArtifact* Rule(KvuPopupContext& ctx, int code) {
  ctx.Wire();
  return ctx.rules ? ctx.rules->artifacts.Find(code) : nullptr;
}

// Without a player nothing counts as worn, so the inventory then lists every artifact and the rows
// stay empty.
bool Worn(KvuPopupContext& ctx, int code) {
  KvPlayerDAO* p = ctx.player();
  return p && std::find(p->artifacts.begin(), p->artifacts.end(), code) != p->artifacts.end();
}

void OpenStat(KvuPopupContext& ctx, int code) {
  if (KvuPopups* popups = ctx.popups()) popups->OpenPopup(KvuPopupType::ArtifactStat, std::any(code));
}

}  // namespace

// ---- equipment row

void KvuArtifactEquipItem::Display(std::shared_ptr<KvArtifactDAO> shown, bool open, KvArtifactCategory,
                                   std::function<void(const KvArtifactDAO&)> click) {
  artifact = std::move(shown);
  unlocked = open;
  onClick = std::move(click);
  ctx.Wire();
  // The lock follows the slot and the icon follows the artifact; the two are independent, so an
  // open slot without an artifact shows neither.
  if (lockIcon) lockIcon->SetActive(!unlocked);
  if (icon) {
    icon->gameObject().SetActive(artifact != nullptr);
    if (artifact) icon->sprite = ctx.sprites ? ctx.sprites->GetMaterial(artifact->code) : nullptr;
  }
}

void KvuArtifactEquipItem::SetPosition(float x, float y) { engine::RectOf(*this)->anchoredPosition = {x, y}; }

void KvuArtifactEquipItem::OnClickItem() {
  // Empty cells ignore clicks, whether they are locked or not.
  if (!artifact || !Bec::instance().Can()) return;
  if (onClick) onClick(*artifact);
}

// Collects the worn artifacts of this row's category. Artifacts without a rule are left out
// because their category is unknown.
std::vector<std::shared_ptr<KvArtifactDAO>> KvuArtifactEquipBox::ReadyData() {
  ctx.Wire();
  std::vector<std::shared_ptr<KvArtifactDAO>> out;
  if (!ctx.artifacts) return out;
  for (const auto& a : ctx.artifacts->GetArtifacts()) {
    const RuleArtifact* rule = a ? Rule(ctx, a->code) : nullptr;
    if (rule && rule->category == category && Worn(ctx, a->code)) out.push_back(a);
  }
  // Sorted by code, so the order in the row does not depend on the order in which the artifacts
  // were put on.
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x->code < y->code; });
  return out;
}

void KvuArtifactEquipBox::Display() {
  BeanContainer::LazyDI(this);
  if (!goPooler) return;
  auto data = ReadyData();
  // At least five cells are shown, more only if more artifacts of the category are worn.
  const int count = std::max(5, static_cast<int>(data.size()));
  const int slots = ctx.artifacts ? ctx.artifacts->GetSlotCount(category) : KvArtifactService::kBaseSlots;
  // The old cells go back before new ones are fetched, so a redraw can use them again.
  goPooler->Return(cells, true);
  // The cells hold a weak reference, so a click that comes after the row is destroyed does
  // nothing.
  auto self = WeakSelf<KvuArtifactEquipBox>();
  for (int i = 0; i < count; ++i) {
    auto* cell = goPooler->Get<KvuArtifactEquipItem>(craftui::kArtifactEquipItem, &gameObject());
    if (!cell) break;
    // With two artifacts worn and three slots, cells 0 and 1 are filled, cell 2 is empty but open,
    // and cells 3 and 4 are locked.
    cell->Display(i < static_cast<int>(data.size()) ? data[i] : nullptr, i < slots, category,
                  [self](const KvArtifactDAO& a) {
                    if (self) self->OnClickArtifact(a);
                  });
    cell->SetPosition(100.f * static_cast<float>(i), 0);
    cells.push_back(cell);
  }
}

void KvuArtifactEquipBox::OnClickArtifact(const KvArtifactDAO& artifact) { OpenStat(ctx, artifact.code); }

// ---- inventory

void KvuArtifactItem::Display(int c, std::function<void(int)> click) {
  code = c;
  onClick = std::move(click);
  ctx.Wire();
  const RuleArtifact* rule = code ? Rule(ctx, code) : nullptr;
  if (icon) {
    icon->gameObject().SetActive(code != 0);
    if (code) icon->sprite = ctx.sprites ? ctx.sprites->GetMaterial(code) : nullptr;
  }
  // An artifact without a rule gets the same colour as an empty cell, though its icon is still
  // shown.
  if (background) background->color = ArtifactBackColor(code && rule ? static_cast<int>(rule->category) : 0);
}

void KvuArtifactItem::SetPosition(float x, float y) { engine::RectOf(*this)->anchoredPosition = {x, y}; }

void KvuArtifactItem::OnClickItem() {
  if (code == 0 || !Bec::instance().Can()) return;
  if (onClick) onClick(code);
}

// The counterpart of the equipment rows: whatever the player owns but does not wear, in order of
// code.
std::vector<int> KvuArtifactInventory::ReadyData() {
  ctx.Wire();
  std::vector<int> codes;
  if (!ctx.artifacts) return codes;
  for (const auto& a : ctx.artifacts->GetArtifacts())
    if (a && !Worn(ctx, a->code)) codes.push_back(a->code);
  std::sort(codes.begin(), codes.end());
  return codes;
}

void KvuArtifactInventory::Display() {
  BeanContainer::LazyDI(this);
  if (!goPooler || !content) return;
  const std::vector<int> codes = ReadyData();
  const int rows = forms::ArtifactRows(static_cast<int>(codes.size()));
  goPooler->Return(cells, true);
  auto self = WeakSelf<KvuArtifactInventory>();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 5; ++c) {
      // Cells are numbered row by row, five to a row: index 7 is row 1, column 2, placed at (200,
      // -100). Indexes past the last code become empty cells that fill up the grid.
      const size_t i = static_cast<size_t>(5 * r + c);
      auto* cell = goPooler->Get<KvuArtifactItem>(craftui::kArtifactItem, &content->gameObject());
      if (!cell) return;
      cell->Display(i < codes.size() ? codes[i] : 0, [self](int code) {
        if (self) self->OnClickArtifact(code);
      });
      cell->SetPosition(100.f * static_cast<float>(c), -100.f * static_cast<float>(r));
      cells.push_back(cell);
    }
  content->sizeDelta = {500, 100.f * static_cast<float>(rows)};
}

void KvuArtifactInventory::OnClickArtifact(int code) { OpenStat(ctx, code); }

// ---- artifact popup

void KvuArtifactPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  // The remembered bus keeps a second OnDisplay without a hide in between from adding the handlers
  // twice, which would redraw the board several times per event.
  if (KvEventBus* bus = ctx.bus(); bus && subscribed_ != bus) {
    bus->onEquipArtifact.Add(this, &KvuArtifactPopup::OnArtifact);
    bus->onDetachArtifact.Add(this, &KvuArtifactPopup::OnArtifact);
    bus->onNewArtifact.Add(this, &KvuArtifactPopup::OnArtifact);
    subscribed_ = bus;
  }
  if (KvArea* area = ctx.area()) area->ReadItems();
  Refresh();
}

void KvuArtifactPopup::OnHide() {
  // The handlers are removed only if the bus they were added to is still the current one; a
  // replaced bus is not touched through the old pointer.
  if (subscribed_ && subscribed_ == ctx.bus()) {
    subscribed_->onEquipArtifact.Remove(this, &KvuArtifactPopup::OnArtifact);
    subscribed_->onDetachArtifact.Remove(this, &KvuArtifactPopup::OnArtifact);
    subscribed_->onNewArtifact.Remove(this, &KvuArtifactPopup::OnArtifact);
  }
  subscribed_ = nullptr;
}

// Redraws everything from the services and keeps no state of its own, so it can run after any
// change. The title counts owned artifacts against all artifact rules, for example 4/20.
void KvuArtifactPopup::Refresh() {
  if (inventory) inventory->Display();
  for (KvuArtifactEquipBox* box : equipBoxes) box->Display();
  ctx.Wire();
  const size_t owned = ctx.artifacts ? ctx.artifacts->GetArtifacts().size() : 0;
  size_t all = 0;
  if (ctx.rules)
    for ([[maybe_unused]] const RuleArtifact& r : ctx.rules->artifacts) ++all;
  if (title) title->setText(ctx.L("res.type.Artifact") + " " + std::to_string(owned) + "/" + std::to_string(all));
}

// ---- details

void KvuArtifactStatPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  // A parameter that is not an int leaves the former code in place.
  if (const int* c = std::any_cast<int>(&param)) code = *c;
  Refresh();
}

void KvuArtifactStatPopup::Refresh() {
  ctx.Wire();
  const bool worn = Worn(ctx, code);
  if (equipButton) equipButton->gameObject().SetActive(!worn);
  if (detachButton) detachButton->gameObject().SetActive(worn);
  // The cell only displays here, hence the empty click handler.
  if (artifactCell) artifactCell->Display(code, [](int) {});
  if (title) title->setText(ctx.L("artifact.name." + std::to_string(code)));
  if (statBox && ctx.artifacts) statBox->Display(statBox->presenter.GetText(ctx.artifacts->GetStat(code)));
  KvuPopups* popups = ctx.popups();
  // Wearing and taking off are offered only while the artifact popup is open; otherwise the
  // message takes the place of the buttons.
  const bool fromBoard = popups && popups->IsOpened(KvuPopupType::Artifact);
  if (footerButtons) footerButtons->SetActive(fromBoard);
  if (footerMessage) footerMessage->SetActive(!fromBoard);
}

void KvuArtifactStatPopup::OnClickEquip() {
  if (!CanHide() || !Bec::instance().CanEnter("equip", 0.5f, "blip")) return;
  ctx.Wire();
  const RuleArtifact* rule = Rule(ctx, code);
  if (!ctx.players || !rule) return;
  // A full category raises an alert and returns before Hide, so the details stay open and nothing
  // is equipped.
  if (ctx.players->GetRemainSlot(rule->category) == 0) {
    if (UIPresenter* ui = App::mainUI()) StartRoutine(ui->ShowAlertKey("no.empty.slot", AlertBoxType::Ok, nullptr));
    return;
  }
  ctx.players->EquipArtifact(code);
  Hide();
}

void KvuArtifactStatPopup::OnClickDetach() {
  if (!Bec::instance().CanEnter("equip", 0.5f, "drop5")) return;
  ctx.Wire();
  if (ctx.players) ctx.players->DetachArtifact(code);
  Hide();
}

}  // namespace kv
