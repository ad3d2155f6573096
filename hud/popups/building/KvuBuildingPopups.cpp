/*
 * Fills the village's building and craft popups from the rules, the chest and the building
 * records, and turns their buttons into model calls. Apart from the building list, a popup takes
 * its subject as a std::any in OnDisplay and keeps it in a member, so later redraws need no
 * parameter; an any of another type leaves the former subject in place. List cells come from a
 * pooler and go back to it before a redraw. The building list and the sheets hold a rendering
 * reason until a successful Hide, while the menu and information popups listen on the world's bus
 * until OnHide.
 */
#include "hud/popups/building/KvuBuildingPopups.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/util/Bec.h"
#include "hud/HudScene.h"
#include "hud/popups/kit/KvuPopupForms.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/building/KvBuildingWork.h"
#include "model/player/KvPlayerDAO.h"
#include "model/quest/KvReward.h"
#include "model/world/World.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/village/KvArchitect.h"
#include "presentation/world/IWorldPresenter.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "ui/alert/KvuIconAlert.h"

namespace kv {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;

namespace {

const Color kGrey(0.45f, 0.45f, 0.5f, 1);
const Color kAlertGreen = Color::FromBytes(92, 196, 96);
const Color kAlertRed = Color::FromBytes(214, 64, 52);

// Looks up the top popup at the moment of the call; null when nothing is open, so the easers below
// must be given a possibly null rect.
RectTransform* TopParent(KvuPopups* popups) {
  IPopupPanel* top = popups ? popups->GetTop() : nullptr;
  return top ? top->rt() : nullptr;
}

// The reason string is the key: Release has to pass the same text that Hold added. Without a main
// UI both do nothing.
void Hold(const std::string& reason) {
  if (UIPresenter* ui = App::mainUI()) ui->AddDemandRendering(reason);
}
void Release(const std::string& reason) {
  if (UIPresenter* ui = App::mainUI()) ui->RemoveDemandRendering(reason);
}

void HideAllPopups(KvuPopupContext& ctx) {
  if (KvuPopups* popups = ctx.popups()) popups->HideAll();
}

// Wires the context before reading the rules. Null means either that there are no rules or that
// the code is not in them, and callers treat the two alike.
const RuleBuilding* BuildingRule(KvuPopupContext& ctx, int code) {
  ctx.Wire();
  return ctx.rules ? ctx.rules->buildings.Find(code) : nullptr;
}

}  // namespace

// ---- building cell

void KvuBuildingItem::Display(int c, int level, std::function<void(int)> click) {
  onClick = std::move(click);
  code = c;
  ctx.Wire();
  if (const RuleUnlock* unlock = ctx.rules ? ctx.rules->GetUnlockRule(KvResourceType::Building, code) : nullptr) {
    KvPlayerDAO* p = ctx.player();
    hasBlueprint = p && p->IsUnlocked(unlock->no);
  }
  const RuleBuilding* rule = BuildingRule(ctx, code);
  // A building without a rule is shown like one without a blueprint. Both alerts are switched off
  // here because a reused cell may still carry those of its former building.
  if (!hasBlueprint || !rule) {
    if (icon) {
      icon->sprite = ctx.sprites ? ctx.sprites->GetBuilding(0, 1) : nullptr;
      icon->color = kGrey;
    }
    greyed = true;
    if (nameLabel) nameLabel->setText("???");
    if (button) button->interactable = false;
    if (alertBuildable) alertBuildable->SetActive(false);
    if (alertShort) alertShort->SetActive(false);
    return;
  }
  if (icon) icon->sprite = ctx.sprites ? ctx.sprites->GetBuilding(code, level) : nullptr;
  if (nameLabel) nameLabel->setText(ctx.L("bd.name." + std::to_string(code)));
  // Grey here only says that the chest cannot pay. The button stays usable, so the click handler
  // can still run for a building that is too dear.
  greyed = !ctx.ChestHasEnough(rule->recipe);
  if (icon) icon->color = greyed ? kGrey : Color::White();
  if (button) button->interactable = true;
  RefreshAlert(*rule);
}

// At most one of the two marks shows. With maxBuild 2 and 1 built, the chest decides which; with 2
// built, both go off whatever the chest holds.
void KvuBuildingItem::RefreshAlert(const RuleBuilding& rule) {
  const int built = ctx.BuiltHere(rule.code);
  const bool enough = ctx.ChestHasEnough(rule.recipe);
  if (alertBuildable) alertBuildable->SetActive(built < rule.maxBuild && enough);
  if (alertShort) alertShort->SetActive(built < rule.maxBuild && !enough);
}

// The blueprint is tested before Bec, so a tap on a locked cell never asks it. A cell displayed
// with a null click handler, as in the build sheet, ignores taps.
void KvuBuildingItem::OnClickItem() {
  if (!hasBlueprint || !Bec::instance().Can()) return;
  if (onClick) onClick(code);
}

// ---- recipe cells

void KvuMaterialRequired::Display(const KvMaterialDAO& stack) {
  // Kept for OnClickMaterial, which opens the information of whatever stack was displayed last.
  mat = stack;
  const int have = ctx.ChestAmount(stack.code);
  if (icon) {
    icon->sprite = ctx.sprites ? ctx.sprites->GetMaterial(stack.code) : nullptr;
    // Switched on as well as off, so a cell that once had no sprite shows its icon again when
    // reused.
    icon->setEnabled(icon->sprite != nullptr);
  }
  if (countText) {
    countText->setText(forms::MaterialNeedText(stack.amount, have, showInChest));
    countText->gameObject().SetActive(true);
  }
}

void KvuMaterialRequired::SetPos(float x, float y) { engine::RectOf(*this)->anchoredPosition = {x, y}; }

void KvuMaterialRequired::OnClickMaterial() {
  // Code 0 or below counts as no material and opens nothing.
  if (mat.code <= 0 || !Bec::instance().Can()) return;
  if (KvuPopups* popups = ctx.popups()) popups->OpenPopup(KvuPopupType::MaterialInfo, std::any(mat.code));
}

void KvuMaterialRequiredList::Display(const std::vector<KvMaterialDAO>& recipe) {
  // The list keeps its own copy, since callers may pass a temporary empty recipe and RefreshUI can
  // run again later.
  materials = recipe;
  RefreshUI();
}

void KvuMaterialRequiredList::RefreshUI() {
  BeanContainer::LazyDI(this);
  if (!goPooler) return;
  // The old row goes back to the pooler first; otherwise its cells would stay under the new ones.
  goPooler->Return(cells, true);
  engine::GameObject* parent = content ? &content->gameObject() : &gameObject();
  for (size_t i = 0; i < materials.size(); ++i) {
    auto* cell = goPooler->Get<KvuMaterialRequired>(craftui::kMaterialRequired, parent);
    if (!cell) break;
    cell->Display(materials[i]);
    // Cells run left to right. With the default width 110, gap 10 and inset 10 they land at x 10,
    // 130 and 250.
    cell->SetPos((cell->width + gap) * static_cast<float>(i) + inset, 0);
    cells.push_back(cell);
  }
}

// ---- menu cells

void KvuBuildingMenuItem::Display(const BuildingMenu& m, IPopupPanel* p) {
  menu = m;
  popup = p;
  if (nameLabel) nameLabel->setText(m.title);
  if (button) button->interactable = m.enabled;
  // A disabled entry stays in the menu at half opacity, and OnClickItem refuses it as well.
  if (group) group->alpha = m.enabled ? 1 : 0.5f;
  if (icon) {
    icon->sprite = m.sprite ? m.sprite : emptyIcon;
    icon->color = m.sprite ? Color::White() : Color(0.5f, 0.5f, 0.5f, 1);
  }
}

// Any running move is stopped first, or the earlier tween would keep writing the position over the
// new one. Without easing the cell jumps at once; with it the cell glides from where it stands in
// 0.2 seconds.
void KvuBuildingMenuItem::SetPos(float x, float y, bool easing) {
  moveRoutine.Stop();
  RectTransform* rt = engine::RectOf(*this);
  if (!easing) {
    rt->anchoredPosition = {x, y};
    return;
  }
  moveRoutine = StartRoutine(TweenExtensions::MoveTo(rt, EaseType::easeOutQuad, 0.2f, engine::Vec3{x, y, 0}));
}

void KvuBuildingMenuItem::OnClickItem() {
  if (!menu.enabled || !Bec::instance().Can()) return;
  // The entry's action receives the popup that shows the menu, so it can act on that popup without
  // the cell knowing what it does.
  if (menu.onClick) menu.onClick(popup);
}

void KvuBuildingMenuList::Display(BuildingMenuSet menus, IPopupPanel* p) {
  set = std::move(menus);
  popup = p;
  Refresh();
}

void KvuBuildingMenuList::Refresh() {
  BeanContainer::LazyDI(this);
  if (!goPooler) return;
  goPooler->Return(cells, true);
  float y = 0;
  for (const BuildingMenu& m : set.menus) {
    auto* cell = goPooler->Get<KvuBuildingMenuItem>(craftui::kMenuItem, &gameObject());
    if (!cell) break;
    cell->Display(m, popup);
    // Each cell is first put a fifth too low and then eased up, so the menu closes up like a fan.
    // The second cell jumps to -132 and glides to -110, while the first starts and ends at 0. The
    // jump must come first, as the tween starts from the current position.
    cell->SetPos(0, y * 1.2f, false);
    cell->SetPos(0, y, true);
    cells.push_back(cell);
    y -= 110;
  }
}

// ---- popup bases

std::unique_ptr<PopupPanelEaser> KvuVillagePopup::GetPopupEaser() {
  return std::make_unique<PopupPanelEaserPop>(this, TopParent(ctx.popups()));
}

void KvuVillagePopup::OnDestroy() {
  // Handlers are bound to this object, so they are dropped before the base class tears it down; a
  // later event would otherwise call into a destroyed popup.
  if (KvEventBus* bus = ctx.bus()) bus->RemoveAll(this);
  PopupBaseBP::OnDestroy();
}

void KvuVillagePopup::OnClickClose() {
  if (Bec::instance().Can()) Hide();
}

std::unique_ptr<PopupPanelEaser> KvuVillageSheet::GetPopupEaser() {
  return std::make_unique<PopupPanelEaserBottomUp>(this, anchor, TopParent(ctx.popups()));
}

// Only the first call after a Hide takes effect. Displaying an open sheet again therefore adds no
// second hold, and reason_ remembers the text to release.
void KvuVillageSheet::HoldRendering(const char* reason) {
  if (!reason_.empty()) return;
  reason_ = reason;
  Hold(reason_);
}

bool KvuVillageSheet::Hide() {
  // When the base class refuses to hide, the sheet is still up and keeps its hold. Clearing
  // reason_ afterwards lets the next display take a new one.
  if (!KvuVillagePopup::Hide()) return false;
  if (!reason_.empty()) Release(reason_);
  reason_.clear();
  return true;
}

// ---- building list

void KvuBuildingPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  Refresh();
  // holding_ pairs one Hold with one Release even if the list is displayed twice before it is
  // hidden.
  if (!holding_) Hold("building");
  holding_ = true;
  if (scroll) {
    // The popup may be shown again with an old scroll position, so position and leftover movement
    // are both reset after the cells are laid out.
    scroll->setVerticalNormalizedPosition(1);
    scroll->StopMovement();
  }
  if (content) content->anchoredPosition = {};
}

bool KvuBuildingPopup::Hide() {
  if (!KvuVillagePopup::Hide()) return false;
  if (holding_) Release("building");
  holding_ = false;
  return true;
}

// Works in two passes: it gathers a sort key for each listed rule, then lays out cells in the
// order SortBuildings returns. Locked buildings are gathered too, and their cells show as unknown.
void KvuBuildingPopup::Refresh() {
  ctx.Wire();
  std::vector<KvuBuildingSortKey> rows;
  KvPlayerDAO* player = ctx.player();
  if (ctx.rules) {
    for (const RuleBuilding& rule : ctx.rules->buildings) {
      // A page of 0 or below keeps a rule out of the list.
      if (rule.page <= 0) continue;
      KvuBuildingSortKey k;
      k.code = rule.code;
      k.unlocked = player && player->IsUnlocked(rule.code);
      k.built = ctx.BuiltHere(rule.code);
      // Needs both a free place and a full recipe: 1 built of 1 is not buildable however rich the
      // chest is.
      k.buildable = k.built < rule.maxBuild && ctx.ChestHasEnough(rule.recipe);
      k.page = rule.page;
      rows.push_back(k);
    }
  }
  listed = forms::SortBuildings(rows);
  if (ctx.pooler) ctx.pooler->Return(cells, true);
  for (size_t i = 0; i < listed.size() && ctx.pooler; ++i) {
    auto* cell = ctx.pooler->Get<KvuBuildingItem>(craftui::kBuildingItem, content ? &content->gameObject() : &gameObject());
    if (!cell) break;
    // The callback lives in a cell that may outlast this popup, so it holds a weak reference and
    // checks it on each click.
    auto self = WeakSelf<KvuBuildingPopup>();
    cell->Display(listed[i], 1, [self](int code) {
      if (self) {
        if (KvuPopups* popups = self->ctx.popups()) popups->OpenPopup(KvuPopupType::Build, std::any(code));
      }
    });
    const Vec2 at = forms::BuildingCellPos(static_cast<int>(i));
    engine::RectOf(*cell)->anchoredPosition = at;
    cells.push_back(cell);
  }
  // The height follows the number of listed codes, so the scroll range fits the rows; the width is
  // left as it is.
  if (content) content->sizeDelta = {content->sizeDelta.x, forms::BuildingListHeight(static_cast<int>(listed.size()))};
}

// ---- build sheet

void KvuBuildPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  if (const int* c = std::any_cast<int>(&param)) code = *c;
  const RuleBuilding* rule = BuildingRule(ctx, code);
  if (cell) cell->Display(code, 1, nullptr);
  if (title) title->setText(ctx.L("bd.name." + std::to_string(code)));
  // An unknown code gives an empty recipe, which also clears the materials of the building shown
  // before.
  if (materialList) materialList->Display(rule ? rule->recipe : std::vector<KvMaterialDAO>{});
  if (description) description->setText(ctx.L("bd.desc." + std::to_string(code)));
  const int built = ctx.BuiltHere(code);
  // The two buttons exclude each other. Once one is built here the sheet offers only destruction,
  // even if maxBuild would allow another; with none built, the build button still needs a rule, a
  // full recipe and a maxBuild above 0.
  if (built <= 0) {
    if (buildButton) {
      buildButton->gameObject().SetActive(true);
      buildButton->interactable = rule && ctx.ChestHasEnough(rule->recipe) && built < rule->maxBuild;
    }
    if (destroyButton) destroyButton->gameObject().SetActive(false);
  } else {
    if (buildButton) buildButton->gameObject().SetActive(false);
    if (destroyButton) destroyButton->gameObject().SetActive(true);
  }
  HoldRendering("build");
}

// Popups are closed before the architect takes over, so the village is in view while the building
// is placed. Nothing is paid for in this method.
void KvuBuildPopup::OnClickBuild() {
  if (!Bec::instance().Can()) return;
  HideAllPopups(ctx);
  IWorldPresenter* p = dc::Presenters();
  KvAreaPresenter* area = p ? p->areaPresenter() : nullptr;
  // The cast gives null for another kind of architect as well as for none; both end in the log
  // line, with the popups already closed.
  if (auto* architect = area ? dynamic_cast<KvArchitect*>(area->architect) : nullptr) architect->Construct(code);
  else log::error("No architect to place building ", code);
}

void KvuBuildPopup::OnClickDestroy() {
  if (!Bec::instance().Can()) return;
  if (KvArea* area = ctx.area())
    if (KvBuilding* b = area->GetBuildingByCode(code)) b->Kill();
  HideAllPopups(ctx);
}

// ---- building menu

void KvuBuildingMenuPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  // any_cast matches the exact type, so the opener must wrap a BuildingMenuProvider pointer, not a
  // pointer to a derived class. The popup does not own the provider, which has to outlive its use
  // here.
  if (auto* const* p = std::any_cast<BuildingMenuProvider*>(&param)) provider = *p;
  Refresh();
  // Comparing with subscribed_ keeps a second display on the same bus from adding the handler
  // twice.
  if (KvEventBus* bus = ctx.bus(); bus && subscribed_ != bus) {
    bus->onPickaxeLevelUp.Add(this, &KvuBuildingMenuPopup::OnPickaxeLevelUp);
    subscribed_ = bus;
  }
}

void KvuBuildingMenuPopup::OnHide() {
  // subscribed_ may belong to a world that has ended. It is dereferenced only after the current
  // world is found running and its bus is the same pointer.
  if (subscribed_ && WorldService::IsRunningWorld(ctx.world()) && subscribed_ == ctx.bus())
    subscribed_->onPickaxeLevelUp.Remove(this, &KvuBuildingMenuPopup::OnPickaxeLevelUp);
  subscribed_ = nullptr;
}

void KvuBuildingMenuPopup::Refresh() {
  if (!provider) return;
  BuildingMenuSet set = provider->GetBuildingMenu();
  // Code and count are read before the set is moved into the list, since nothing may be read from
  // it afterwards.
  const int code = set.code;
  const int n = static_cast<int>(set.menus.size());
  if (list) list->Display(std::move(set), this);
  if (title) title->setText(ctx.L("bd.name." + std::to_string(code)));
  rt()->SetSize({520, forms::BuildingMenuHeight(n)});
}

// ---- craft

void KvuCraftPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  if (const auto* t = std::any_cast<KvuCraftTarget>(&param)) target = *t;
  if (target.type == static_cast<int>(KvResourceType::Material)) RefreshMaterial();
  else if (target.type == static_cast<int>(KvResourceType::Pickaxe)) RefreshPickaxe();
}

// Returns a pointer into the rule tables, not a copy, and null when there is no rule. Any target
// type other than Material is looked up among the pickaxes.
const std::vector<KvMaterialDAO>* KvuCraftPopup::Recipe() {
  ctx.Wire();
  if (!ctx.rules) return nullptr;
  if (target.type == static_cast<int>(KvResourceType::Material)) {
    const RuleMaterial* r = ctx.rules->materials.Find(target.code);
    return r ? &r->recipe : nullptr;
  }
  const RulePickaxe* r = ctx.rules->pickaxes.Find(target.code);
  return r ? &r->recipe : nullptr;
}

void KvuCraftPopup::RefreshMaterial() {
  ctx.Wire();
  if (icon) icon->sprite = ctx.sprites ? ctx.sprites->GetMaterial(target.code) : nullptr;
  if (nameLabel) nameLabel->setText(ctx.L("mat.name." + std::to_string(target.code)));
  if (description) description->setText(ctx.F("p.craft.exist", ctx.ChestAmount(target.code)));
  const auto* recipe = Recipe();
  // A missing recipe disables the button, whereas an existing one is checked against the chest.
  if (craftButton) craftButton->interactable = recipe && ctx.ChestHasEnough(*recipe);
  if (materialList) materialList->Display(recipe ? *recipe : std::vector<KvMaterialDAO>{});
}

void KvuCraftPopup::RefreshPickaxe() {
  ctx.Wire();
  if (icon) icon->sprite = ctx.sprites ? ctx.sprites->GetPickaxe(target.code) : nullptr;
  if (nameLabel) nameLabel->setText(ctx.L("px.name." + std::to_string(target.code)));
  if (description) description->setText(pickaxeStats.GetText(target.code));
  const auto* recipe = Recipe();
  if (craftButton) craftButton->interactable = recipe && ctx.ChestHasEnough(*recipe);
  if (materialList) materialList->Display(recipe ? *recipe : std::vector<KvMaterialDAO>{});
}

void KvuCraftPopup::OnClickCraft() {
  if (!Bec::instance().Can()) return;
  if (target.type == static_cast<int>(KvResourceType::Material)) StartRoutine(CrafMaterial(WeakSelf<KvuCraftPopup>()));
  else if (target.type == static_cast<int>(KvResourceType::Pickaxe))
    StartRoutine(PickaxeLevelUp(WeakSelf<KvuCraftPopup>()));
}

// Static with a weak reference, because the popup may be destroyed while the routine waits; self
// is tested again after each wait.
engine::Routine KvuCraftPopup::CrafMaterial(engine::Weak<KvuCraftPopup> self) {
  if (!self) co_return;
  World* world = self->ctx.world();
  // Crafting is queued as work on the target building, one unit a press. Without a building or a
  // world no work is added, yet the rest of the routine still runs.
  if (self->target.building && world) {
    KvBuildingWork work;
    work.type = KvBuildingWorkType::MaterialCrafting;
    work.code = self->target.code;
    work.amount = 1;
    work.start = world->time().timestamp();
    work.duration = 3;
    self->target.building->AddWork(work);
  }
  co_await engine::WaitFrames{1};
  if (!self) co_return;
  self->RefreshMaterial();
  // Must follow RefreshMaterial, which may have just enabled the button. It then stays off for
  // half a second to space out presses.
  if (self->craftButton) self->craftButton->interactable = false;
  if (auto* ui = dynamic_cast<WorldUIPresenter*>(App::mainUI()); ui && ui->craftAlert)
    ui->craftAlert->Display(std::any(self->target.code));
  co_await engine::WaitSeconds{0.5f};
  if (!self) co_return;
  // Looked up and checked afresh, since the chest may have changed during the wait.
  const auto* recipe = self->Recipe();
  if (self->craftButton) self->craftButton->interactable = recipe && self->ctx.ChestHasEnough(*recipe);
}

engine::Routine KvuCraftPopup::PickaxeLevelUp(engine::Weak<KvuCraftPopup> self) {
  if (!self) co_return;
  self->ctx.Wire();
  if (self->ctx.players) self->ctx.players->ReqPickaxeLevelUp();
  if (KvuPopups* popups = self->ctx.popups()) {
    KvReward reward;
    reward.type = KvRewardType::Pickaxe;
    reward.code = self->target.code;
    engine::Routine wait = popups->OpenPopupWait(KvuPopupType::Reward, std::any(reward));
    // Holds the routine until the reward popup's own routine ends, so this popup hides only
    // afterwards. It may be gone by then, hence the last test of self.
    co_await std::move(wait);
  }
  if (self) self->Hide();
}

// ---- building information

void KvuBuildingInfoPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  if (const auto* k = std::any_cast<KvUnitKey>(&param)) key = *k;
  if (statBox) statBox->presenter.valuePrefix = "+";
  Refresh();
  if (KvEventBus* bus = ctx.bus(); bus && subscribed_ != bus) {
    bus->onBuildingLevelUp.Add(this, &KvuBuildingInfoPopup::OnBuildingLevelUp);
    subscribed_ = bus;
  }
}

void KvuBuildingInfoPopup::OnHide() {
  if (subscribed_ && WorldService::IsRunningWorld(ctx.world()) && subscribed_ == ctx.bus())
    subscribed_->onBuildingLevelUp.Remove(this, &KvuBuildingInfoPopup::OnBuildingLevelUp);
  subscribed_ = nullptr;
}

void KvuBuildingInfoPopup::Refresh() {
  ctx.Wire();
  // Fetched by number on each refresh, so a level-up event redraws from the current record. When
  // none is found, the widgets keep their former content.
  building = ctx.buildings ? ctx.buildings->GetBuilding(key.no) : nullptr;
  if (!building) {
    log::error("No building record ", key.no);
    return;
  }
  if (cell) cell->Display(building->code, building->level, nullptr);
  if (title) title->setText(ctx.L("bd.name." + std::to_string(building->code)) + " Lv." + std::to_string(building->level));
  if (description) description->setText(ctx.L("bd.desc." + std::to_string(building->code)));
  // ctx.buildings needs no test here: a non-null building can only have come from it.
  if (statBox) statBox->Display(statBox->presenter.GetText(ctx.buildings->GetBuildingStats(building->code, building->level)));
  // Level-up rules are keyed by the level reached: a level 3 building asks for the rule of level
  // 4. No such rule means the top level, so the footer goes and the bottom box drops from 100 to
  // -5.
  const bool next = ctx.rules && ctx.rules->GetBuildingLevelUpRule(building->code, building->level + 1);
  if (footer) footer->SetActive(next);
  if (bottomBox) bottomBox->anchoredPosition = {bottomBox->anchoredPosition.x, next ? 100.f : -5.f};
}

void KvuBuildingInfoPopup::OnClickLevelUp() {
  if (!building || !Bec::instance().Can()) return;
  // Passes the shared pointer itself, the exact type the level-up sheet's any_cast expects.
  if (KvuPopups* popups = ctx.popups()) popups->OpenPopup(KvuPopupType::BuildingLevelUp, std::any(building));
}

// ---- level-up sheet

void KvuBuildingLevelUpPopup::OnDisplay(const std::any& param) {
  KvuVillagePopup::OnDisplay(param);
  if (const auto* b = std::any_cast<std::shared_ptr<KvBuildingDAO>>(&param)) building = *b;
  HoldRendering("buildingLevelUp");
  if (!building) return;
  // The cell previews the next level's look, and its handler does nothing on a tap.
  if (cell) cell->Display(building->code, building->level + 1, [](int) {});
  if (title) title->setText(ctx.L("bd.name." + std::to_string(building->code)) + " Lv." + std::to_string(building->level + 1));
  Refresh();
}

// Shows the stats of the current and the next level side by side. Without a rule for the next
// level the recipe is empty and the button is disabled.
void KvuBuildingLevelUpPopup::Refresh() {
  ctx.Wire();
  if (!building || !ctx.buildings) return;
  if (fromBox) fromBox->Display(fromBox->presenter.GetText(ctx.buildings->GetBuildingStats(building->code, building->level)));
  if (toBox) toBox->Display(toBox->presenter.GetText(ctx.buildings->GetBuildingStats(building->code, building->level + 1)));
  const RuleBuildingLevelUp* rule = ctx.rules ? ctx.rules->GetBuildingLevelUpRule(building->code, building->level + 1) : nullptr;
  if (materialList) materialList->Display(rule ? rule->recipe : std::vector<KvMaterialDAO>{});
  if (levelUpButton) levelUpButton->interactable = rule && ctx.ChestHasEnough(rule->recipe);
}

void KvuBuildingLevelUpPopup::OnClickLevelUp() {
  if (!building || !Bec::instance().CanEnter("levelUp", 0.5f, "poyo")) return;
  ctx.Wire();
  // The request goes out before the popups close, while this sheet still holds the record.
  if (ctx.buildings) ctx.buildings->ReqLevelUpBuilding(*building);
  HideAllPopups(ctx);
}

}  // namespace kv
