// The level of enemies an area places: the profile's base level (0: the area's own level) plus the
// act, one less in Normal mode. The gym is no act: its enemies keep the base level (Hard adds one),
// so practice enemies and a bomb's enemy there stay within the enemy level table.
#pragma once
#include "model/area/KvAreaKey.h"
#include "model/context/KvWorldTypes.h"

namespace kv {

inline int KvEnemyLevelFor(int baseLevel, const KvAreaKey& area, KvGameMode mode) {
  const int level = baseLevel != 0 ? baseLevel : area.level;
  const int act = area.IsGym() ? 1 : area.act;
  return mode == KvGameMode::Hard ? level + act : level + act - 1;
}

}  // namespace kv
