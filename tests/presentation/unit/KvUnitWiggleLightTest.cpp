/*
 * Checks how a unit's own light reacts to the area light and how it flickers, by stepping a
 * headless app 1/32 s at a time and reading the light after the steps. The fixture writes two
 * paint profiles to its temporary resource folder and builds one area for each. A test boots a
 * light box from one of those areas, or makes none, and then activates a lamp. The lamp's wiggle
 * component changes the child light, which the tests read through the shared pointer lit. The
 * app's ready flag and any light box must be set up before the lamp, because activating it records
 * its base values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "areagen/block/BlockProfileLoader.h"
#include "areagen/profile/KvAreaProfile.h"
#include "engine/render/Light2D.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaService.h"
#include "presentation/light/KvAreaLightBox.h"
#include "presentation/unit/KvUnitWiggleLight.h"

namespace unittest {

using kv::KvUnitWiggleLight;

namespace {

// Areas painted by one of two test paint profiles (painter 0 lit white, painter 1 black), both with
// an exposure compensation of 0.3.
class PaintedAreas : public kv::Bean, public kv::KvIAreaGenerator {
public:
  // An empty result is enough, since the fixture constructs its areas directly from a DAO and a
  // profile.
  kv::KvAreaBuildResult Build(const kv::KvAreaKey&, int) override { return {}; }
  kv::BpGrid BuildStaticRoomMap(const kv::KvIAreaProfile&, int) override { return {}; }
  // Gives the same two painters for any key. Their order matters because painterIndex selects by
  // position, and their names must match the files that WritePaint creates.
  std::shared_ptr<const kv::KvIAreaProfile> LoadAreaProfile(const kv::KvAreaKey&) override {
    return std::shared_ptr<const kv::KvAreaProfile>(kv::BlockProfileLoader::LoadFromText<kv::KvAreaProfile>(
        R"({"blocks": [{"class": "KvApPainters", "profiles": [{"profile": "Test/Paint/White", "score": 1},
                                                             {"profile": "Test/Paint/Black", "score": 1}]}]})",
        "Test/Area"));
  }
  std::shared_ptr<const kv::KvIRoomProfile> LoadRoomProfile(const std::string&) override { return nullptr; }
  std::unique_ptr<kv::KvIAreaPulsar> MakePulsar(const kv::KvBpResource&, kv::KvAreaPulsarValue&) override {
    return nullptr;
  }
};

// This list replaces the fixture's default beans, so it has to start from UnitBeans to keep the
// pooler, settings and sound.
std::vector<kv::BeanRow> LightBeans() {
  using namespace kv;
  auto rows = UnitBeans();
  rows.push_back(BeanRowOf<KvAreaService>(BeanKind::Service));
  rows.push_back(BeanRowOf<PaintedAreas>(BeanKind::Service));
  return rows;
}

// The day argument is spliced in unquoted, so it must itself be valid JSON. The temporary stream
// closes at the end of the statement, so the file is complete on return.
void WritePaint(const std::filesystem::path& root, const std::string& name, const std::string& day) {
  std::filesystem::create_directories(root / "Test" / "Paint");
  std::ofstream(root / "Test" / "Paint" / (name + ".json"))
      << R"({"blocks": [{"class": "KvPpLight", "lightDay": )" << day << R"(, "exposureCompensation": 0.3}]})";
}

constexpr float kBase = 0.5f;
// Must equal the 0.3 written by WritePaint; the first test asserts that the two agree.
constexpr float kCompensation = 0.3f;

}  // namespace

class WiggleLightTest : public UnitTest {
protected:
  WiggleLightTest() : UnitTest(LightBeans()) {
    WritePaint(resourceRoot, "White", R"({"r": 1, "g": 1, "b": 1, "a": 1})");
    WritePaint(resourceRoot, "Black", R"({"r": 0, "g": 0, "b": 0, "a": 1})");
    // Every test reuses the same profile names in a new folder, so a cached profile would hide the
    // files just written.
    kv::BlockProfileLoader::ClearCache();
    for (int i = 0; i < 2; ++i) {
      auto dao = std::make_shared<kv::KvAreaDAO>();
      dao->key = kv::KvAreaKey(1, 1);
      dao->painterIndex = i;
      areas.push_back(std::make_unique<kv::KvArea>(dao, areaService()->GetAreaProfile(dao->key)));
    }
  }
  ~WiggleLightTest() override {
    kv::BlockProfileLoader::ClearCache();
    engine::Lighting2D::Reset();
  }

  kv::KvAreaService* areaService() { return kv::BeanContainer::GetBean<kv::KvAreaService>(); }

  kv::KvAreaLightBox* MakeBox(int painter) {
    auto* box = GameObject::Create("LightBox")->AddComponent<kv::KvAreaLightBox>();
    box->Boot(*areas[static_cast<size_t>(painter)]);
    return box;
  }

  // A unit template's light: the wiggle on the root, the light on a child, built inactive.
  KvUnitWiggleLight* MakeLamp(bool wiggles) {
    GameObject* root = GameObject::Create("Lamp");
    // Stays inactive until the flags, child and light values are set, because activation takes the
    // light's current values as its base.
    root->SetActive(false);
    auto* wiggle = root->AddComponent<KvUnitWiggleLight>();
    wiggle->sizeWiggle = wiggle->positionWiggle = wiggles;
    GameObject* light = GameObject::Create("Light", &root->transform());
    light->transform().setLocalPosition({0.5f, 1, 0});
    // Each call redirects lit to the newest lamp, so a test with two lamps reads the second one
    // from then on.
    lit = light->AddComponent<engine::Light2D>();
    // The alpha channel carries the intensity.
    lit->color = {1, 0.8f, 0.6f, kBase};
    lit->size = 2;
    root->SetActive(true);
    return wiggle;
  }

  std::vector<std::unique_ptr<kv::KvArea>> areas;
  engine::Light2D* lit = nullptr;
};

TEST_F(WiggleLightTest, TheUnitLightIsStrongerTheDarkerTheAreaLight) {
  struct Row {
    int painter;
    float intensity;
    const char* what;
  };
  // With base 0.5 and compensation 0.3, white gives 0.2 x 0.8 = 0.16 and black gives the full 0.8.
  const Row rows[] = {{0, 0.2f * (kBase + kCompensation), "white area light"},
                      {1, kBase + kCompensation, "black area light"}};
  for (const Row& row : rows) {
    kv::KvAreaLightBox* box = MakeBox(row.painter);
    ASSERT_EQ(kv::KvAreaLightBox::instance(), box);
    ASSERT_FLOAT_EQ(box->exposureCompensation(), kCompensation) << "the test paint profile is read";
    KvUnitWiggleLight* lamp = MakeLamp(false);
    EXPECT_EQ(lamp->baseIntensity, kBase);
    runner.Step();
    EXPECT_NEAR(lit->color.a, row.intensity, 1e-6f) << row.what << ": at once, one frame after enabling";
    EXPECT_EQ(lit->color.r, 1.f);
    EXPECT_EQ(lit->color.g, 0.8f);
    EXPECT_EQ(lit->color.b, 0.6f);
    // Lamp and box go at once, so the next row starts with its own box as the instance.
    engine::DestroyImmediate(&lamp->gameObject());
    engine::DestroyImmediate(&box->gameObject());
  }
}

TEST_F(WiggleLightTest, AChangeOfTheAreaLightIsNoticedWithinHalfASecondAndReachedInAFifthMore) {
  kv::KvAreaLightBox* box = MakeBox(0);
  MakeLamp(false);
  runner.Step(4);
  const float dim = 0.2f * (kBase + kCompensation), full = kBase + kCompensation;
  ASSERT_NEAR(lit->color.a, dim, 1e-6f);
  // Changes at several phases of the half-second check.
  for (int offset : {0, 5, 11}) {
    runner.Step(offset);
    // 0.5 lies between the settled values 0.16 and 0.8, so each pass switches to the other area.
    const bool toBlack = lit->color.a < 0.5f;
    box->Boot(*areas[toBlack ? 1 : 0]);
    const float from = lit->color.a, to = toBlack ? full : dim;
    const int noticed = FramesUntil([&] { return lit->color.a != from; }, 40);
    ASSERT_GT(noticed, 0);
    // At 1/32 s a frame this allows at most 17 frames.
    EXPECT_LE(noticed * kDt, 0.5f + kDt) << "offset " << offset;
    // Counts from the frame after the change was noticed.
    const int reached = FramesUntil([&] { return std::fabs(lit->color.a - to) < 1e-6f; }, 40);
    ASSERT_GE(reached, 0);
    // easeOutQuad over 0.2 s from the frame it was noticed.
    EXPECT_LE((reached - 1) * kDt, 0.2f) << "offset " << offset;
    // Together the two bounds accept only 6 or 7 frames: 5 would be too quick and 8 too slow.
    EXPECT_GE((reached + 1) * kDt, 0.2f) << "offset " << offset << ": eased, not at once";
  }
}

TEST_F(WiggleLightTest, WithoutAnAreaLightTheUnitLightKeepsItsIntensity) {
  KvUnitWiggleLight* lamp = MakeLamp(false);
  // 40 frames are 1.25 s, long enough to span two half-second checks.
  runner.Step(40);
  EXPECT_EQ(lit->color.a, kBase);
  EXPECT_FALSE(lamp->colorRoutine.IsRunning());
}

TEST_F(WiggleLightTest, TheLightFlickersAroundItsTemplateSizeAndPositionOnlyWhenAsked) {
  KvUnitWiggleLight* lamp = MakeLamp(true);
  float minSize = 99, maxSize = 0, maxOffset = 0;
  int moves = 0;
  Vec3 last = lit->transform().localPosition();
  for (int i = 0; i < 96; ++i) {
    runner.Step();
    minSize = std::min(minSize, lit->size);
    maxSize = std::max(maxSize, lit->size);
    const Vec3 p = lit->transform().localPosition();
    const float dx = p.x - 0.5f, dy = p.y - 1;
    maxOffset = std::max(maxOffset, std::sqrt(dx * dx + dy * dy));
    EXPECT_EQ(p.z, 0.f);
    // Counts frames in which the light moved, so a light that jumps once and then rests would
    // fail.
    if (p.x != last.x || p.y != last.y) ++moves;
    last = p;
  }
  EXPECT_GE(minSize, 2.f - 1e-5f);
  EXPECT_LE(maxSize, 2.2f + 1e-5f);
  EXPECT_GT(maxSize, 2.15f) << "grows towards 1.1 x its size within 3 s";
  EXPECT_LE(maxOffset, 0.1f + 1e-5f);
  EXPECT_GT(moves, 40);
  EXPECT_EQ(lamp->baseSize, 2.f);

  // Parked and reused: it starts again around the template values.
  lamp->gameObject().SetActive(false);
  // Spoils the size while parked; if reactivation took 5 as the new base, the 2.2 limit below
  // would fail.
  lit->size = 5;
  lamp->gameObject().SetActive(true);
  runner.Step(96);
  EXPECT_LE(lit->size, 2.2f + 1e-5f);

  KvUnitWiggleLight* still = MakeLamp(false);
  runner.Step(30);
  EXPECT_EQ(lit->size, 2.f);
  EXPECT_EQ(lit->transform().localPosition(), (Vec3{0.5f, 1, 0}));
  EXPECT_EQ(still->basePos, (Vec3{0.5f, 1, 0}));
}

TEST_F(WiggleLightTest, BeforeTheAppIsReadyTheLightIsLeftAlone) {
  // Must come before MakeLamp, which activates the component. Even with a white box and wiggling
  // requested, intensity stays 0.5 instead of 0.16.
  kv::App::setReady(false);
  MakeBox(0);
  KvUnitWiggleLight* lamp = MakeLamp(true);
  runner.Step(20);
  EXPECT_EQ(lamp->lit, nullptr);
  EXPECT_EQ(lit->color.a, kBase);
  EXPECT_EQ(lit->size, 2.f);
}

}  // namespace unittest
