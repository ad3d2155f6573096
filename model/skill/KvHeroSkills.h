// The hero's active skill handlers: each fires its skill by itself on its own cool time.
#pragma once
#include <memory>

#include "model/rules/RuleUnitRows.h"

namespace kv {

class KvHero;
class KvTime;

class KvIHsHandler {
public:
  virtual ~KvIHsHandler() = default;
  virtual void OnBoot(KvHero& hero) = 0;
  virtual void OnTick(const KvTime& time) = 0;
  // The hero was left dead by a hit.
  virtual void OnDead() = 0;
};

// Casts at the nearest enemy once its cool has run; the cool only runs while an enemy is near.
class KvHsDefault : public KvIHsHandler {
public:
  explicit KvHsDefault(const RuleSkill& rule_) : rule(rule_) {}
  void OnBoot(KvHero& hero) override;
  void OnTick(const KvTime& time) override;
  void OnDead() override {}
  virtual float GetCoolTime() const { return rule.cool; }
  virtual bool CanReduceRemainTime() const;

  KvHero* hero = nullptr;
  RuleSkill rule;
  float remain = 0;
};

// The cool shortened by a stat of the hero.
class KvHsCR : public KvHsDefault {
public:
  KvHsCR(const RuleSkill& rule_, KvStatType crType_) : KvHsDefault(rule_), crType(crType_) {}
  float GetCoolTime() const override;
  KvStatType crType;
};

// Makes the hero ignore hits for a while, on a cool that runs whether or not enemies are near.
class KvHsGhost : public KvIHsHandler {
public:
  explicit KvHsGhost(const RuleSkill& rule_) : rule(rule_) {}
  void OnBoot(KvHero& hero) override;
  void OnTick(const KvTime& time) override;
  void OnDead() override {}

  KvHero* hero = nullptr;
  RuleSkill rule;
  float nextFire = 0;
};

// Brings the hero back once when a hit leaves it dead.
class KvHsBonusLife : public KvIHsHandler {
public:
  explicit KvHsBonusLife(const RuleSkill& rule_) : rule(rule_) {}
  void OnBoot(KvHero& hero_) override { hero = &hero_; }
  void OnTick(const KvTime&) override {}
  void OnDead() override;
  // A fraction of total life.
  float HealRate() const;

  bool fired = false;
  KvHero* hero = nullptr;
  RuleSkill rule;
};

class KvHeroSkillFactory {
public:
  // None for a skill type without a handler.
  static std::unique_ptr<KvIHsHandler> NewSkill(const RuleSkill& rule);
};

}  // namespace kv
