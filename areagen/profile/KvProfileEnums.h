// Enumerations of the area and room profiles, stored in profile files by member name or number.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvActBuildType, int, Static = 0, Dynamic = 1)
KV_ENUM(KvApRoomOrder, int, None = 0, Start = 1, End = 2, Left = 3, Right = 4)
KV_ENUM(KvApRoomConditionType, int, None = 0, BattleCount = 1, LevelCount = 2, BattleCountModular = 3,
        NoActionHistory = 4, HasActionHistory = 5, NoBuilding = 6, HasBuilding = 7, NoMaterial = 8, Dice = 9,
        NoWaypoint = 10, HasWaypoint = 11, NoLand = 12, HasLand = 13, NoArtifact = 14, IsStarting = 15,
        HasMaterial = 16, IsLocked = 17, IsUnlocked = 18, WorldNoEq = 19, WorldNoGe = 20, NoMaterialAorB = 21,
        TimeAfter = 22, TimeBefore = 23)
KV_ENUM(KvGateDirection, int, Up = 0, Down = 1, Left = 2, Right = 3, Center = 4)
KV_ENUM(KvGateTarget, int, Area = 0, Prev = 1, Next = 2)
KV_ENUM(KvNpcCondition, int, Always = 0, NoPet1 = 1)

}  // namespace kv
