// How the crowd-control effects a unit suffers show on its actor: each effect writes a colour, a tint
// or an opacity into one option, later effects overwriting earlier ones, and the result becomes the
// actor's base look together with the animation speed of the unit's attack-speed boost. One presenter
// per actor; it keeps nothing between calls.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "model/combat/KvStatType.h"

namespace kv {

class KvUnitActor;

struct KvCcEffectOption {
  engine::Color color{1, 1, 1, 1};
  engine::Color tint{0, 0, 0, 1};
  float opacity = 1;
};

class KvICcEffect {
public:
  virtual ~KvICcEffect() = default;
  virtual void Display(KvUnitActor& actor, KvCcEffectOption& option) = 0;
  virtual void Clear() = 0;
};

class KvCcEffectCold : public KvICcEffect {
public:
  void Display(KvUnitActor& actor, KvCcEffectOption& option) override;
  void Clear() override {}
};

class KvCcEffectPoison : public KvICcEffect {
public:
  void Display(KvUnitActor& actor, KvCcEffectOption& option) override;
  void Clear() override {}
};

class KvCcEffectBlood : public KvICcEffect {
public:
  void Display(KvUnitActor& actor, KvCcEffectOption& option) override;
  void Clear() override {}
};

class KvCcEffectGhost : public KvICcEffect {
public:
  void Display(KvUnitActor& actor, KvCcEffectOption& option) override;
  void Clear() override {}
};

class KvCcEffectPresenter {
public:
  KvCcEffectPresenter();

  // Applies the effects, in list order, to the actor's base colour, tint, opacity and animation speed;
  // an empty list restores the neutral look.
  void Display(KvUnitActor& actor, const std::vector<KvCcEffectType>& effects);
  void Clear();

  std::unordered_map<KvCcEffectType, std::unique_ptr<KvICcEffect>> presenters;
};

}  // namespace kv
