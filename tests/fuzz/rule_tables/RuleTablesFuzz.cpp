// The rule tables: one table replaced by the input (the first byte picks which), the others as
// authored. The load either succeeds or raises RuleLoadError; nothing else escapes, and the derived
// values of a load that succeeds can be asked for.
#include <fstream>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "model/rules/RuleService.h"

namespace {

const char* const kTables[] = {
    "Act",      "AreaEnemy", "Artifact",  "Building", "BuildingLevelUp", "BuildingStat", "Credit",   "Enemy",
    "EnemyLevel", "EnemySkill", "EnemyStat", "HeroLevel", "HeroModeStat", "HeroStat",     "HeroStatLvUp", "Item",
    "ItemDrop", "ItemLevel", "ItemMagic", "Material", "Npc",             "Object",       "ObjectAttack", "Pet",
    "Pickaxe",  "Player",    "PlayerExp", "Potion",   "Quest",           "Resource",     "ResourceMaterial",
    "Script",   "Skill",     "Tube",      "Unlock",   "Variable",        "Waypoint",     "WeatherStat"};
constexpr size_t kTableCount = sizeof kTables / sizeof kTables[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  if (size == 0) return 0;
  static const std::filesystem::path root = [] {
    auto dir = kvfuzz::FreshFolder("rules");
    std::filesystem::create_directories(dir / "Rules");
    engine::Resources::SetRoots({dir, GAME_SOURCE_RESOURCES});
    return dir;
  }();
  static std::filesystem::path last;
  if (!last.empty()) std::filesystem::remove(last);
  last = root / "Rules" / (std::string(kTables[data[0] % kTableCount]) + ".txt");
  std::ofstream(last, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  engine::Resources::ClearCache();

  kv::RuleService rules;
  try {
    rules.LoadLocalRules();
  } catch (const kv::RuleLoadError&) {
    return 0;
  }
  for (const auto& m : rules.materials) {
    try {
      for (const auto& [code, amount] : rules.GetRawMat(m.code, 3)) KV_FUZZ_CHECK(rules.materials.Find(code));
    } catch (const kv::RuleLoadError&) {
    }
  }
  for (const auto& set : rules.skills) {
    for (const auto& [level, row] : set.skills) KV_FUZZ_CHECK(&rules.GetSkill(set.code, level) == &row);
  }
  return 0;
}
