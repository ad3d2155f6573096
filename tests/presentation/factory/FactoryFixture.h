// The unit factory as the "Factory" scene holds it, headless at a fixed step: the beans bodies take
// (pool, sound, world) with the application ready, the factory built under an active root, and
// pooled copies of its bodies handed out by code.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/time/TimeService.h"
#include "model/world/WorldDAO.h"
#include "model/world/WorldService.h"
#include "presentation/factory/UnitTemplates.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "support/AuthoredRules.h"
#include "ui/app/App.h"

namespace factorytest {

inline engine::AppOptions Options(int width = 320, int height = 240) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions o;
  o.fixedDelta = 1.f / 60.f;
  o.width = width;
  o.height = height;
  return o;
}

inline std::vector<kv::BeanRow> FactoryBeans() {
  using namespace kv;
  using enum BeanKind;
  return {BeanRowOf<GoPooler>(Service),     BeanRowOf<SettingService>(Service), BeanRowOf<SoundService>(Service),
          BeanRowOf<StringBundleService>(Service), BeanRowOf<TimeService>(Service), BeanRowOf<WorldService>(Service),
          BeanRowOf<WorldRepository>(Repository)};
}

class FactoryTest : public ::testing::Test {
protected:
  explicit FactoryTest(engine::AppOptions options = Options()) : runner(options) {
    kv::BeanContainer::Reset(FactoryBeans());
    auto beans = kv::BeanContainer::Initialize();
    const bool done = runner.RunUntil([&] { return beans.IsCompleted(); }, 120);
    EXPECT_TRUE(done && !beans.IsFaulted() && beans.Result());
    kv::App::setReady(true);
    factoryRoot = engine::GameObject::Create("Factory");
    stage = engine::GameObject::Create("Stage");
  }
  ~FactoryTest() override {
    engine::Templates::Clear();
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
  }

  kv::KvUnitFactory* Factory() {
    if (!units) units = kv::BuildUnitFactory(&factoryRoot->transform());
    return units;
  }
  // A woken copy of the body of that kind and code, on the stage.
  kv::KvUnitActorCore* Body(kv::KvUnitType type, int code) {
    kv::KvCoreFactory* kind = Factory()->CoreFactoryFor(type);
    if (!kind) {
      ADD_FAILURE() << "no factory for " << kv::EnumName(type);
      return nullptr;
    }
    return kind->NewCore(code, &stage->transform());
  }

  static const kv::RuleService& rules() { return *kvtest::Authored().rules; }
  template <class Index>
  static std::vector<int> Codes(const Index& index) {
    std::vector<int> out;
    for (auto& [code, row] : index.entries()) out.push_back(code);
    return out;
  }
  // Every kind with bodies and its codes: the tables' codes, and code 0 of the two ground drops.
  static std::vector<std::pair<kv::KvUnitType, std::vector<int>>> Kinds() {
    using enum kv::KvUnitType;
    return {{Hero, Codes(rules().heroStats)}, {Enemy, Codes(rules().enemies)},   {Pet, Codes(rules().pets)},
            {Npc, Codes(rules().npc)},        {Object, Codes(rules().objets)},   {Resource, Codes(rules().resources)},
            {Building, Codes(rules().buildings)}, {DropItem, {0}},               {DropMaterial, {0}}};
  }

  engine::testing::HeadlessRunner runner;
  engine::GameObject* factoryRoot = nullptr;
  engine::GameObject* stage = nullptr;
  kv::KvUnitFactory* units = nullptr;
};

}  // namespace factorytest
