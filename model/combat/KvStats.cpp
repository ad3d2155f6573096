/*
 * Turns stat lines and crowd control into total life, speeds, expiries and damage over time.
 * Refresh takes new lines and derives everything from them; AddCc stores an entry and merely sets
 * dirty, so speeds follow at the next OnTick. OnTick works in a fixed order: it empties the
 * reports of the last tick, collects damage over time, drops or ages entries, then recomputes
 * speeds if something changed. The owner has to read removed and dotDamages before the next OnTick
 * clears them.
 */
#include "model/combat/KvStats.h"

#include <algorithm>

#include "foundation/core/Log.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"

namespace kv {

namespace {
// An entry at or below this many seconds has run out.
constexpr float kExpired = 0.001f;
bool RunOut(const KvCc& cc) { return cc.remain <= kExpired; }
}  // namespace

std::vector<KvCc>* KvCcLists::Find(KvCcType type) {
  for (auto& [t, list] : lists_) {
    if (t == type) return &list;
  }
  return nullptr;
}

const std::vector<KvCc>* KvCcLists::Find(KvCcType type) const {
  for (const auto& [t, list] : lists_) {
    if (t == type) return &list;
  }
  return nullptr;
}

// The reference points into a vector that grows with each new type, so it must not be kept across
// a GetOrAdd for another type.
std::vector<KvCc>& KvCcLists::GetOrAdd(KvCcType type) {
  if (auto* list = Find(type)) return *list;
  lists_.emplace_back(type, std::vector<KvCc>{});
  return lists_.back().second;
}

void KvToJson(Json& out, const KvCcLists& lists) {
  out = Json::object();
  for (const auto& [type, list] : lists) out[record_detail::KeyText(type)] = ToJson(list);
}

void KvWriteJson(JsonWriter& out, const KvCcLists& lists) {
  // Types are unique in the lists, so no key repeats.
  out.Raw('{');
  bool first = true;
  for (const auto& [type, list] : lists) {
    if (!first) out.Raw(',');
    first = false;
    out.String(record_detail::KeyText(type));
    out.Raw(':');
    record_detail::Write(out, list);
  }
  out.Raw('}');
}

bool KvFromJson(const Json& in, KvCcLists& lists, std::string& error) {
  // Cleared first, so null input gives empty lists, and a failed read leaves just the entries read
  // before the error.
  lists.clear();
  if (in.is_null()) return true;
  if (!in.is_object()) {
    record_detail::Fail(error, in, "an object");
    return false;
  }
  for (const auto& [key, value] : in.items()) {
    KvCcType type = KvCcType::None;
    if (!record_detail::Read(Json(key), type, error)) return false;
    std::vector<KvCc> entries;
    if (!record_detail::Read(value, entries, error)) {
      record_detail::InPath(error, key);
      return false;
    }
    // Keys that read as the same type are joined in one list, which keeps types unique for
    // KvWriteJson. MaximumOverlap is not applied here.
    auto& list = lists.GetOrAdd(type);
    list.insert(list.end(), entries.begin(), entries.end());
  }
  return true;
}

// hpRate is kept, so current life scales with the new total: Life 100 with LifeBoost 0.2 gives
// 120, and a half-full unit then has 60. The address check lets a caller pass all itself after
// editing it in place.
void KvStats::Refresh(const std::vector<KvStat>& stats) {
  if (&stats != &all) all = stats;
  totalLife = GetMaxSum(KvStatType::Life) * (1 + GetMaxSum(KvStatType::LifeBoost));
  atkSpdBase = 1 + GetMaxSum(KvStatType::CoolReduction);
  atkSpdBoost = atkSpdBase;
  CalculateSpeed();
  dirty = true;
}

std::vector<KvStat> KvStats::GetAllAttacks() const {
  std::vector<KvStat> out;
  for (const auto& s : all) {
    if (IsAttack(s)) out.push_back(s);
  }
  return out;
}

std::vector<KvStat> KvStats::GetAll(KvStatType type) const {
  std::vector<KvStat> out;
  for (const auto& s : all) {
    if (s.type == type) out.push_back(s);
  }
  return out;
}

float KvStats::GetMinSum(KvStatType type) const {
  float sum = 0;
  for (const auto& s : all) {
    if (s.type == type) sum += s.minV;
  }
  return sum;
}

float KvStats::GetMaxSum(KvStatType type) const {
  float sum = 0;
  for (const auto& s : all) {
    if (s.type == type) sum += s.maxV;
  }
  return sum;
}

float KvStats::GetAvgSum(KvStatType type) const {
  float sum = 0;
  for (const auto& s : all) {
    if (s.type == type) sum += (s.minV + s.maxV) * 0.5f;
  }
  return sum;
}

float KvStats::GetAvgSum2(KvStatType type1, KvStatType type2) const {
  float sum = 0;
  for (const auto& s : all) {
    if (s.type == type1 || s.type == type2) sum += (s.minV + s.maxV) * 0.5f;
  }
  return sum;
}

KvStat KvStats::GetSum(KvStatType type) const { return KvStat(type, GetMinSum(type), GetMaxSum(type)); }

// A block not yet refreshed has total life 0 and so counts as dead, whatever hpRate says.
bool KvStats::IsDead() const { return KvUtil::Floor(hp()) <= 0; }

bool KvStats::CanChangeLife(const char* operation) const {
  if (totalLife > 0) return true;
  log::error(operation, " without total life: refresh the stats with a Life line first");
  return false;
}

// The amount is in life points and becomes a fraction: 30 out of a total of 120 takes 0.25 off
// hpRate. The result is clamped at the bottom alone, so amount should not be negative.
void KvStats::ReduceHp(float amount) {
  if (!CanChangeLife("ReduceHp")) return;
  hpRate = std::max(0.0f, hpRate - amount / totalLife);
}

void KvStats::AddHp(float amount) {
  if (!CanChangeLife("AddHp")) return;
  hpRate = std::min(1.0f, hpRate + amount / totalLife);
}

bool KvStats::AddCc(const KvCc& cc) {
  if (ccImmuneSet.contains(cc.type)) return false;
  auto& list = ccs.GetOrAdd(cc.type);
  // New entries go to the back, so room is made at the front: a third Slow pushes out the first.
  // Entries of one type add up in CalculateSpeed instead of replacing each other.
  auto limit = static_cast<size_t>(MaximumOverlap(cc.type));
  while (list.size() >= limit) list.erase(list.begin());
  list.push_back(cc);
  dirty = true;
  return true;
}

int KvStats::MaximumOverlap(KvCcType type) {
  return type == KvCcType::Slow || type == KvCcType::Fast ? 2 : 4;
}

bool KvStats::HasCc(KvCcType type) const {
  const auto* list = ccs.Find(type);
  return list && !list->empty();
}

void KvStats::OnTick(const KvTime& time) {
  removed.clear();
  dotDamages.clear();
  const float now = time.timestamp();

  if (auto* dots = ccs.Find(KvCcType::DotDamage)) {
    for (auto& cc : *dots) {
      // A run-out entry deals nothing (its remaining time would turn the amount negative); it
      // leaves below, on this same tick.
      if (cc.nextTick > now || RunOut(cc)) continue;
      // With tickDot 0.5, v1 10 and enough time left, a first tick pays 5. An entry due at 3.0 but
      // ticked at 3.1 pays for 0.6 seconds, so 6, and is next due at 3.6.
      float seconds = std::min(tickDot, cc.remain);
      // A late tick pays for the time it missed.
      if (cc.nextTick > 0) seconds += now - cc.nextTick;
      KvDamage damage;
      damage.amount = seconds * cc.v1;
      dotDamages.push_back(damage);
      cc.nextTick = now + tickDot;
    }
  }

  for (auto& [type, list] : ccs) {
    size_t i = 0;
    while (i < list.size()) {
      // Tested before ageing, so an entry whose time ends on this tick stays in force until the
      // next tick removes it.
      if (RunOut(list[i])) {
        removed.push_back(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        dirty = true;
      } else {
        list[i].remain -= time.deltaTime;
        ++i;
      }
    }
  }

  if (dirty) {
    CalculateSpeed();
    dirty = false;
  }
}

void KvStats::RecoverAll() {
  hpRate = 1;
  RemoveAllCc();
  // Drops the report only: the zeroed entries are still in ccs, and the next OnTick lists them
  // again as it removes them.
  removed.clear();
}

void KvStats::RemoveAllCc() {
  for (auto& [type, list] : ccs) {
    for (auto& cc : list) {
      cc.remain = 0;
      removed.push_back(cc);
    }
  }
}

// Example: WalkBoost 0.1, atkSpdBase 1.2 and one Slow of 0.3 give move 0.8 and attack 0.9. The
// clamps keep stacked slows from making a speed negative.
void KvStats::CalculateSpeed() {
  float move = GetAvgSum(KvStatType::WalkBoost);
  float attack = 0;
  auto each = [this](KvCcType type, auto&& fn) {
    if (const auto* list = ccs.Find(type)) {
      for (const auto& cc : *list) fn(cc);
    }
  };
  each(KvCcType::Slow, [&](const KvCc& cc) { move -= cc.v1, attack -= cc.v1; });
  each(KvCcType::Fast, [&](const KvCc& cc) { move += cc.v1, attack += cc.v1; });
  each(KvCcType::Freeze, [&](const KvCc&) { move -= 1, attack -= 1; });
  each(KvCcType::MoveSpeedUp, [&](const KvCc& cc) { move += cc.v1; });
  each(KvCcType::AttackSpeedUp, [&](const KvCc& cc) { attack += cc.v1; });
  atkSpdBoost = std::max(0.0f, atkSpdBase + attack);
  moveSpdBoost = std::max(0.0f, 1 + move);
}

// Immunities are changed in ccImmuneSet; an edit made to ccImmune alone is overwritten here.
void KvStats::OnBeforeWrite() const { ccImmune.assign(ccImmuneSet.begin(), ccImmuneSet.end()); }

void KvStats::OnAfterRead() { ccImmuneSet = std::set<KvCcType>(ccImmune.begin(), ccImmune.end()); }

}  // namespace kv
