// A fighting unit's stat block: life as a fraction of total life, the unit's stat lines, the speeds
// derived from them, crowd-control entries by type and damage over time.
//
// Only hpRate, ccs and ccImmune are saved; the owner rebuilds lines, total life and speeds with
// Refresh after loading. Total life must be positive before life changes: owners refresh the block
// with a Life line before the unit can be hit or healed.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "model/combat/KvCc.h"
#include "model/combat/KvDamage.h"
#include "model/combat/KvStat.h"

namespace kv {

class KvTime;

// Crowd-control lists by type, kept in the order the types were first added (expiry walks them in
// that order). A list once made stays, possibly empty. Saved as {"<type number>": [entries...]}.
class KvCcLists {
public:
  using Entry = std::pair<KvCcType, std::vector<KvCc>>;

  std::vector<KvCc>* Find(KvCcType type);
  const std::vector<KvCc>* Find(KvCcType type) const;
  std::vector<KvCc>& GetOrAdd(KvCcType type);
  void clear() { lists_.clear(); }
  size_t size() const { return lists_.size(); }
  bool empty() const { return lists_.empty(); }
  auto begin() { return lists_.begin(); }
  auto end() { return lists_.end(); }
  auto begin() const { return lists_.begin(); }
  auto end() const { return lists_.end(); }

private:
  std::vector<Entry> lists_;
};

void KvToJson(Json& out, const KvCcLists& lists);
void KvWriteJson(JsonWriter& out, const KvCcLists& lists);
bool KvFromJson(const Json& in, KvCcLists& lists, std::string& error);

class KvStats {
public:
  static constexpr float kDefaultTickDot = 0.5f;

  float hpRate = 1;
  KvCcLists ccs;
  // Saved mirror of ccImmuneSet, refreshed before writing.
  mutable std::vector<KvCcType> ccImmune;
  float totalLife = 0;
  // Attack-speed factor from the stat lines alone.
  float atkSpdBase = 0;
  float atkSpdBoost = 1;
  float moveSpdBoost = 1;
  std::vector<KvStat> all;
  bool dirty = false;
  // Entries that expired or were cleared during the current tick.
  std::vector<KvCc> removed;
  // Damage over time produced during the current tick; the owner applies it without defence.
  std::vector<KvDamage> dotDamages;
  std::set<KvCcType> ccImmuneSet;
  float tickDot = kDefaultTickDot;

  // A record read from the save starts here; hero, enemies and pets tick damage every 0.5 s.
  KvStats() = default;
  explicit KvStats(float tickDot_) : tickDot(tickDot_) {}

  float hp() const { return hpRate * totalLife; }

  void Refresh(const std::vector<KvStat>& stats);
  std::vector<KvStat> GetAllAttacks() const;
  std::vector<KvStat> GetAll(KvStatType type) const;
  float GetMinSum(KvStatType type) const;
  float GetMaxSum(KvStatType type) const;
  // "The stat" of every formula: the sum of (minV + maxV) / 2 over the lines of that type.
  float GetAvgSum(KvStatType type) const;
  float GetAvgSum2(KvStatType type1, KvStatType type2) const;
  KvStat GetSum(KvStatType type) const;
  static bool IsAttack(const KvStat& stat) { return IsAttackStat(stat.type); }

  // hp truncated toward zero is 0 or less, that is hp < 1.
  bool IsDead() const;
  void ReduceHp(float amount);
  void AddHp(float amount);
  void Kill() { hpRate = 0; }

  // False, storing nothing, for an immune type. A full list gives up its oldest entry, which is not
  // reported as removed.
  bool AddCc(const KvCc& cc);
  static int MaximumOverlap(KvCcType type);
  bool HasCc(KvCcType type) const;

  void OnTick(const KvTime& time);
  void RecoverAll();
  // Entries get remain 0 and are listed in removed; they leave ccs on the next OnTick.
  void RemoveAllCc();
  void CalculateSpeed();

  void OnBeforeWrite() const;
  void OnAfterRead();
  KV_RECORD(KvStats, hpRate, ccs, ccImmune)

private:
  // Life changes need a positive total; anything else would put not-a-number into hpRate.
  bool CanChangeLife(const char* operation) const;
};

}  // namespace kv
