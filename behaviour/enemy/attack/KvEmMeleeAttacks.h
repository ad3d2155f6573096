// Melee enemies that differ from the plain swing only by the effect and sound of a landed blow.
#pragma once
#include "behaviour/enemy/attack/KvEmMeleeAttack.h"

namespace kv {

// Overrides the sound alone; the effect stays the base's Hit1, and reach, damage and timing are
// those of the plain swing.
class KvEmAttack120 : public KvEmMeleeAttack {
public:
  using KvEmMeleeAttack::KvEmMeleeAttack;
  std::string GetHitSoundFx() const override { return "knife"; }
};

// The poisoners.
class KvEmPoisonMeleeAttack : public KvEmMeleeAttack {
public:
  using KvEmMeleeAttack::KvEmMeleeAttack;
  // Changes only what is seen: the attack and its damages are untouched, and the sound stays the
  // inherited "hit1". It must not return None if that sound is to be heard, since ShowHitEffect
  // leaves before the sound in that case.
  KvEffectType GetHitEffect() const override { return KvEffectType::PoisonSpurt1; }
};
// This type and the five after it add nothing of their own, so an edit to the poison base reaches
// all six.
class KvEmAttack300 : public KvEmPoisonMeleeAttack { using KvEmPoisonMeleeAttack::KvEmPoisonMeleeAttack; };
class KvEmAttack310 : public KvEmPoisonMeleeAttack { using KvEmPoisonMeleeAttack::KvEmPoisonMeleeAttack; };
class KvEmAttack420 : public KvEmPoisonMeleeAttack { using KvEmPoisonMeleeAttack::KvEmPoisonMeleeAttack; };
class KvEmAttack745 : public KvEmPoisonMeleeAttack { using KvEmPoisonMeleeAttack::KvEmPoisonMeleeAttack; };
class KvEmAttack830 : public KvEmPoisonMeleeAttack { using KvEmPoisonMeleeAttack::KvEmPoisonMeleeAttack; };
class KvEmAttack895 : public KvEmPoisonMeleeAttack { using KvEmPoisonMeleeAttack::KvEmPoisonMeleeAttack; };

// The biters.
class KvEmBloodMeleeAttack : public KvEmMeleeAttack {
public:
  using KvEmMeleeAttack::KvEmMeleeAttack;
  // As with the poisoners, the inherited "hit1" still plays with this effect.
  KvEffectType GetHitEffect() const override { return KvEffectType::BloodSpurt1; }
};
class KvEmAttack515 : public KvEmBloodMeleeAttack { using KvEmBloodMeleeAttack::KvEmBloodMeleeAttack; };
class KvEmAttack735 : public KvEmBloodMeleeAttack { using KvEmBloodMeleeAttack::KvEmBloodMeleeAttack; };

// Replaces both halves of the hit feedback, Hit5 with "knife2", and keeps the inherited swing.
class KvEmAttack720 : public KvEmMeleeAttack {
public:
  using KvEmMeleeAttack::KvEmMeleeAttack;
  KvEffectType GetHitEffect() const override { return KvEffectType::Hit5; }
  std::string GetHitSoundFx() const override { return "knife2"; }
};

}  // namespace kv
