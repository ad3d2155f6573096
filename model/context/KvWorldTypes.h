// World-wide enumerations and the request record of an area change.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"

namespace kv {

KV_ENUM(WorldState, int, Play = 0, Pause = 1)

// Chosen when a world is created; never changes afterwards.
KV_ENUM(KvGameMode, int, Normal = 0, Hard = 1)

// How the hero enters an area. HeroBack: carried home after death.
KV_ENUM(KvAreaEntranceMethod, int, None = 0, Boot = 1, Gate = 2, Waypoint = 3, HeroBack = 4, Portal = 5)

struct KvAreaEntrance {
  KvAreaKey to;
  KvAreaEntranceMethod method = KvAreaEntranceMethod::None;
};

}  // namespace kv
