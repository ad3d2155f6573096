// The art of every unit body, read as the game reads it: every code of the rule tables has a sheet
// whose clip set holds the clips its kind plays, with the animation events its behaviour waits for;
// every event names a receiver of the animation relay and every sound key a sound; the enemy atlas
// shows each enemy as its own body idles.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/json/JsonRecord.h"
#include "presentation/factory/UnitLooks.h"
#include "support/AuthoredRules.h"
#include "support/LogCapture.h"

namespace {

using kv::KvUnitType;

class BodyArtTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(runner.ok());
    ASSERT_TRUE(kvtest::Authored().loaded);
  }
  static const kv::RuleService& rules() { return *kvtest::Authored().rules; }

  template <class Index>
  static std::vector<int> Codes(const Index& index) {
    std::vector<int> out;
    for (auto& [code, row] : index.entries()) out.push_back(code);
    return out;
  }
  // Every kind with bodies of its own and the codes of its table.
  static std::vector<std::pair<KvUnitType, std::vector<int>>> Kinds() {
    return {{KvUnitType::Hero, Codes(rules().heroStats)},   {KvUnitType::Enemy, Codes(rules().enemies)},
            {KvUnitType::Pet, Codes(rules().pets)},         {KvUnitType::Npc, Codes(rules().npc)},
            {KvUnitType::Object, Codes(rules().objets)},    {KvUnitType::Resource, Codes(rules().resources)},
            {KvUnitType::Building, Codes(rules().buildings)}};
  }
  static engine::ClipPtr Clip(KvUnitType type, int code, const std::string& name) {
    auto set = kv::BodyClipSet(kv::BodySheet(type, code));
    return set->HasOverride(name) ? (*set)[name] : nullptr;
  }
  // The keys of a clip's OnAnimEvent events, in time order.
  static std::vector<std::string> Keys(const engine::ClipPtr& clip) {
    std::vector<std::string> out;
    if (clip)
      for (const auto& e : clip->events)
        if (e.functionName == "OnAnimEvent") out.push_back(e.stringParameter);
    return out;
  }
  static std::string Name(KvUnitType type, int code) { return kv::EnumName(type) + " " + std::to_string(code); }

  engine::testing::HeadlessRunner runner;
};

TEST_F(BodyArtTest, EveryCodeOfEveryTableHasASheetWithTheClipsOfItsKind) {
  const std::map<KvUnitType, std::vector<std::string>> needs = {
      {KvUnitType::Hero, {"Idle", "Walk", "Attack1", "Mining", "Hurt", "Death", "Jump", "Doing", "CarryIdle"}},
      {KvUnitType::Enemy, {"Birth", "Idle", "Walk", "Hurt", "Death", "Attack1"}},
      {KvUnitType::Pet, {"Idle", "Walk", "Attack1", "Death"}},
      {KvUnitType::Npc, {"Idle", "Walk", "Jump", "Death"}},
      {KvUnitType::Object, {"Idle", "Death"}},
      {KvUnitType::Resource, {"Idle", "Hurt", "Death"}},
      {KvUnitType::Building, {"Idle"}},
  };
  kvtest::LogCapture errors;
  for (const auto& [type, codes] : Kinds()) {
    EXPECT_FALSE(codes.empty()) << kv::EnumName(type);
    for (int code : codes) {
      const std::string sheet = kv::BodySheet(type, code);
      EXPECT_NE(engine::SpriteSheet::Load(sheet), nullptr) << Name(type, code) << ": " << sheet;
      for (const std::string& clip : needs.at(type)) {
        engine::ClipPtr c = Clip(type, code, clip);
        EXPECT_NE(c, nullptr) << Name(type, code) << " has no " << clip;
        if (c) {
          EXPECT_GT(c->length(), 0) << Name(type, code) << " " << clip;
        }
      }
    }
  }
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

// The events a behaviour waits for, by clip.
TEST_F(BodyArtTest, ClipsCarryTheEventsTheirActionsWaitFor) {
  struct Case {
    KvUnitType type;
    std::vector<int> codes;
    std::string clip;
    std::vector<std::string> keys;  // in order; later events may follow
  };
  using enum KvUnitType;
  const std::vector<int> plainShooters = {110, 205, 230, 305, 625, 835, 840};
  const std::vector<int> otherShooters = {115, 330, 410, 498, 705, 905, 915};
  const std::vector<int> melee = {100, 105, 120, 130, 200, 215, 300, 310, 335, 340, 400, 420, 500,
                                  515, 600, 605, 720, 725, 735, 745, 805, 830, 895};
  const std::vector<int> summoners = {220, 315, 405, 430, 740, 810, 894};
  const Case cases[] = {
      {Enemy, plainShooters, "Attack1", {"fire"}},
      {Enemy, otherShooters, "Attack1", {"fire"}},
      {Enemy, melee, "Attack1", {"fire"}},
      {Enemy, summoners, "Attack1", {"fire"}},
      // Aimed shots show the guide for half a second before they fire.
      {Enemy, {505, 700}, "Attack1", {"guide", "fire"}},
      {Enemy, {698, 899}, "Attack1", {"fire"}},
      {Enemy, {698}, "Attack2", {"fire"}},
      {Enemy, {698}, "Attack3", {"fire"}},
      {Enemy, {698}, "Attack4", {"fire"}},
      {Hero, {1}, "Attack1", {"fire"}},
      {Hero, {1}, "Mining", {"hit", "hit"}},
      {Pet, {1, 2, 3, 4, 5}, "Attack1", {"hit"}},
      {Object, {701}, "Attack1", {"fire"}},
  };
  for (const Case& c : cases)
    for (int code : c.codes) {
      std::vector<std::string> keys = Keys(Clip(c.type, code, c.clip));
      keys.resize(std::min(keys.size(), c.keys.size()));
      EXPECT_EQ(keys, c.keys) << Name(c.type, code) << " " << c.clip;
    }
  // Aimed shots wait for the guide line (0.5 s) before their shot.
  for (int code : {505, 700}) {
    engine::ClipPtr attack = Clip(Enemy, code, "Attack1");
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_GE(attack->events[1].time - attack->events[0].time, 0.5f - 1e-4f) << code;
  }
}

TEST_F(BodyArtTest, EnemySkillsSpecialMovesAndDeathsHaveTheirClips) {
  // Skills whose shot or summon waits for "fire" (12 waits for "jump" and "down", 37 for "fire1".."fire4";
  // 501 and 502 wait for none).
  const std::set<int> fireSkills = {11, 13, 21, 22, 26, 27, 31, 32, 33, 36, 41, 42, 43, 44};
  const std::map<int, std::vector<std::string>> specials = {
      {510, {"Sp1"}},         {635, {"Sp1", "Sp2", "Sp3"}}, {891, {"Sp1", "Sp2"}}, {330, {"Sp1", "Sp2"}},
      {705, {"Sp1", "Sp2"}},  {915, {"Sp1", "Sp2"}},        {498, {"Sp1", "Sp2"}}, {899, {"Sp1", "Sp2"}},
      {815, {"Sp1", "Sp2"}},
  };
  for (const kv::RuleEnemy& row : rules().enemies) {
    const std::string who = Name(KvUnitType::Enemy, row.code);
    const int slots[] = {row.s1, row.s2, row.s3, row.s4};
    for (int i = 0; i < 4; ++i) {
      if (slots[i] == 0) continue;
      const std::string clip = "Skill" + std::to_string(i + 1);
      engine::ClipPtr c = Clip(KvUnitType::Enemy, row.code, clip);
      EXPECT_NE(c, nullptr) << who << " has no " << clip << " for skill " << slots[i];
      if (fireSkills.count(slots[i])) {
        std::vector<std::string> keys = Keys(c);
        EXPECT_NE(std::find(keys.begin(), keys.end(), "fire"), keys.end()) << who << " " << clip;
      }
    }
    if (auto it = specials.find(row.code); it != specials.end()) {
      for (const std::string& clip : it->second)
        EXPECT_NE(Clip(KvUnitType::Enemy, row.code, clip), nullptr) << who << " has no " << clip;
    }
    // Summoners read their spawn anchor after death: the body stays longer than that.
    engine::ClipPtr death = Clip(KvUnitType::Enemy, row.code, "Death");
    ASSERT_NE(death, nullptr) << who;
    EXPECT_GT(death->length(), row.code == 810 ? 0.4f : 0.1f) << who;
  }
  // The stone stance of 815 is a whole second clip set.
  const std::string stance = kv::EnemyLookOf(815).stanceSheet;
  ASSERT_FALSE(stance.empty());
  auto stone = kv::BodyClipSet(stance);
  for (const char* clip : {"Idle", "Hurt", "Death", "Skill1", "Skill4"}) EXPECT_TRUE(stone->HasOverride(clip)) << clip;
}

TEST_F(BodyArtTest, EveryEventNamesARelayReceiverAndEverySoundExists) {
  const std::set<std::string> receivers = {"OnAnimEvent", "OnSoundFx", "OnMeleeFx", "OnMiningFx"};
  std::set<std::string> sounds;
  int events = 0;
  for (const auto& [type, codes] : Kinds())
    for (int code : codes)
      for (const auto& [base, clip] : kv::BodyClipSet(kv::BodySheet(type, code))->GetOverrides()) {
        if (!clip) continue;
        for (const engine::AnimationEvent& e : clip->events) {
          ++events;
          EXPECT_TRUE(receivers.count(e.functionName)) << Name(type, code) << " " << clip->name << ": " << e.functionName;
          EXPECT_FALSE(e.stringParameter.empty()) << Name(type, code) << " " << clip->name;
          if (e.functionName == "OnSoundFx") sounds.insert(e.stringParameter);
        }
      }
  EXPECT_GT(events, 0);
  EXPECT_FALSE(sounds.empty());
  for (const std::string& s : sounds)
    EXPECT_TRUE(engine::Resources::Resolve("Sound/" + s, {".wav"}).has_value()) << "Sound/" << s;
  // Death sounds of the enemy looks, under "Death/".
  for (const kv::RuleEnemy& row : rules().enemies) {
    if (std::string dead = kv::EnemyLookOf(row.code).deadSound; !dead.empty()) {
      EXPECT_TRUE(engine::Resources::Resolve("Sound/Death/" + dead, {".wav"}).has_value()) << row.code << " " << dead;
    }
  }
}

// The pixels of a sprite, row by row, as ARGB.
std::vector<uint32_t> Pixels(const engine::SpritePtr& s) {
  std::vector<uint32_t> out;
  if (!s || !s->texture || !s->texture->surface()) return out;
  SDL_Surface* surface = s->texture->surface();
  for (int y = 0; y < static_cast<int>(s->rect.height); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        (static_cast<int>(s->rect.y) + y) * surface->pitch);
    for (int x = 0; x < static_cast<int>(s->rect.width); ++x) out.push_back(row[static_cast<int>(s->rect.x) + x]);
  }
  return out;
}

TEST_F(BodyArtTest, TheEnemyAtlasShowsEachEnemyAsItsBodyIdles) {
  auto atlas = engine::SpriteSheet::Load("World/Enemy/Enemy");
  ASSERT_NE(atlas, nullptr);
  const std::vector<uint32_t> placeholder = Pixels(atlas->Get("0"));
  ASSERT_FALSE(placeholder.empty()) << "the placeholder of enemies never met";
  EXPECT_TRUE(std::any_of(placeholder.begin(), placeholder.end(), [](uint32_t p) { return (p >> 24) != 0; }));
  std::set<std::vector<uint32_t>> looks;
  for (const kv::RuleEnemy& row : rules().enemies) {
    const std::string name = std::to_string(row.code);
    engine::SpritePtr icon = atlas->Get(name);
    ASSERT_NE(icon, nullptr) << "no atlas sprite " << name;
    engine::ClipPtr idle = Clip(KvUnitType::Enemy, row.code, "Idle");
    ASSERT_TRUE(idle && !idle->frames.empty()) << name;
    EXPECT_EQ(Pixels(icon), Pixels(idle->frames.front())) << name << ": the atlas and the body's idle differ";
    EXPECT_NE(Pixels(icon), placeholder) << name;
    looks.insert(Pixels(icon));
  }
  // Every code has a look of its own (a palette of its own over a shared body).
  EXPECT_EQ(looks.size(), rules().enemies.size());
}

}  // namespace
