#include "app/SceneList.h"

#include "behaviour/BehaviourScenes.h"
#include "engine/testing/TestCard.h"
#include "hud/HudScene.h"
#include "hud/popups/CraftPopups.h"
#include "hud/popups/dungeon/DungeonPopups.h"
#include "hud/popups/setting/SettingPopupsScene.h"
#include "hud/popups/unlock/UnlockViews.h"
#include "presentation/bigbang/KvBigBangPresenter.h"
#include "presentation/preview/KvActRoomEditor.h"
#include "presentation/world/WorldScene.h"
#include "puzzle/PuzzleScenes.h"
#include "script/ScriptScenes.h"
#include "ui/app/AppTypes.h"
#include "ui/scenes/ShellScenes.h"

namespace app {

// The intro is registered first: it is the build's scene 0, where start-up always begins. The world's
// builder then takes over the shell's "World" in its place.
void RegisterScenes() {
  kv::RegisterShellScenes();
  kv::RegisterWorldScene();
  kv::RegisterBehaviourScenes();
  kv::RegisterHudScenes();  // the dashboard boots before the scripts that hide it
  kv::RegisterDungeonPopupScenes();
  kv::RegisterUnlockPopups();
  kv::RegisterSettingPopups();
  kv::RegisterCraftPopups();
  kv::RegisterScriptScenes();
  kv::RegisterPuzzleScenes();
  kv::RegisterBigBangScene();
  kv::RegisterActRoomEditScene();
  engine::TestCard::RegisterScene();
}

std::string FirstScene() { return kv::SceneName(kv::SceneType::Intro); }

}  // namespace app
