// The effect templates by type. Stored in templates and named by clip events (exact member names),
// so never renumber them. Sub marks a child part of another effect.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvEffectType, int, None = 0, Hit1 = 1, FireExp1 = 2, PoisonExp1 = 3, StaticLightning1 = 4,
        BloodSpurt1 = 5, Impact1 = 6, Impact2 = 7, BombExp1 = 8, Meteor1 = 9, Crack1 = 10, Crack2 = 11,
        Crack3 = 12, Crack4 = 13, ExplosionLight1 = 14, MeteorExp = 15, LightningStrike1 = 16,
        LightningShield1 = 17, IcePillar1 = 18, ImpactDust1 = 20, PoisonSpurt1 = 21, BombExp2 = 22,
        DustBig1 = 23, ExplosionRadical1 = 24, Hit2 = 25, Hit3 = 26, Hit4 = 27, Hit5 = 28, Hit6 = 29,
        Hit7 = 30, GroundFire1 = 31, GroundFire2 = 32, GroundFire3 = 33, GroundFire4 = 34, IceHit1 = 35,
        IceHit2 = 36, IceHit3 = 37, IceDust1 = 38, IceDust2 = 39, IceDust3 = 40, MeteorIce1 = 41,
        MeteorIce1Exp = 42, BombExp3 = 43, BombExp4 = 44, BombExp5 = 45, ImpactDust2 = 46, ImpactDust3 = 47,
        Heal1 = 91, Heal2 = 92, Alert10 = 200, Alert12 = 201, Alert14 = 202, Alert16 = 203, Alert18 = 204,
        Alert20 = 205, Alert22 = 206, Alert24 = 207, Alert26 = 208, Alert28 = 209, Alert30 = 210, Sub = 999)

// The animation states of pixel effects.
KV_ENUM(KvPixelAnimState, int, Birth = 0, Play = 1, Death = 2)

}  // namespace kv
