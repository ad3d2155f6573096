/*
 * Borrows a building body from the unit factories, shows it half transparent and idle, and works
 * out which cells it would cover. Display sets the rule that GetFloors reads, and SetPosition
 * moves the corner that both the body and the cells are measured from. Hide gives the body back
 * but keeps the rule and position.
 */
#include "presentation/village/KvArchtectBd.h"

#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"
#include "ui/app/App.h"

namespace kv {

void KvArchtectBd::Awake() {
  if (App::ready()) BeanContainer::LazyDI(this);
}

void KvArchtectBd::Display(int code) {
  BeanContainer::LazyDI(this);
  // Returns the body of an earlier Display before core is overwritten.
  Hide();
  rule = ruleService ? ruleService->buildings.Find(code) : nullptr;
  IWorldPresenter* presenters = worldService ? worldService->presenters : nullptr;
  KvUnitFactory* units = presenters ? presenters->unitFactory() : nullptr;
  KvCoreFactory* factory = units ? units->CoreFactoryFor(KvUnitType::Building) : nullptr;
  core = factory ? factory->NewCore(code, &transform()) : nullptr;
  if (!core) return;
  const float w = rule ? static_cast<float>(rule->width) : 1, h = rule ? static_cast<float>(rule->height) : 1;
  // The component sits on the footprint's corner, so the body is shifted by half its size: (1.5,
  // 1) for 3 by 2.
  core->transform().setLocalPosition({w * 0.5f, h * 0.5f, 0});
  // A ghost: nothing collides with it or walks around it.
  core->ReadyComponents(false);
  core->ReadyAnimator();
  core->SetAnimation(KvUnitState::Idle, 0);
  core->SetColor({1, 1, 1, kGhostAlpha});
}

void KvArchtectBd::SetPosition(float x, float y) {
  pos = {x, y};
  transform().setLocalPosition({x, y, 0});
}

std::unordered_set<KvVecInt> KvArchtectBd::GetFloors() const {
  std::unordered_set<KvVecInt> cells;
  if (!rule) return cells;
  // The cast cuts toward zero, which loses nothing while callers pass whole coordinates, as the
  // selector does. At (4, 6) a 3 by 2 rule gives x 4 to 6 and y 6 to 7, six cells.
  const int x0 = static_cast<int>(pos.x), y0 = static_cast<int>(pos.y);
  for (int r = 0; r < rule->height; ++r)
    for (int c = 0; c < rule->width; ++c) cells.insert({x0 + c, y0 + r});
  return cells;
}

void KvArchtectBd::Hide() {
  if (!core) return;
  if (goPooler) goPooler->Return(core);
  // Cleared so that a second Hide does not return the same body twice.
  core = nullptr;
}

}  // namespace kv
