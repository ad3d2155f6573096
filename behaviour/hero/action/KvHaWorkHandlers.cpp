// The handlers that act on a target: the weapon attack, mining, talking, and the skills.
#include <stdexcept>

#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/hero/action/KvHaHandlers.h"
#include "behaviour/hero/attack/KvWpAttackFactory.h"
#include "behaviour/hero/skill/KvWpSkillFactory.h"
#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/npc/KvNpc.h"
#include "model/resource/KvResource.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/KvIScriptPresenter.h"

namespace kv {

namespace {

KvArea* AreaOf(KvHeroActor& actor) {
  KvISharedRes* ws = actor.hero ? actor.hero->ws() : nullptr;
  return ws ? ws->area() : nullptr;
}

// Null when any link on the way is absent; the attack and skill factories are handed that null as
// it is.
KvProjectileAgency* HeroAgency(KvHeroActor& actor) {
  WorldService* service = actor.worldService.get();
  KvUnitFactory* factory = service && service->presenters ? service->presenters->unitFactory() : nullptr;
  return factory ? factory->GetProjectileAgency(KvUnitType::Hero) : nullptr;
}

// Looks the resource up afresh by its number in the hero's current area, and treats a dead one as
// absent. Mining asks at the start and again at each hit, so no pointer to a resource is held
// across a wait.
KvResource* LiveResource(KvHeroActor* actor, const KvUnitAction& action) {
  KvArea* area = actor ? AreaOf(*actor) : nullptr;
  KvResource* resource = area ? area->GetResource(action.target.no) : nullptr;
  return resource && !resource->IsDead() ? resource : nullptr;
}

}  // namespace

engine::Routine KvHaAttackHandler::Run(KvHeroActor& actor, KvUnitActionPtr action) {
  if (!actor.hero) co_return;
  attackHandler = KvWpAttackFactory::NewAttack(*actor.hero, action, HeroAgency(actor));
  // A later attack replaces the member; this frame keeps its own.
  std::shared_ptr<KvIWpAttack> attack = attackHandler;
  if (!attack) co_return;
  co_await attack->Run(action);
}

// Events reach the most recently created attack, even if an earlier one is still running in its
// own frame.
void KvHaAttackHandler::OnAnimEvent(const std::string& key) {
  if (attackHandler) attackHandler->OnAnimEvent(key);
}

KvHaPickaxeHandler::KvHaPickaxeHandler() { BeanContainer::LazyDI(this); }

// Run only sets the pose, the facing and the duration. The damage is dealt in OnAnimEvent, which
// reads the actor and action stored here, so both are set before the first wait.
engine::Routine KvHaPickaxeHandler::Run(KvHeroActor& a, KvUnitActionPtr act) {
  actor = &a;
  action = act;
  KvHero* hero = a.hero;
  KvResource* resource = LiveResource(&a, *act);
  if (!hero || !resource) co_return;
  hero->SetState(KvUnitState::Mining);
  a.LookAt(resource->pos());
  co_await engine::WaitSeconds{a.core_ ? a.core_->GetAnimLen(KvUnitState::Mining) : 0};
  // Goes back to Idle only from Mining: if something else, such as a hurt or a death, changed the
  // state during the clip, that state is kept.
  if (a.hero && a.hero->state() == KvUnitState::Mining) a.hero->SetState(KvUnitState::Idle);
}

void KvHaPickaxeHandler::OnAnimEvent(const std::string&) {
  if (!action || !actor || !actor->hero) return;
  KvResource* resource = LiveResource(actor, *action);
  KvUnitRadar* radar = actor->unitRadar();
  if (!resource || !radar || !radar->IsInRadar(*resource)) return;
  auto player = playerService ? playerService->GetPlayer() : nullptr;
  // With no player at hand the hit counts as one from a level 1 pickaxe.
  const int level = player ? player->pickaxeLevel : 1;
  const RulePickaxe* row = ruleService ? ruleService->pickaxes.Find(level) : nullptr;
  if (!row) {
    log::error("no pickaxe rule for level ", level);
    return;
  }
  const int minPickaxe = resource->rule ? resource->rule->minPickaxe : 0;
  KvDamageSet set;
  // A pickaxe below the resource's minimum still lands its hit, but with zero damage. With
  // minPickaxe 3, a level 2 row gives 0 and a level 3 row gives its full attack value.
  set.damages.push_back({actor->hero->key(), resource->key(), row->level < minPickaxe ? 0.f : static_cast<float>(row->attack), {}});
  resource->Hit(set);
}

engine::Routine KvHaTalkHandler::Run(KvHeroActor& actor, KvUnitActionPtr action) {
  KvArea* area = AreaOf(actor);
  KvUnit* unit = area ? area->GetUnit(action->target) : nullptr;
  if (!unit || !actor.hero) co_return;
  actor.LookAt(unit->pos());
  unit->LookAt(actor.hero->pos());
  KvIScriptPresenter* scripts = actor.scriptPresenter();
  // The type test must come before the cast to KvNpc below. For any other unit the talk ends once
  // the two have turned to face each other.
  if (!scripts || unit->type() != KvUnitType::Npc) co_return;
  // Awaited, so the talk action lasts as long as the script does.
  co_await scripts->PlayNpcScript(*static_cast<KvNpc*>(unit));
}

KvHaSkillHandler::KvHaSkillHandler() { BeanContainer::LazyDI(this); }

// The skill object belongs to this routine's frame and not to a field, so overlapping casts don't
// replace each other, and it is destroyed when the frame ends. The handler doesn't override
// OnAnimEvent, so a skill gets no animation events through it.
engine::Routine KvHaSkillHandler::Run(KvHeroActor& actor, KvUnitActionPtr action) {
  if (!actor.hero || !ruleService) co_return;
  // A pointer declared outside the try block, so that the rule found can be used after it.
  const RuleSkill* rule = nullptr;
  try {
    rule = &ruleService->GetSkill(action->skill);
  } catch (const std::out_of_range&) {
    log::error("no skill rule for ", action->skill.code, " level ", action->skill.level);
    co_return;
  }
  std::unique_ptr<KvIWpAttack> skill = KvWpSkillFactory::NewSkill(*actor.hero, *rule, HeroAgency(actor));
  if (!skill) co_return;
  co_await skill->Run(action);
}

}  // namespace kv
