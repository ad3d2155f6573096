// Attack calculator: 1,000,000 hits of a three-line attack (physical, slowing cold, poison) against
// a target with defence and resistances, every hit rolling its value and its crowd control.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/combat/KvAttackCalculator.h"
#include "model/rules/RuleCc.h"
#include "tests/model/combat/CombatDoubles.h"

namespace {

using kv::KvStat;
using kv::KvStatType;

// Filled while mutable, then handed out as const, so attack lines can share it without changing
// it. Fields not set here keep their defaults.
std::shared_ptr<const kv::RuleCc> Rule(kv::KvCcType type, float fireRate, float duration, float v1) {
  auto rule = std::make_shared<kv::RuleCc>();
  rule->type = type;
  rule->fireRate = fireRate;
  rule->duration = duration;
  rule->v1 = v1;
  return rule;
}

void BM_AttackCalculatorHits(benchmark::State& state) {
  kv::testing::FakeWorld world;
  world.clock.SetPlayTime(12.5f);
  // Both units take the world's address, so they are declared after it and destroyed before it.
  kv::testing::FakeUnit hero(kv::KvUnitType::Hero, 1, {0, 0}, &world);
  kv::testing::FakeUnit enemy(kv::KvUnitType::Enemy, 2, {3, 4}, &world);
  enemy.With({KvStat(KvStatType::Life, 500, 500), KvStat(KvStatType::Defense, 80, 120),
              KvStat(KvStatType::PhysicalResist, 0.1f, 0.1f), KvStat(KvStatType::MagicResist, 0.2f, 0.3f),
              KvStat(KvStatType::MagicDurationReduction, 0.1f, 0.1f)});

  kv::KvAttack attack;
  // The physical line carries no rule; the cold and poison lines each bring their own.
  attack.attacks = {KvStat(KvStatType::PhysicalAttack, 10, 20),
                    KvStat(KvStatType::ColdAttack, 3, 6, kv::KvStatMagicType::Magic,
                           Rule(kv::KvCcType::Slow, 0.5f, 2, 0.3f)),
                    KvStat(KvStatType::PoisonAttack, 2, 4, kv::KvStatMagicType::Magic,
                           Rule(kv::KvCcType::DotDamage, 0.3f, 3, 0))};
  attack.cool = 1.2f;
  attack.attackRate = 1;
  attack.attackBoost = 1.1f;
  attack.power = 1;

  kv::KvAttackCalculator calculator(hero);
  // The attack and both units are reused, so only MakeDamages and the life of its result are
  // timed.
  for (auto _ : state) {
    kv::KvDamageSet set = calculator.MakeDamages(attack, &enemy);
    benchmark::DoNotOptimize(set);
  }
  // One item is one MakeDamages call, which covers all three attack lines.
  state.SetItemsProcessed(state.iterations());
}
// A fixed count replaces the library's own choice, keeping the number of rolls equal between runs.
BENCHMARK(BM_AttackCalculatorHits)->Iterations(1000000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
