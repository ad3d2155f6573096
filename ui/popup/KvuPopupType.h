// Keys of the registered popups; compared as integers with PopupBase::GetKey. 33, 35 and 41 are unused.
#pragma once
#include <string>

namespace kv {

enum class KvuPopupType {
  None = 0, Bag = 1, Chest = 2, Tile = 3, Hero = 4, Reward = 5, ItemStat = 6, Skill = 7, NewSkill = 8, Building = 9,
  Build = 10, BuildingMenu = 11, Artifact = 12, Stats = 13, SkillStat = 14, Setting = 15, Gym = 16, StartDungeon = 17,
  Card = 18, WrapUp = 19, Craft = 20, Blueprint = 21, Menu = 22, Tutorial = 23, Unlock = 24, UnlockInfo = 25,
  ArtifactStat = 26, Book1 = 27, Book2 = 28, Book3 = 29, MaterialInfo = 30, BuildingInfo = 31, BuildingLevelUp = 32,
  DeckAds = 34, Portal = 36, About = 37, Credit = 38, Tube = 39, TubeClear = 40, Ending = 42, GameHistory = 43,
  GameHistoryDetail = 44, NewGameModeSelect = 45, DevPassword = 46, LinkGift = 47, TutorialMessage = 48, DLCInfo = 49,
  Minimap = 50
};

// The member's name ("Bag"); the decimal value for a number that is no member.
const char* KvuPopupTypeName(KvuPopupType type);

// What the popup registry needs of the dashboard: hide and show by key. The dashboard stays hidden while
// any key is held; one key may be held several times.
class IKvuDashboard {
public:
  virtual ~IKvuDashboard() = default;
  virtual void Hide(const std::string& key, float easing) = 0;
  virtual void Show(const std::string& key, float easing) = 0;
};

}  // namespace kv
