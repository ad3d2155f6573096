// Puts the dungeon, portal, map, menu, skill, reward, tile and game mode popups into the world scene's
// popup layer, where the registry finds them by type.
#pragma once

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace kv {

class IKvuDashboard;
class KvuDashboard;
struct KvuMenuDataSet;

struct DungeonPopupParts {
  class KvuStartDungeonPopup* startDungeon = nullptr;
  class KvuWrapUpPopup* wrapUp = nullptr;
  class KvuPortalPopup* portal = nullptr;
  class KvuMinimapPopup* minimap = nullptr;
  class KvuMenuPopup* menu = nullptr;
  class KvuNewSkillPopup* newSkill = nullptr;
  class KvuSkillStatPopup* skillStat = nullptr;
  class KvuRewardPopup* reward = nullptr;
  class KvuTilePopup* tile = nullptr;
  class KvuNewGameModePopup* gameMode = nullptr;
};

// Builds them under the layer (the registry's object); the registry registers its children again.
DungeonPopupParts BuildDungeonPopups(engine::Transform* layer, IKvuDashboard* dashboard, engine::Image* minimapOrigin);
// The dashboard's menu: settings, leaving a dungeon (in one), cloud backup and import, about, and in
// developer mode the developer menu (kDevMenuKey, which the dashboard hands to OnClickDev).
inline constexpr int kDevMenuKey = 99;
KvuMenuDataSet DashboardMenu(KvuDashboard* dashboard, bool inDungeon);
void RegisterDungeonPopupScenes();

}  // namespace kv
