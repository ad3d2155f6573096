/*
 * Turns a popup type into text through a fixed table, with the number itself as fallback; the
 * popup layer uses the result in log lines and dashboard keys.
 */
#include "ui/popup/KvuPopupType.h"

#include <map>
#include <string>

namespace kv {

const char* KvuPopupTypeName(KvuPopupType type) {
  // Keep in step with the enum: a member without an entry here is shown as its number.
  static const std::map<int, const char*> names = {
      {0, "None"}, {1, "Bag"}, {2, "Chest"}, {3, "Tile"}, {4, "Hero"}, {5, "Reward"}, {6, "ItemStat"}, {7, "Skill"},
      {8, "NewSkill"}, {9, "Building"}, {10, "Build"}, {11, "BuildingMenu"}, {12, "Artifact"}, {13, "Stats"},
      {14, "SkillStat"}, {15, "Setting"}, {16, "Gym"}, {17, "StartDungeon"}, {18, "Card"}, {19, "WrapUp"},
      {20, "Craft"}, {21, "Blueprint"}, {22, "Menu"}, {23, "Tutorial"}, {24, "Unlock"}, {25, "UnlockInfo"},
      {26, "ArtifactStat"}, {27, "Book1"}, {28, "Book2"}, {29, "Book3"}, {30, "MaterialInfo"}, {31, "BuildingInfo"},
      {32, "BuildingLevelUp"}, {34, "DeckAds"}, {36, "Portal"}, {37, "About"}, {38, "Credit"}, {39, "Tube"},
      {40, "TubeClear"}, {42, "Ending"}, {43, "GameHistory"}, {44, "GameHistoryDetail"}, {45, "NewGameModeSelect"},
      {46, "DevPassword"}, {47, "LinkGift"}, {48, "TutorialMessage"}, {49, "DLCInfo"}, {50, "Minimap"}};
  auto it = names.find(static_cast<int>(type));
  if (it != names.end()) return it->second;
  // The fallback text, such as "33", lives in one buffer per thread. The next fallback on that
  // thread overwrites it, so copy the result to keep it.
  static thread_local std::string number;
  number = std::to_string(static_cast<int>(type));
  return number.c_str();
}

}  // namespace kv
