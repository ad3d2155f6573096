/*
 * Drives three popups and builds their object trees. The reward card stores the reward it is shown
 * with, fills its texts and icon through a table keyed by reward type, then plays a timed reveal
 * that ignores closing taps until it ends. The tile chooser lists the chest's tile stacks, refills
 * itself on material events while open, and passes the tapped stack to the area's tile work. The
 * mode popup writes its choice to the world service and closes. The build functions at the end set
 * the fields and click handlers that the methods rely on, so they must run before the first
 * display.
 */
#include "hud/popups/reward/KvuRewardPopups.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/util/Bec.h"
#include "hud/popups/dungeon/DpKit.h"
#include "hud/popups/dungeon/DpMaterialGrid.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/effect/KvSpritePooler.h"
#include "presentation/village/KvTileWork.h"
#include "presentation/world/IWorldPresenter.h"
#include "ui/panel/Panels.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

using engine::Color;
using engine::Vec2;

// ---- reward card

void KvuRewardPopup::Awake() {
  PopupBase::Awake();
  // Artifact and Material share a presenter because RefreshMaterial picks the wording from the
  // rule row's category, not from the reward type.
  presenters[KvRewardType::Artifact] = [this] { RefreshMaterial(); };
  presenters[KvRewardType::Material] = [this] { RefreshMaterial(); };
  presenters[KvRewardType::Pickaxe] = [this] { RefreshPickaxe(); };
  presenters[KvRewardType::Skill] = [this] { RefreshSkill(); };
}

// Without a black panel the card's own surface takes the taps while shown.
void KvuRewardPopup::Show() {
  PopupBase::Show();
  if (auto* raycaster = GetComponent<engine::GraphicRaycaster>()) raycaster->setEnabled(true);
}

bool KvuRewardPopup::Hide() {
  const bool hid = PopupBase::Hide();
  // The raycaster goes off only after the base class reports a real hide; if it returns false the
  // card is still up and must keep taking taps.
  if (hid)
    if (auto* raycaster = GetComponent<engine::GraphicRaycaster>()) raycaster->setEnabled(false);
  return hid;
}

// The parameter must hold exactly a KvReward. The pointer form of any_cast gives null on any other
// type instead of throwing, so a wrong parameter is logged and a default reward is shown.
void KvuRewardPopup::OnDisplay(const std::any& param) {
  if (const auto* r = std::any_cast<KvReward>(&param)) reward = *r;
  else {
    log::error("Reward popup needs a reward");
    reward = {};
  }
  RefreshUI();
  // A display that arrives during a reveal changes the contents but starts no second routine, so
  // two reveals never move the same box at once.
  if (!displayRoutine.IsRunning()) displayRoutine = StartRoutine(RewardRoutine(WeakSelf<KvuRewardPopup>()));
}

void KvuRewardPopup::RefreshUI() {
  // Clears what the last reward left behind. The presenters write only desc1, and only
  // RefreshSkill turns the outline on, so without this a material shown after a skill would keep
  // the skill's outline.
  if (desc1) desc1->setText({});
  if (desc2) desc2->setText({});
  if (iconOutline) iconOutline->setEnabled(false);
  auto it = presenters.find(reward.type);
  // A type without a presenter leaves a card with no text and no icon. OnDisplay still plays the
  // reveal, so the card can be closed in the usual way.
  if (it == presenters.end()) {
    log::error("Can not found presenter for ", EnumName(reward.type));
    if (icon) icon->setEnabled(false);
    return;
  }
  it->second();
}

namespace {
// The enabled flag follows the sprite: null switches the image off, and a later sprite switches it
// on again, which also undoes the switch-off in RefreshUI.
void SetIcon(engine::Image* image, engine::SpritePtr sprite) {
  if (!image) return;
  image->sprite = std::move(sprite);
  image->setEnabled(image->sprite != nullptr);
}
KvSpritePooler* Sprites() { return BeanContainer::GetBean<KvSpritePooler>(); }
}  // namespace

void KvuRewardPopup::RefreshMaterial() {
  auto* rules = BeanContainer::GetBean<RuleService>();
  const RuleMaterial* row = rules ? rules->materials.Find(reward.code) : nullptr;
  const std::string code = std::to_string(reward.code);
  std::string text;
  // Artifacts never show a count. For other rows, code 12 with amount 3 gives the text of
  // "mat.name.12" followed by "x3", while amount 1 gives the name alone. A missing rule service or
  // row is worded as a material.
  if (row && row->category == KvResourceCategory::Artifact) {
    text = dpop::L("artifact.name." + code);
  } else {
    text = dpop::L("mat.name." + code);
    if (reward.amount > 1) text += "x" + std::to_string(reward.amount);
  }
  if (desc1) desc1->setText(text);
  SetIcon(icon, Sprites() ? Sprites()->GetMaterial(reward.code) : nullptr);
}

void KvuRewardPopup::RefreshPickaxe() {
  if (desc1) desc1->setText(dpop::L("px.name." + std::to_string(reward.code)));
  SetIcon(icon, Sprites() ? Sprites()->GetPickaxe(reward.code) : nullptr);
}

void KvuRewardPopup::RefreshSkill() {
  if (desc1) desc1->setText(dpop::L("skill." + std::to_string(reward.code) + ".name"));
  SetIcon(icon, Sprites() ? Sprites()->GetSkill(reward.code) : nullptr);
  if (iconOutline) {
    // Must follow SetIcon, because the outline borrows the sprite just given to the icon. With no
    // icon sprite the outline stays off too.
    iconOutline->sprite = icon ? icon->sprite : nullptr;
    iconOutline->setEnabled(iconOutline->sprite != nullptr);
  }
}

// Static and holding only a weak reference, since the popup can go away while the routine is
// suspended. Every wait is therefore followed by a check of self before p, iconT or board is used
// again; a new wait needs the same check. With an icon the steps take 0.5 + 0.25 + 0.2 + 0.2 + 1 =
// 2.15 seconds.
engine::Routine KvuRewardPopup::RewardRoutine(engine::Weak<KvuRewardPopup> self) {
  if (!self) co_return;
  KvuRewardPopup* p = self.Get();
  if (p->background) p->background->color = p->bgColor1;
  // Paired with the Show at the end of the routine, which passes the same key.
  if (p->dashboard) p->dashboard->Hide(kDashboardKey, 0.1f);
  IKvuDashboard* board = p->dashboard;
  // Puts the box back at its start position, since an earlier reveal left it at the centre.
  // rewardBox has no null check and must be set before the first display.
  p->rewardBox->anchoredPosition = {0, kStartY};
  engine::Transform* iconT = p->icon ? &p->icon->transform() : nullptr;
  if (iconT) iconT->setLocalScale({1, 1, 1});
  // The effect and the texts stay hidden while the box slides in, and are switched on after the
  // first wait.
  if (p->effect) p->effect->SetActive(false);
  if (p->desc1) p->desc1->gameObject().SetActive(false);
  if (p->desc2) p->desc2->gameObject().SetActive(false);
  // The slide and the shrink are started without being awaited, so they run side by side. The wait
  // below matches their 0.5 seconds; change all three together.
  p->StartRoutine(TweenExtensions::MoveTo(p->rewardBox, EaseType::easeOutQuad, 0.5f, engine::Vec3{0, 0, 0}));
  if (iconT) p->StartRoutine(TweenExtensions::ScaleTo(iconT, EaseType::easeOutQuad, 0.5f, engine::Vec3{0.7f, 0.7f, 1}));
  co_await engine::WaitSeconds{0.5f};
  if (!self) co_return;

  if (p->background) p->background->color = p->bgColor2;
  if (p->effect) p->effect->SetActive(true);
  if (p->desc1) p->desc1->gameObject().SetActive(true);
  if (p->desc2) p->desc2->gameObject().SetActive(true);
  // The scene's white flash, run on the panel so a popup closed meanwhile cannot leave it on.
  if (BlinkPanel* blink = BlinkPanel::OfScene()) blink->StartRoutine(blink->Blink(0.25f, Color::White()));
  // As long as the flash, so the icon's pulse starts when the flash is over.
  co_await engine::WaitSeconds{0.25f};
  if (!self) co_return;
  if (iconT) {
    // The icon arrives at scale 0.7, grows to 1.25 and settles at 1. These two tweens are awaited,
    // so they run one after the other.
    engine::Routine grow = TweenExtensions::ScaleTo(iconT, EaseType::easeInQuad, 0.2f, engine::Vec3{1.25f, 1.25f, 1});
    co_await grow;
    if (!self) co_return;
    engine::Routine back = TweenExtensions::ScaleTo(iconT, EaseType::easeOutQuad, 0.2f, engine::Vec3{1, 1, 1});
    co_await back;
    if (!self) co_return;
  }
  // Holds the finished card for a second. The routine still counts as running, so taps are ignored
  // until this ends.
  co_await engine::WaitSeconds{1};
  if (!self) co_return;
  if (board) board->Show(kDashboardKey, 0.1f);
}

void KvuRewardPopup::OnClickHide() {
  // The reveal is tested first, so Bec is not asked at all for taps made while the card is
  // animating.
  if (displayRoutine.IsRunning() || !Bec::instance().Can()) return;
  Hide();
}

// ---- tile chooser

std::unique_ptr<PopupPanelEaser> KvuTilePopup::GetPopupEaser() {
  return std::make_unique<PopupPanelEaserBottomUp>(this, anchor ? anchor : rt(), dpop::TopPopupRect(this));
}

// Collects the chest stacks whose rule row has the Tile category. The result shares the stack
// objects with the chest's list; it does not copy them. Null stacks and codes without a rule row
// are dropped, and a missing service gives an empty list.
std::vector<std::shared_ptr<KvMaterialDAO>> KvuTilePopup::TileStacks() {
  std::vector<std::shared_ptr<KvMaterialDAO>> out;
  auto* materials = BeanContainer::GetBean<KvMaterialService>();
  auto* rules = BeanContainer::GetBean<RuleService>();
  if (!materials || !rules) return out;
  for (const auto& stack : materials->GetChestAll()) {
    const RuleMaterial* row = stack ? rules->materials.Find(stack->code) : nullptr;
    if (row && row->category == KvResourceCategory::Tile) out.push_back(stack);
  }
  // The comparison can dereference freely because the filter above removed null stacks. The sort
  // is not stable, so stacks with the same code may come out in either order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->code < b->code; });
  return out;
}

void KvuTilePopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  dpop::Relabel(&transform());
  world_ = dpop::LiveWorld();
  if (world_) {
    // Removing before adding keeps one subscription when the popup is displayed again without a
    // hide in between.
    world_->eventBus().onMaterialUpdate.RemoveAll(this);
    world_->eventBus().onMaterialUpdate.Add(this, [this] { OnMaterialUpdate(); });
  }
  RefreshUI();
}

void KvuTilePopup::OnHide() {
  // world_ is a plain pointer and the world may have been replaced since the display, so it is
  // compared with the live world before it is dereferenced.
  if (world_ && world_ == dpop::LiveWorld()) world_->eventBus().onMaterialUpdate.RemoveAll(this);
  world_ = nullptr;
}

void KvuTilePopup::RefreshUI() {
  const auto stacks = TileStacks();
  if (materialList) materialList->Display(stacks, [this](std::shared_ptr<KvMaterialDAO> dao) { OnClickTile(std::move(dao)); });
}

// Takes the pointer by value so the stack stays alive through the hide. The popup closes first; if
// no tile work is found, the tap ends with a log entry and nothing is laid.
void KvuTilePopup::OnClickTile(std::shared_ptr<KvMaterialDAO> dao) {
  if (!dao) return;
  Hide();
  auto* ws = BeanContainer::GetBean<WorldService>();
  KvAreaPresenter* area = ws && ws->presenters ? ws->presenters->areaPresenter() : nullptr;
  // A null tileWork and one of another type both give null here and end in the same log branch.
  auto* work = area ? dynamic_cast<KvTileWork*>(area->tileWork) : nullptr;
  if (!work) {
    log::error("No tile work to lay ", dao->code);
    return;
  }
  work->Construct(KvApTilemap::Floor, std::move(dao));
}

void KvuTilePopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// ---- game mode

std::unique_ptr<PopupPanelEaser> KvuNewGameModePopup::GetPopupEaser() { return dpop::PopEaserOverTop(this); }

void KvuNewGameModePopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  dpop::Relabel(&transform());
}

void KvuNewGameModePopup::OnClickNormal() {
  // Only the mode for the next world is stored; the current world is not touched. Closing through
  // OnClickHide leaves the earlier value in place.
  if (auto* ws = BeanContainer::GetBean<WorldService>()) ws->nextGameMode = KvGameMode::Normal;
  Hide();
}

void KvuNewGameModePopup::OnClickHard() {
  if (auto* ws = BeanContainer::GetBean<WorldService>()) ws->nextGameMode = KvGameMode::Hard;
  Hide();
}

void KvuNewGameModePopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// ---- layouts

KvuRewardPopup* BuildRewardPopup(engine::Transform* layer, IKvuDashboard* dashboard) {
  // No black panel: the card brings its own full-screen background.
  engine::GameObject* go = dpop::PaperSurface(layer, "RewardPopup", {720, 1560});
  auto* bg = go->GetComponent<engine::Image>();
  // Stretching replaces the size passed above. Dropping the sprite and using the Simple type
  // leaves a plain surface whose colour the reveal routine switches.
  engine::RectOf(*bg)->Stretch();
  bg->sprite = nullptr;
  bg->type = engine::Image::Type::Simple;
  auto* p = go->AddComponent<KvuRewardPopup>();
  p->background = bg;
  bg->color = p->bgColor1;
  p->dashboard = dashboard;
  // The button sits on the stretched root, so a tap on the background reaches OnClickHide, which
  // refuses it during the reveal.
  auto* closeAll = go->AddComponent<engine::Button>();
  closeAll->onClick.AddListener([p] { p->OnClickHide(); });

  p->rewardBox = kit::Box(&go->transform(), "RewardBox", {0.5f, 0.5f}, {480, 560}, {});
  kit::Slice(kit::ImageOn(p->rewardBox, dpop::Art("paper"), dpop::kPaper), 2);
  engine::RectTransform* fx = kit::Box(&p->rewardBox->transform(), "Effect", {0.5f, 0.5f}, {440, 440}, {0, 70});
  kit::ImageOn(fx, dpop::Art("rays"), Color{1, 0.9f, 0.5f, 0.5f})->preserveAspect = true;
  p->effect = &fx->gameObject();
  engine::RectTransform* outline =
      kit::Box(&p->rewardBox->transform(), "IconOutline", {0.5f, 0.5f}, {232, 232}, {0, 70});
  p->iconOutline = kit::ImageOn(outline, nullptr, Color::FromBytes(255, 240, 168));
  p->iconOutline->color = Color::FromBytes(255, 240, 168);
  p->iconOutline->preserveAspect = true;
  engine::RectTransform* iconRt = kit::Box(&p->rewardBox->transform(), "Icon", {0.5f, 0.5f}, {200, 200}, {0, 70});
  p->icon = kit::ImageOn(iconRt, nullptr);
  p->icon->preserveAspect = true;
  // The outline follows the icon's pulse.
  outline->transform().SetParent(&iconRt->transform(), false);
  // The outline was placed at {0, 70} in the box. Reparenting without keeping the world position
  // would apply those 70 units again relative to the icon, so the offset is reset to centre it.
  outline->anchoredPosition = {0, 0};
  outline->transform().SetSiblingIndex(0);
  p->desc1 = kit::Label(&p->rewardBox->transform(), "Desc1", {0.5f, 0.5f}, {440, 80}, {0, -130}, 34,
                        engine::TextAnchor::MiddleCenter, dpop::kInk);
  p->desc2 = kit::Label(&p->rewardBox->transform(), "Desc2", {0.5f, 0.5f}, {440, 60}, {0, -200}, 24,
                        engine::TextAnchor::MiddleCenter, dpop::kInk);
  return p;
}

KvuTilePopup* BuildTilePopup(engine::Transform* layer) {
  auto* p = dpop::MakePopup<KvuTilePopup>(layer, "TilePopup", {680, 600});
  // Replaces the default placement with one at the bottom centre, 40 units in, to suit the
  // bottom-up easer.
  engine::RectOf(*p)->SetAnchor({0.5f, 0}, {680, 600}, {0, 40});
  engine::Transform* paper = &p->transform();
  dpop::Title(paper, "p.tile.title", 680);
  dpop::CloseButton(paper, [p] { p->OnClickHide(); });
  engine::RectTransform* grid = kit::Box(paper, "Grid", {0.5f, 1}, {620, 0}, {0, -80});
  p->materialList = grid->gameObject().AddComponent<DpMaterialGrid>();
  p->materialList->columns = 5;
  p->emptyLabel =
      kit::Label(paper, "Empty", {0.5f, 0.5f}, {600, 80}, {0, 0}, 28, engine::TextAnchor::MiddleCenter, dpop::kInk);
  p->emptyLabel->gameObject().AddComponent<dpop::DpLocLabel>()->key = "p.tile.empty";
  // The label belongs to the paper, not to the grid, so the grid has to be given it explicitly.
  p->materialList->emptyLabel = p->emptyLabel;
  p->anchor = engine::RectOf(*p);
  return p;
}

KvuNewGameModePopup* BuildNewGameModePopup(engine::Transform* layer) {
  auto* p = dpop::MakePopup<KvuNewGameModePopup>(layer, "NewGameModePopup", {600, 520});
  engine::Transform* paper = &p->transform();
  dpop::Title(paper, "p.gm.title", 600);
  dpop::CloseButton(paper, [p] { p->OnClickHide(); });
  engine::Text* desc =
      kit::Label(paper, "Desc", {0.5f, 0.5f}, {520, 160}, {0, 90}, 28, engine::TextAnchor::MiddleCenter, dpop::kInk);
  desc->gameObject().AddComponent<dpop::DpLocLabel>()->key = "p.gm.desc";
  // With centred pivots the two 240-wide buttons at x -130 and 130 span -250 to -10 and 10 to 250,
  // leaving a gap of 20.
  dpop::PaperButton(paper, "Normal", "game.mode.Normal", {0.5f, 0.5f}, {240, 96}, {-130, -80}, dpop::Tone::Green,
                    [p] { p->OnClickNormal(); });
  dpop::PaperButton(paper, "Hard", "game.mode.Hard", {0.5f, 0.5f}, {240, 96}, {130, -80}, dpop::Tone::Red,
                    [p] { p->OnClickHard(); });
  return p;
}

}  // namespace kv
