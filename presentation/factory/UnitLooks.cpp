#include "presentation/factory/UnitLooks.h"

#include <algorithm>

#include "foundation/json/JsonRecord.h"
#include "model/unit/KvUnitState.h"

namespace kv {

const std::vector<std::string>& UnitStateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out{EnumName(KvUnitState::Idle)};
    for (const EnumInfo::Member& m : KvEnumInfo(KvUnitState{}).members())
      if (m.value != static_cast<int64_t>(KvUnitState::None) && m.name != out.front()) out.push_back(m.name);
    for (const char* extra : {"Unlock", "Lock", "On", "Off", "Play", "Lv1", "Lv2", "Lv3"}) out.emplace_back(extra);
    return out;
  }();
  return names;
}

std::shared_ptr<engine::AnimatorController> SharedUnitController() {
  static const std::shared_ptr<engine::AnimatorController> shared = [] {
    auto c = engine::AnimatorController::WithStates(UnitStateNames());
    c->name = "Unit";
    return c;
  }();
  return shared;
}

std::shared_ptr<engine::AnimatorOverrideController> BodyClipSet(std::string_view sheet) {
  return engine::AnimatorOverrideController::FromSheet(SharedUnitController(), sheet);
}

std::string BodySheet(KvUnitType type, int code) {
  const std::string n = std::to_string(code);
  switch (type) {
    case KvUnitType::Hero: return "Art/Hero";
    case KvUnitType::Enemy: return "Art/Enemy/Enemy" + n;
    case KvUnitType::Pet: return "Art/Pet/Pet" + n;
    case KvUnitType::Npc: return "Art/Npc/Npc" + n;
    case KvUnitType::Object: return "Art/Object/Object" + n;
    case KvUnitType::Resource: return "Art/Resource/Resource" + n;
    case KvUnitType::Building: return "Art/Building/Building" + n;
    default: return {};
  }
}

namespace {
const std::vector<EnemyLook>& EnemyLooks() {
  // One row per code whose look is more than its sheet: sizes, the slimes' death sound, and the
  // shooters that fire from several points.
  static const std::vector<EnemyLook> looks = {
      {100, 1, "slime"},
      {105, 1.25f, "slime"},  // Big Slime
      {135, 2, "slime"},      // Slime King, boss
      {220, 1.25f},           // Rat Queen
      {315, 1.25f},           // Frog Mother
      {335, 2},               // Ember Golem, boss
      {405, 1.25f},           // Imp Mother
      {430, 1.25f},           // Beetle Queen
      {600, 1.25f},           // Frost Spider
      {605, 0.8f},            // Spiderling
      {635, 2},               // Frost Giant, boss
      // Crystal Idol: origin 0 its gem, 1-4 the four elements around its head.
      {698, 1.25f, "", {{0.3f, 0.45f}, {0, 1.05f}, {0.45f, 0.8f}, {0.5f, 0.35f}, {0.3f, 0.05f}}},
      {740, 1.25f},  // Knight Captain
      {810, 1.25f},  // Lantern Keeper
      // Ancient Dragon, boss: 0 the mouth, 1-2 the wings, 3-4 either side for the sliding volley,
      // 5 over the head; turned to stone while it cannot be hurt.
      {815, 2, "", {{0.45f, 0.55f}, {-0.3f, 0.8f}, {0.1f, 0.85f}, {-0.45f, 0.4f}, {0.45f, 0.3f}, {0.3f, 0.9f}},
       "Art/Enemy/Enemy815Stone"},
      {830, 1.25f},  // Dragon Whelp
      {894, 1.25f},  // Hive Drone
      // Mirror Statue: 0 its face, 1-2 the twin shots from either hand.
      {899, 1.25f, "", {{0.35f, 0.5f}, {-0.35f, 0.7f}, {0.45f, 0.7f}}},
      {915, 1.25f},  // Ember Lord
  };
  return looks;
}
}  // namespace

EnemyLook EnemyLookOf(int code) {
  const auto& looks = EnemyLooks();
  auto it = std::find_if(looks.begin(), looks.end(), [code](const EnemyLook& l) { return l.code == code; });
  if (it != looks.end()) return *it;
  EnemyLook look;
  look.code = code;
  return look;
}

}  // namespace kv
