// The painted world scene headless with the hero's controls: the hero presenter, its actor from the
// "Factory" templates and the touch input, in the village. A recording script player stands in the
// world presenter's script slot, so monologues can be read back.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour/BehaviourScenes.h"
#include "behaviour/enemy/ai/KvEnemyAIFactory.h"
#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/hero/KvHeroPresenter.h"
#include "foundation/core/BeanRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "model/area/KvArea.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/light/LightFixture.h"
#include "presentation/world/KvIScriptPresenter.h"
#include "presentation/world/WorldPresenter.h"

namespace herotest {

class ScriptRecorder : public kv::KvIScriptPresenter {
public:
  std::vector<std::string> monologues;
  bool playing = false;
  int touches = 0;
  void Boot(kv::World&) override {}
  bool isPlaying() const override { return playing; }
  bool hasMonologue() const override { return false; }
  void ReadMonologue() override {}
  void OnTouch() override { ++touches; }
  void PlaySimpleMonolog(const std::string& text) override { monologues.push_back(text); }
  engine::Routine PlayNpcScript(kv::KvNpc&) override { co_return; }
};

// The painted world's beans and the sprite pool (the carried material's icon).
inline std::vector<kv::BeanRow> HeroBeans() {
  auto rows = lighttest::LightBeans();
  for (const kv::BeanRow& row : kv::GameBeanTable())
    if (row.name == "KvSpritePooler") rows.insert(rows.end() - 1, row);  // App stays last
  return rows;
}

class HeroSceneTest : public lighttest::LightSceneTest {
protected:
  HeroSceneTest() {
    kv::BeanContainer::Reset(HeroBeans());
    kv::RegisterBehaviourScenes();
    // The floor's enemies stand still: what they do comes from the test.
    kv::KvEnemyAIFactory::Uninstall();
  }
  void SetUp() override {
    LightSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(EnterVillage());
    presenter()->parts.scriptPresenter = &scripts;
  }
  void TearDown() override {
    if (auto* p = presenter()) p->parts.scriptPresenter = nullptr;
    LightSceneTest::TearDown();
  }

  kv::WorldPresenter* presenter() {
    engine::GameObject* go = engine::GameObject::Find("World");
    return go ? go->GetComponent<kv::WorldPresenter>() : nullptr;
  }
  kv::KvHeroPresenter* heroPresenter() {
    return presenter() ? dynamic_cast<kv::KvHeroPresenter*>(presenter()->parts.heroPresenter) : nullptr;
  }
  kv::KvHeroActor* actor() { return heroPresenter() ? heroPresenter()->actor : nullptr; }
  kv::KvHero* hero() { return world()->hero(); }
  kv::KvCamera* camera() { return presenter()->parts.mainCam; }

  // In the village with the view uncovered, the hero's agent on the mesh and its interaction back.
  bool EnterVillage() {
    const kv::KvAreaKey village = kv::KvAreaKey::village;
    if (world()->activeArea() != village) world()->ChangeArea({village, kv::KvAreaEntranceMethod::Gate});
    const bool in = runner.RunUntil(
        [&] {
          return world()->activeArea() == village && !camera()->mask->enabled() && actor() && actor()->navOn() &&
                 actor()->nav->isOnNavMesh() && hero()->interaction;
        },
        600);
    if (!in) {
      ADD_FAILURE() << "area " << world()->activeArea().code() << ", covered " << camera()->mask->enabled()
                    << ", actor " << (actor() != nullptr) << ", nav " << (actor() && actor()->navOn())
                    << ", on mesh " << (actor() && actor()->nav->isOnNavMesh()) << ", interaction "
                    << hero()->interaction;
    }
    return in;
  }

  static kv::KvUnitActionPtr Action(kv::KvUnitActionType type, int param1 = 0, bool irrevocable = false) {
    auto a = std::make_shared<kv::KvUnitAction>();
    a->type = type;
    a->param1 = param1;
    a->irrevocable = irrevocable;
    return a;
  }
  static kv::KvUnitActionPtr WalkAction(kv::KvVec to, float range) {
    auto a = Action(kv::KvUnitActionType::Walk);
    a->to = to;
    a->range = range;
    return a;
  }
  // Frames until the actor's queue has nothing running, at most limit.
  int StepUntilIdle(int limit) {
    for (int i = 1; i <= limit; ++i) {
      runner.Step(1);
      if (!actor()->currentAction) return i;
    }
    return -1;
  }

  ScriptRecorder scripts;
};

}  // namespace herotest
