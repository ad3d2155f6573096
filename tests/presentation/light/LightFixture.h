// The real world scene headless, with the light boxes added to it, and the authored light blocks
// read straight from the paint profiles the area profiles name.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/build/KvAreaGenerator.h"
#include "model/building/KvBuildingBpDAO.h"
#include "model/building/KvBuildingDAO.h"
#include "model/building/KvBuildingService.h"
#include "model/npc/KvNpcDAO.h"
#include "model/npc/KvNpcService.h"
#include "model/object/KvObjectDAO.h"
#include "model/object/KvObjectService.h"
#include "model/pet/KvPetRepository.h"
#include "model/pet/KvPetService.h"
#include "model/quest/KvQuestRepository.h"
#include "model/quest/KvQuestService.h"
#include "model/quest/KvRewardService.h"
#include "model/resource/KvResourceDAO.h"
#include "model/resource/KvResourceService.h"
#include "areagen/paint/KvPaintProfile.h"
#include "areagen/profile/KvAreaProfile.h"
#include "engine/render/Light2D.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/WorldFixture.h"

namespace lighttest {

inline const kv::KvPpLight& PaintLight(const std::string& paintPath) {
  auto profile = kv::BlockProfileLoader::Load<kv::KvPaintProfile>(paintPath);
  EXPECT_NE(profile, nullptr) << paintPath;
  static const kv::KvPpLight none;
  const kv::KvPpLight* light = profile ? profile->GetBlock<kv::KvPpLight>() : nullptr;
  EXPECT_NE(light, nullptr) << paintPath << " has no light block";
  return light ? *light : none;
}

inline float Luma(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

inline void ExpectColorNear(engine::Color actual, engine::Color expected, float tol, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, tol) << what;
  EXPECT_NEAR(actual.g, expected.g, tol) << what;
  EXPECT_NEAR(actual.b, expected.b, tol) << what;
  EXPECT_NEAR(actual.a, expected.a, tol) << what;
}

// The world's beans with the game's area generator, so areas carry the authored profiles, and the
// unit kinds it builds.
inline std::vector<kv::BeanRow> LightBeans() {
  using namespace kv;
  using enum BeanKind;
  auto rows = worldtest::WorldBeans();
  for (BeanRow& row : rows) {
    if (row.name == "KvFixedAreaGenerator") row = BeanRowOf<KvAreaGenerator>(Service);
  }
  for (BeanRow row : {BeanRowOf<KvPetService>(Service), BeanRowOf<KvBuildingService>(Service),
                      BeanRowOf<KvNpcService>(Service), BeanRowOf<KvObjectService>(Service),
                      BeanRowOf<KvQuestService>(Service), BeanRowOf<KvResourceService>(Service),
                      BeanRowOf<KvRewardService>(Service), BeanRowOf<KvPetRepository>(Repository),
                      BeanRowOf<KvBuildingRepository>(Repository), BeanRowOf<KvBuildingBpRepository>(Repository),
                      BeanRowOf<KvNpcRepository>(Repository), BeanRowOf<KvObjectRepository>(Repository),
                      BeanRowOf<KvQuestRepository>(Repository), BeanRowOf<KvResourceRepository>(Repository)})
    rows.insert(rows.end() - 1, row);  // App stays last
  return rows;
}

class LightSceneTest : public worldtest::WorldSceneTest {
protected:
  LightSceneTest() { kv::BeanContainer::Reset(LightBeans()); }
  void SetUp() override {
    engine::Lighting2D::Reset();
    ASSERT_TRUE(StartUpIntoWorld());
    // A fresh first world starts in the tutorial, which switches shadows off (on the next frame)
    // until its last lesson; the pictures here are of the lit world.
    runner.Step(2);
    auto* settings = kv::BeanContainer::GetBean<kv::SettingService>();
    if (settings && !settings->value().shadowEffect) {
      settings->value().shadowEffect = true;
      settings->Sync();
    }
  }
  void TearDown() override { engine::Lighting2D::Reset(); }

  // The tests drive boxes of their own; the scene's would answer the same settings, deaths and bells.
  void DropSceneLights() {
    auto* worlds = kv::BeanContainer::GetBean<kv::WorldService>();
    kv::KvAreaPresenter* area = worlds && worlds->presenters ? worlds->presenters->areaPresenter() : nullptr;
    if (!area) return;
    if (area->lightBox) engine::DestroyImmediate(&area->lightBox->gameObject());
    if (area->clearLightBox) engine::DestroyImmediate(&area->clearLightBox->gameObject());
    area->lightBox = nullptr;
    area->clearLightBox = nullptr;
  }

  // An area outside any world, as the preview scene makes one.
  std::unique_ptr<kv::KvArea> PreviewArea(kv::KvAreaKey key) {
    auto dao = std::make_shared<kv::KvAreaDAO>();
    dao->key = key;
    auto* areas = kv::BeanContainer::GetBean<kv::KvAreaService>();
    return std::make_unique<kv::KvArea>(dao, areas->GetAreaProfile(key));
  }
};

}  // namespace lighttest
