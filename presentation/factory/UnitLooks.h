// What each unit body looks like: the shared animation state machine, the sheet of each kind's code
// (its sprites and clip set), and the few enemy looks that differ from their sheet alone (size,
// death sound, extra projectile origins). Pure data over the art resources: the body templates
// (UnitTemplates.h) build their objects from it.
//
// Sheets: "Art/Hero" (hero 1), "Art/Enemy/Enemy<code>", "Art/Pet/Pet<code>", "Art/Npc/Npc<code>",
// "Art/Object/Object<code>", "Art/Resource/Resource<code>", "Art/Building/Building<code>". Art faces
// right; 16 pixels make a world unit.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "model/unit/KvUnitType.h"

namespace kv {

// One state per KvUnitState member (None left out; Idle first, so a fresh body idles), then the
// states that decorators play on a body's own animator: "Unlock", "Lock", "On", "Off", "Play" and the
// level looks "Lv1" to "Lv3".
const std::vector<std::string>& UnitStateNames();
std::shared_ptr<engine::AnimatorController> SharedUnitController();
// The sheet's clips over the shared states (a new set each call; the clips themselves are cached).
std::shared_ptr<engine::AnimatorOverrideController> BodyClipSet(std::string_view sheet);

// The sheet of a unit kind's code; empty for kinds without bodies of their own (ground drops show
// their icon instead).
std::string BodySheet(KvUnitType type, int code);

struct EnemyLook {
  int code = 0;
  // The "Sprite" child's scale: bosses are drawn twice as large, big kin of a body a quarter larger.
  float scale = 1;
  // Under "Death/".
  const char* deadSound = "";
  // Projectile origins in child order, in the figure's own units (x ahead, y up, before scaling);
  // empty: one origin at the figure's front.
  std::vector<engine::Vec2> projectiles = {};
  // Its second clip set (enemy skill 502 switches to it and back); empty: none.
  const char* stanceSheet = "";
};
// The look of an enemy code; codes without a row of their own take the defaults.
EnemyLook EnemyLookOf(int code);

}  // namespace kv
