/*
 * Runs the choice of a new skill, from the list of candidates to equipping one. The list pauses
 * the world while shown, fills itself with pooled entries for the hero's newSkills and, on a
 * click, looks up the rule row for the level on offer. It opens the stat popup with that row
 * through the popup registry and stays open beneath it. Equip passes the skill code to the hero
 * service, and the list closes when the world's onSkillEquip event arrives. Hiding the list lets
 * the world play again. The builders at the end create both popups and the entry template.
 */
#include "hud/popups/skill/KvuSkillPopups.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/sound/SoundService.h"
#include "foundation/util/Bec.h"
#include "hud/HudScene.h"
#include "hud/dashboard/KvuCommonStatBox.h"
#include "hud/popups/dungeon/DpKit.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "model/hero/KvHero.h"
#include "model/hero/KvHeroDAO.h"
#include "model/hero/KvHeroService.h"
#include "model/rules/RuleService.h"
#include "model/world/World.h"
#include "presentation/effect/KvSpritePooler.h"
#include "ui/widgets/TextFitters.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

using engine::Color;

// ---- candidate entry

void KvuSkillMenuItem::Display(int c, std::function<void(int)> click) {
  // Entries come from a pool and may still carry another skill, so each call has to set code,
  // callback, name and icon anew.
  code = c;
  onClick = std::move(click);
  if (menuName) menuName->setText(dpop::L("skill." + std::to_string(code) + ".name"));
  if (icon) {
    auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
    icon->sprite = sprites ? sprites->GetSkill(code) : nullptr;
    // Set in both directions: an entry without a sprite hides its icon, and a reused one that has
    // a sprite again gets it back.
    icon->setEnabled(icon->sprite != nullptr);
  }
}

void KvuSkillMenuItem::SetPos(float x, float y) { rt()->anchoredPosition = {x, y}; }

void KvuSkillMenuItem::OnClickItem() {
  if (!Bec::instance().Can()) return;
  if (onClick) onClick(code);
}

// ---- candidate list

std::unique_ptr<PopupPanelEaser> KvuNewSkillPopup::GetPopupEaser() { return dpop::PopEaserOverTop(this); }

void KvuNewSkillPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  dpop::Relabel(&transform());
  world_ = dpop::LiveWorld();
  if (world_) {
    world_->SetState(WorldState::Pause);
    // Removing first keeps a single subscription even if the popup is displayed twice without
    // being hidden in between.
    world_->eventBus().onSkillEquip.RemoveAll(this);
    world_->eventBus().onSkillEquip.Add(this, [this](const KvSkillKey&) { OnSkillEquip(); });
  }
  Refresh();
}

void KvuNewSkillPopup::OnHide() {
  // Only the world this popup paused; a world replaced meanwhile is left alone.
  if (world_ && world_ == dpop::LiveWorld()) {
    // The stored pointer is compared with the live world before it is used, since the world behind
    // it may be gone. The listener is removed because it captures this popup.
    world_->eventBus().onSkillEquip.RemoveAll(this);
    world_->SetState(WorldState::Play);
  }
  // Makes a second OnHide do nothing.
  world_ = nullptr;
}

// A skill the hero lacks is offered at level 1, one attached at level 3 at level 4. There is no
// upper limit here; a level without a rule row is caught in OnClickItem.
int KvuNewSkillPopup::OfferedLevel(const std::map<int, KvSkillKey>& attached, int code) {
  auto it = attached.find(code);
  return it == attached.end() ? 1 : it->second.level + 1;
}

void KvuNewSkillPopup::Refresh() {
  BeanContainer::LazyDI(this);
  // Entries go back to the pool before the list is cleared, as items is the record of what was
  // borrowed. Hiding does not return them, so they stay until the next Refresh.
  if (goPooler)
    for (KvuSkillMenuItem* item : items) goPooler->Return(item);
  items.clear();
  auto* heroes = BeanContainer::GetBean<KvHeroService>();
  // Comes before newSkills is read, so that the loop sees the candidates it prepares.
  if (heroes) heroes->ReadyNewSkill();
  auto hero = heroes ? heroes->GetHero(KvHeroService::kHeroNo) : nullptr;
  float y = 0;
  if (hero && goPooler && content)
    for (int code : hero->newSkills) {
      auto* item = goPooler->Get<KvuSkillMenuItem>(KvuSkillMenuItem::kTemplate, &content->gameObject());
      if (!item) break;
      item->Display(code, [this](int c) { OnClickItem(c); });
      // The first entry sits at 0 and each further one kSpacing lower, counted from the top of the
      // content.
      item->SetPos(0, y);
      items.push_back(item);
      y -= kSpacing;
    }
  // Also shown when there is no hero service, hero or pool, since the list is empty then too.
  if (emptyLabel) emptyLabel->gameObject().SetActive(items.empty());
}

void KvuNewSkillPopup::OnClickItem(int code) {
  auto* heroes = BeanContainer::GetBean<KvHeroService>();
  auto* rules = BeanContainer::GetBean<RuleService>();
  auto hero = heroes ? heroes->GetHero(KvHeroService::kHeroNo) : nullptr;
  if (!hero || !rules) return;
  const int level = OfferedLevel(hero->attachedSkills, code);
  try {
    // GetSkill throws when the table has no such row, for example when the hero already holds the
    // last level. The click is then logged and the list stays open.
    const RuleSkill& row = rules->GetSkill(code, level);
    // Through the registry, so the dashboard key and the opening order stay right; the list stays.
    engine::Transform* layer = transform().parent();
    // The registry sits on the object of the layer that holds this popup. The row is copied into
    // the any, so the stat popup does not refer back to the rule table.
    if (auto* registry = layer ? layer->gameObject().GetComponent<KvuPopups>() : nullptr)
      registry->OpenPopup(KvuPopupType::SkillStat, std::any(row));
  } catch (const std::out_of_range&) {
    log::error("No skill row for ", code, " level ", level);
  }
}

void KvuNewSkillPopup::OnSkillEquip() {
  if (isShown()) Hide();
}

void KvuNewSkillPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// ---- stat popup

std::unique_ptr<PopupPanelEaser> KvuSkillStatPopup::GetPopupEaser() { return dpop::PopEaserOverTop(this); }

void KvuSkillStatPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  dpop::Relabel(&transform());
  // Accepts a row by value or by pointer. any_cast matches the exact type, so a pointer to a
  // non-const RuleSkill would not be recognized. A null pointer ends in the error branch.
  if (const auto* row = std::any_cast<RuleSkill>(&param)) skill = *row;
  else if (const auto* ptr = std::any_cast<const RuleSkill*>(&param); ptr && *ptr) skill = **ptr;
  else {
    log::error("Skill stat popup needs a skill row");
    // Drops the skill of an earlier display, so that Equip cannot act on it.
    skill.reset();
  }
  Refresh();
}

void KvuSkillStatPopup::Refresh() {
  if (!skill) return;
  BeanContainer::LazyDI(&presenter);
  if (title) title->setText(presenter.GetSkillName(skill->code, skill->level));
  if (skillIcon) {
    auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
    skillIcon->sprite = sprites ? sprites->GetSkill(skill->code) : nullptr;
    skillIcon->setEnabled(skillIcon->sprite != nullptr);
  }
  if (!statBox) return;
  statBox->Display(presenter.GetStatText(skill->code, skill->level, true));
  // The cells report their laid-out size; a wrapped line may draw taller, so the column is restacked
  // by what each text needs at its width.
  float h = 0;
  // Each cell is placed at the height used so far, then adds the larger of its own height and its
  // text's need. With two cells of height 30 whose texts measure 20 and 56, the needs are 24 and
  // 60, the cells add 30 and 60, and h becomes 90.
  for (KvuCommonStatCell* cell : statBox->cells) {
    engine::Text* t = cell->textLabel ? cell->textLabel->target : nullptr;
    const float need = t ? t->Measure(cell->rt()->size().x).y + 4 : 0;
    cell->SetPos(-h - kStatPadding);
    h += std::max(cell->GetHeight(), need);
  }
  // Room above and below the text inside its dark inset.
  h += 2 * kStatPadding;
  statBox->rt()->SetSize({statBox->rt()->size().x, h});
  // The extra 100 is the icon area above the stat box. The paper adds 140 more: 50 above the body
  // and 90 below it for the Equip button.
  if (body) body->sizeDelta = {body->sizeDelta.x, h + 100};
  rt()->sizeDelta = {rt()->sizeDelta.x, h + 240};
}

void KvuSkillStatPopup::OnClickEquip() {
  // Both checks come before any effect, so a popup that may not hide yet neither plays the sound
  // nor equips.
  if (!skill || !CanHide()) return;
  if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayFx("water", false, 0.5f, true);
  // Passes the code alone; the level shown in the popup plays no part in this call.
  if (auto* heroes = BeanContainer::GetBean<KvHeroService>()) heroes->EquipSkill(skill->code);
  Hide();
}

void KvuSkillStatPopup::OnClickClose() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// ---- layouts

namespace {
engine::GameObject* MakeSkillItem(engine::Transform* parent) {
  engine::RectTransform* rt = kit::Box(parent, "SkillItem", {0.5f, 1}, {500, 108}, {});
  // With the pivot on the top edge, the y given to SetPos is the entry's upper edge.
  rt->pivot = {0.5f, 1};
  auto* face = kit::Slice(kit::ImageOn(rt, dpop::Art("button_wood"), Color::FromBytes(156, 107, 63)), 2);
  face->raycastTarget = true;
  engine::RectTransform* iconRt = kit::Box(&rt->transform(), "Icon", {0, 0.5f}, {80, 80}, {56, 0});
  engine::Image* icon = kit::ImageOn(iconRt, nullptr);
  icon->preserveAspect = true;
  engine::Text* name = kit::Label(&rt->transform(), "Name", {0.5f, 0.5f}, {360, 90}, {50, 2}, 30,
                                  engine::TextAnchor::MiddleLeft, dpop::kLight);
  auto* item = rt->gameObject().AddComponent<KvuSkillMenuItem>();
  item->menuName = name;
  item->icon = icon;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([item] { item->OnClickItem(); });
  // Handed over inactive, so an entry is not seen before it has been filled.
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}
}  // namespace

void RegisterSkillItemTemplate() {
  // The check allows repeated calls. Refresh asks the pool for entries under this same key.
  if (!engine::Templates::Has(KvuSkillMenuItem::kTemplate))
    engine::Templates::Register(KvuSkillMenuItem::kTemplate, MakeSkillItem);
}

KvuNewSkillPopup* BuildNewSkillPopup(engine::Transform* layer) {
  auto* p = dpop::MakePopup<KvuNewSkillPopup>(layer, "NewSkillPopup", {580, 620});
  engine::Transform* paper = &p->transform();
  dpop::Title(paper, "p.ns.title", 580);
  dpop::CloseButton(paper, [p] { p->OnClickHide(); });
  engine::RectTransform* hint = kit::Box(paper, "Hint", {0.5f, 1}, {520, 50}, {0, -70});
  auto* hintText = hint->gameObject().AddComponent<engine::Text>();
  hintText->fontSize = 24;
  hintText->alignment = engine::TextAnchor::MiddleCenter;
  hintText->color = dpop::kInk;
  hintText->raycastTarget = false;
  // Holds a string key instead of a text; OnDisplay calls Relabel each time, so the wording is
  // looked up on every opening.
  hint->gameObject().AddComponent<dpop::DpLocLabel>()->key = "p.ns.hint";
  p->content = kit::Box(paper, "Content", {0.5f, 1}, {500, 400}, {0, -120});
  p->content->pivot = {0.5f, 1};
  p->emptyLabel =
      kit::Label(paper, "Empty", {0.5f, 0.5f}, {500, 80}, {0, 0}, 28, engine::TextAnchor::MiddleCenter, dpop::kInk);
  p->emptyLabel->gameObject().AddComponent<dpop::DpLocLabel>()->key = "p.ns.empty";
  return p;
}

KvuSkillStatPopup* BuildSkillStatPopup(engine::Transform* layer) {
  auto* p = dpop::MakePopup<KvuSkillStatPopup>(layer, "SkillStatPopup", {600, 600});
  engine::Transform* paper = &p->transform();
  // Needs no key, because Refresh writes the skill's name and level into it.
  p->title = dpop::Title(paper, {}, 600);
  dpop::CloseButton(paper, [p] { p->OnClickClose(); });
  // Top-anchored from here down, so the paper grows with the stat text.
  p->body = kit::Box(paper, "Body", {0.5f, 1}, {540, 200}, {0, -50});
  p->body->pivot = {0.5f, 1};
  engine::RectTransform* iconRt = kit::Box(&p->body->transform(), "SkillIcon", {0.5f, 1}, {88, 88}, {0, -4});
  iconRt->pivot = {0.5f, 1};
  p->skillIcon = kit::ImageOn(iconRt, nullptr);
  p->skillIcon->preserveAspect = true;
  engine::RectTransform* inset = engine::RectTransform::Create("Inset", &p->body->transform());
  inset->anchorMin = {0, 0};
  inset->anchorMax = {1, 1};
  // Stretched over the body but 100 shorter and moved down by 50, so the top 100 stays free for
  // the icon and the lower edges meet. It follows the body when Refresh resizes it.
  inset->sizeDelta = {0, -100};
  inset->anchoredPosition = {0, -50};
  kit::Slice(kit::ImageOn(inset, dpop::Art("inset_dark"), Color::FromBytes(38, 32, 51)), 2);
  // Starts with height 0 at the inset's upper edge, 100 below the body's top; Refresh gives it its
  // real height.
  engine::RectTransform* boxRt = kit::Box(&p->body->transform(), "StatBox", {0, 1}, {500, 0}, {20, -100});
  boxRt->pivot = {0, 1};
  p->statBox = boxRt->gameObject().AddComponent<KvuCommonStatBox>();
  p->statBox->cellTemplate = hud::kStatCell;
  dpop::PaperButton(paper, "Equip", "p.ss.equip", {0.5f, 0}, {260, 76}, {0, 8}, dpop::Tone::Green, [p] { p->OnClickEquip(); });
  return p;
}

}  // namespace kv
