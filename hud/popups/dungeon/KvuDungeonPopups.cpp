/*
 * Runs the start-dungeon, wrap-up and portal popups and builds their layouts. Each Build function
 * creates the widgets, stores those that change in the popup's fields and binds the buttons to its
 * click methods. OnDisplay then relabels the fixed texts, checks its parameter where it needs one,
 * and fills the fields from the live world and the services. The click methods act on the world
 * and close the popup, except that Play leaves the closing to the area's tear-down event. Work
 * that must wait, such as fitting the height or opening the portal, runs in routines.
 */
#include "hud/popups/dungeon/KvuDungeonPopups.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/util/Bec.h"
#include "hud/popups/dungeon/DpKit.h"
#include "hud/popups/dungeon/DpMaterialGrid.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "model/history/KvHistoryService.h"
#include "model/object/KvObjectValues.h"
#include "model/player/KvPlayerDAO.h"
#include "model/rules/RuleService.h"
#include "model/world/World.h"
#include "presentation/effect/KvSpritePooler.h"
#include "ui/panel/Panels.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

using engine::Color;
using engine::Vec2;

// ---- start dungeon

std::string KvuStartDungeonPopup::RunArgument(int n, const std::string& language) {
  if (language != "en") return std::to_string(n);
  // 11th to 13th take "th" whatever their last digit.
  const int lastTwo = n % 100;
  const char* suffix = "th";
  // 112 leaves 12 and stays "112th"; 122 leaves 22, goes through the switch and becomes "122nd".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (n % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(n) + suffix;
}

namespace {

// Lifts a black screen left by an opener that faded out first; on the panel itself, so hiding the
// popup early cannot leave the screen black.
engine::Routine LiftBlack(engine::Weak<BlinkPanel> blink) {
  if (BlinkPanel* b = blink.Get()) co_await b->Fade(EaseType::easeOutQuad, 0.5f, 0);
  // Looked up again, because the panel may have gone away during the fade.
  if (BlinkPanel* b = blink.Get()) b->End();
}

}  // namespace

std::unique_ptr<PopupPanelEaser> KvuStartDungeonPopup::GetPopupEaser() { return dpop::PopEaserOverTop(this); }

void KvuStartDungeonPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  dpop::Relabel(&transform());
  const auto* key = std::any_cast<KvAreaKey>(&param);
  // OnClickPlay tests this flag, so a popup shown without an area key cannot start the area left
  // from an earlier showing.
  filled = key != nullptr;
  if (!key) {
    // A caller's mistake: say so and leave the popup unfilled rather than start a wrong run.
    log::error("Start-dungeon popup needs an area key, got ", param.has_value() ? param.type().name() : "nothing");
    if (desc) desc->setText({});
    if (icon) icon->setEnabled(false);
  } else {
    targetArea = *key;
  }
  if (World* w = dpop::LiveWorld()) {
    // Removing first keeps one handler when the popup is displayed again without a hide in
    // between.
    w->eventBus().onAreaTearDown.RemoveAll(this);
    w->eventBus().onAreaTearDown.Add(this, [this](const KvAreaKey&) { OnAreaTearDown(); });
    // Remembered as an address for OnHide to compare; it is not read through.
    bus_ = &w->eventBus();
  }
  if (BlinkPanel* blink = BlinkPanel::OfScene()) blink->StartRoutine(LiftBlack(blink->WeakSelf<BlinkPanel>()));
  if (filled) RefreshUI();
}

void KvuStartDungeonPopup::OnHide() {
  // The live world may be a different one by now. Its bus is touched only if it is the one
  // subscribed to in OnDisplay.
  if (World* w = dpop::LiveWorld(); w && bus_ == &w->eventBus()) w->eventBus().onAreaTearDown.RemoveAll(this);
  bus_ = nullptr;
}

void KvuStartDungeonPopup::RefreshUI() {
  int n = 1;
  if (auto* history = BeanContainer::GetBean<KvHistoryService>())
    if (auto record = history->GetPlayHistory(KvAreaKey(targetArea.act, 1))) n = record->play + 1;
  StringBundleService* sb = dpop::Strings();
  const std::string arg = RunArgument(n, sb ? sb->language() : "en");
  // Without strings the bare argument is shown, such as "5th", since the language then falls back
  // to English.
  if (desc) desc->setText(sb ? sb->Get("p.ds.desc", arg) : arg);
  if (icon) {
    // Pictures are asked for acts 1 to 4, so act 6 uses that of act 4 and act 0 that of act 1.
    icon->sprite = dpop::Art(("act" + std::to_string(std::clamp(targetArea.act, 1, 4))).c_str());
    icon->setEnabled(icon->sprite != nullptr);
  }
}

void KvuStartDungeonPopup::OnClickPlay() {
  if (!filled || !Bec::instance().Can()) return;
  // The popup stays until the area tears down.
  if (World* w = dpop::LiveWorld()) w->ChangeArea({targetArea, KvAreaEntranceMethod::Gate});
}

void KvuStartDungeonPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// Reached through the world's event bus after Play, and equally when the area ends for another
// reason.
void KvuStartDungeonPopup::OnAreaTearDown() {
  if (isShown()) Hide();
}

// ---- wrap-up

std::unique_ptr<PopupPanelEaser> KvuWrapUpPopup::GetPopupEaser() { return dpop::PopEaserOverTop(this); }

void KvuWrapUpPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  dpop::Relabel(&transform());
  RefreshUI();
}

void KvuWrapUpPopup::RefreshUI() {
  World* w = dpop::LiveWorld();
  KvHero* hero = w ? w->hero() : nullptr;
  // Without a world or a hero this is false, so the popup takes the cleared form with the portal
  // icon and the Stay button.
  const bool dead = hero && hero->IsDead();
  std::string text = dpop::L(dead ? "p.wu.desc.dead" : "p.wu.desc.clear");
  if (ripIcon) ripIcon->SetActive(dead);
  if (portalIcon) portalIcon->SetActive(!dead);
  if (btnStay) btnStay->SetActive(!dead);
  // This share is wording only. The lists below show what the battle book already holds and are
  // not computed from it.
  const std::string share = dead ? std::string("30%") : dpop::L("p.wu.desc.retreat.all");
  StringBundleService* sb = dpop::Strings();
  text += "\n\n";
  text += sb ? sb->Get("p.wu.desc.retreat", share) : share;
  if (descLabel) descLabel->setText(text);

  std::vector<std::shared_ptr<KvMaterialDAO>> keep, lose;
  if (KvPlayerDAO* player = w ? w->player() : nullptr; player && player->battleBook) {
    // Stacks are copied into objects of their own, so the cells do not point into the battle
    // book's lists, which may change while the popup is open.
    for (const KvMaterialDAO& m : player->battleBook->keepMats) keep.push_back(std::make_shared<KvMaterialDAO>(m));
    for (const KvMaterialDAO& m : player->battleBook->loseMats) lose.push_back(std::make_shared<KvMaterialDAO>(m));
  }
  // Called with empty lists too: that returns the cells of an earlier showing and brings up the
  // "none" label.
  if (keepList) keepList->Display(keep);
  if (loseList) loseList->Display(lose);
}

void KvuWrapUpPopup::OnClickRetreat() {
  // A second press while the first is still easing must not start a second area change.
  if (!CanHide() || !Bec::instance().Can()) return;
  if (World* w = dpop::LiveWorld()) {
    KvHero* hero = w->hero();
    // A dead hero is brought back by the world instead of travelling; a living one goes to the
    // village by waypoint.
    if (hero && hero->IsDead()) w->BringHeroBack();
    else w->ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::Waypoint});
  }
  Hide();
}

void KvuWrapUpPopup::OnClickStay() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// ---- portal

float KvuPortalPopup::HeightFor(float descHeight) { return std::max(descHeight + 240, 360.f) + 100; }

std::unique_ptr<PopupPanelEaser> KvuPortalPopup::GetPopupEaser() { return dpop::PopEaserOverTop(this); }

void KvuPortalPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  dpop::Relabel(&transform());
  // The cast matches the exact type, so a code boxed as long or as an enum is refused like a
  // missing one.
  const int* boxed = std::any_cast<int>(&param);
  if (!boxed) {
    log::error("Portal popup needs a scroll code");
    // Zero marks the popup as having no scroll, and OnClickOpen then returns at once.
    code = 0;
    return;
  }
  code = *boxed;
  Refresh();
}

void KvuPortalPopup::Refresh() {
  auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
  if (icon) {
    // The one code serves as material code for the icon, as suffix of the string keys and, in
    // OnClickOpen, as key of the object rule.
    icon->sprite = sprites ? sprites->GetMaterial(code) : nullptr;
    icon->setEnabled(icon->sprite != nullptr);
  }
  StringBundleService* sb = dpop::Strings();
  if (title) title->setText(sb ? sb->Get("mat.name." + std::to_string(code)) : std::to_string(code));
  if (desc) desc->setText(sb ? sb->Get("mat.desc." + std::to_string(code)) : std::string());
  StartRoutine(FitLater(WeakSelf<KvuPortalPopup>()));
}

engine::Routine KvuPortalPopup::FitLater(engine::Weak<KvuPortalPopup> self) {
  // After this frame's layout, so the description's wrapped height is known.
  co_await engine::WaitFrames{1};
  // The routine is static and holds a weak reference, because the popup may be gone after the
  // wait.
  if (!self || !self->desc) co_return;
  const float descHeight = self->desc->Measure(engine::RectOf(*self->desc)->sizeDelta.x).y;
  engine::RectOf(*self->desc)->sizeDelta.y = descHeight + 8;
  // A description 100 high gives max(340, 360) + 100 = 460, the height the popup is built with. At
  // 200 it gives 540, so the paper grows once the text passes 120.
  self->rt()->sizeDelta.y = HeightFor(descHeight);
}

void KvuPortalPopup::OnClickOpen() {
  if (!code) return;
  auto* rules = BeanContainer::GetBean<RuleService>();
  const RuleObject* row = rules ? rules->objets.Find(code) : nullptr;
  // Checked before anything is hidden, so a scroll without a rule leaves the popup open.
  if (!row) {
    log::error("No object rule for portal scroll ", code);
    return;
  }
  // Every open popup goes, this one among them.
  engine::Transform* layer = transform().parent();
  if (auto* registry = layer ? layer->gameObject().GetComponent<KvuPopups>() : nullptr) registry->HideAll();
  else Hide();
  // The popup's object stays alive while hidden, so the opening still runs.
  StartRoutine(OpenLater(code, row->p1));
}

// Scroll and target come in as values, so showing the popup for another scroll during the delay
// does not alter this opening.
engine::Routine KvuPortalPopup::OpenLater(int scroll, int p1) {
  co_await engine::WaitSeconds{kOpenDelay};
  // The world and area are read after the delay, so the portal opens in the area that is current
  // then, or not at all without one.
  World* w = dpop::LiveWorld();
  KvArea* area = w ? w->area() : nullptr;
  if (!area) co_return;
  KvPortalValue value;
  // The rule's p1 is the destination in numeric form, turned into an area key here.
  value.to = KvAreaKey::From(p1);
  value.closeType = KvPortalCloseType::WayPoint;
  area->OpenPortal(scroll, value);
}

void KvuPortalPopup::OnClickClose() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// ---- layouts

KvuStartDungeonPopup* BuildStartDungeonPopup(engine::Transform* layer) {
  auto* p = dpop::MakePopup<KvuStartDungeonPopup>(layer, "StartDungeonPopup", {600, 560});
  engine::Transform* paper = &p->transform();
  dpop::Title(paper, "p.ds.title", 600);
  engine::RectTransform* iconRt = kit::Box(paper, "ActIcon", {0.5f, 0.5f}, {160, 160}, {0, 110});
  p->icon = kit::ImageOn(iconRt, nullptr);
  p->icon->preserveAspect = true;
  p->desc =
      kit::Label(paper, "Desc", {0.5f, 0.5f}, {520, 130}, {0, -50}, 30, engine::TextAnchor::MiddleCenter, dpop::kInk);
  // At 220 wide and 125 to either side of the centre, the two buttons leave a gap of 30.
  dpop::PaperButton(paper, "Play", "p.ds.play", {0.5f, 0}, {220, 84}, {125, 70}, dpop::Tone::Green, [p] { p->OnClickPlay(); });
  dpop::PaperButton(paper, "Hide", "p.common.cancel", {0.5f, 0}, {220, 84}, {-125, 70}, dpop::Tone::Wood,
                    [p] { p->OnClickHide(); });
  return p;
}

KvuWrapUpPopup* BuildWrapUpPopup(engine::Transform* layer) {
  auto* p = dpop::MakePopup<KvuWrapUpPopup>(layer, "WrapUpPopup", {640, 1000});
  engine::Transform* paper = &p->transform();
  dpop::Title(paper, "p.wu.title", 640);
  engine::RectTransform* rip = kit::Box(paper, "RipIcon", {0.5f, 1}, {112, 112}, {0, -60});
  kit::ImageOn(rip, dpop::Art("grave"), Color::FromBytes(120, 120, 130))->preserveAspect = true;
  // Shares its place with the grave icon; RefreshUI switches on one of the two.
  engine::RectTransform* portal = kit::Box(paper, "PortalIcon", {0.5f, 1}, {112, 112}, {0, -60});
  kit::ImageOn(portal, dpop::Art("portal"), Color::FromBytes(120, 90, 220))->preserveAspect = true;
  p->ripIcon = &rip->gameObject();
  p->portalIcon = &portal->gameObject();
  p->descLabel =
      kit::Label(paper, "Desc", {0.5f, 0.5f}, {560, 150}, {0, 240}, 28, engine::TextAnchor::MiddleCenter, dpop::kInk);
  // The y is that of the caption and the box stands 130 lower: 140 puts the kept list at 10, and
  // -125 puts the lost list at -255.
  auto makeList = [paper](const char* name, const char* key, float y) {
    engine::Text* caption = kit::Label(paper, std::string(name) + "Caption", {0.5f, 0.5f}, {560, 40}, {0, y}, 26,
                                       engine::TextAnchor::MiddleLeft, dpop::kInk);
    // Stores the key alone; the text arrives with Relabel in OnDisplay, so it follows a change of
    // language.
    caption->gameObject().AddComponent<dpop::DpLocLabel>()->key = key;
    engine::RectTransform* box = kit::Box(paper, name, {0.5f, 0.5f}, {560, 200}, {0, y - 130});
    kit::Slice(kit::ImageOn(box, dpop::Art("inset"), Color::FromBytes(226, 208, 170)), 2);
    // The width of 540 takes the grid's default five columns, which need 5 * 104 = 520.
    engine::RectTransform* grid = kit::Box(&box->transform(), "Grid", {0.5f, 1}, {540, 0}, {0, -2});
    auto* list = grid->gameObject().AddComponent<DpMaterialGrid>();
    list->emptyLabel = kit::Label(&box->transform(), "Empty", {0.5f, 0.5f}, {520, 60}, {0, 0}, 24,
                                  engine::TextAnchor::MiddleCenter, dpop::kInk);
    list->emptyLabel->color = Color::FromBytes(130, 110, 90);
    list->emptyLabel->gameObject().AddComponent<dpop::DpLocLabel>()->key = "p.wu.none";
    return list;
  };
  p->keepList = makeList("KeepList", "p.wu.keep", 140);
  p->loseList = makeList("LoseList", "p.wu.lose", -125);
  // The object is kept so that RefreshUI can take the choice to stay away from a dead hero.
  p->btnStay = &dpop::PaperButton(paper, "Stay", "p.wu.stay", {0.5f, 0}, {240, 84}, {-135, 30}, dpop::Tone::Wood,
                                  [p] { p->OnClickStay(); })->gameObject();
  dpop::PaperButton(paper, "Retreat", "p.wu.retreat", {0.5f, 0}, {240, 84}, {135, 30}, dpop::Tone::Green,
                    [p] { p->OnClickRetreat(); });
  return p;
}

KvuPortalPopup* BuildPortalPopup(engine::Transform* layer) {
  auto* p = dpop::MakePopup<KvuPortalPopup>(layer, "PortalPopup", {600, 460});
  engine::Transform* paper = &p->transform();
  // No key here, because the title is the scroll's name and Refresh sets it.
  p->title = dpop::Title(paper, {}, 600);
  // Top-anchored rectangles stand from their top edge.
  engine::RectTransform* iconRt = kit::Box(paper, "Icon", {0.5f, 1}, {120, 120}, {0, -88});
  p->icon = kit::ImageOn(iconRt, nullptr);
  p->icon->preserveAspect = true;
  engine::RectTransform* descRt = kit::Box(paper, "Desc", {0.5f, 1}, {520, 100}, {0, -216});
  // With the pivot on the top edge, the height FitLater sets extends the text downwards and leaves
  // the gap under the icon alone.
  descRt->pivot = {0.5f, 1};
  auto* d = descRt->gameObject().AddComponent<engine::Text>();
  d->fontSize = 28;
  d->alignment = engine::TextAnchor::UpperCenter;
  d->color = dpop::kInk;
  d->raycastTarget = false;
  p->desc = d;
  dpop::CloseButton(paper, [p] { p->OnClickClose(); });
  dpop::PaperButton(paper, "Open", "p.portal.open", {0.5f, 0}, {260, 84}, {0, 28}, dpop::Tone::Green, [p] { p->OnClickOpen(); });
  return p;
}

}  // namespace kv
