// Animation states, face sides and action kinds of units. The values are stored and compared as
// numbers (Attack1..Attack4 are 20..23, Skill1..Skill4 24..27), so never renumber them.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvUnitState, int, None = 0, Idle = 1, Run = 2, Jump = 3, Walk = 4, CarryIdle = 5, Carry = 6, Hurt = 7,
        Death = 8, Doing = 9, Roll = 10, Axe = 11, Mining = 12, Swim = 13, Hammer = 14, Water = 15,
        Deprecated1 = 16, Deprecated2 = 17, Deprecated3 = 18, Dig = 19, Attack1 = 20, Attack2 = 21, Attack3 = 22,
        Attack4 = 23, Skill1 = 24, Skill2 = 25, Skill3 = 26, Skill4 = 27, Sp1 = 28, Sp2 = 29, Sp3 = 30, Sp4 = 31,
        Birth = 32)

KV_ENUM(KvUnitFaceSide, int, None = 0, Left = 1, Right = 2)

KV_ENUM(KvUnitActionType, int, Walk = 0, Stop = 1, Attack1 = 2, Attack2 = 3, Attack3 = 4, Attack4 = 5, Pickaxe = 6,
        Talk = 7, Wait = 8, Jump = 9, EnterArea = 10, Popup = 11, WrapUp = 12, Hurt = 13, Skill1 = 14, Skill2 = 15,
        Skill3 = 16, Skill4 = 17, Doing = 18, CarryIdle = 19)

}  // namespace kv
