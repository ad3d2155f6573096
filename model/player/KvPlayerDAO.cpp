/*
 * The lists carry the order that gets saved, while the sets answer membership during play. Each
 * Add method inserts into the set first, so a repeated value is logged and not listed again. After
 * a load the sets are rebuilt from the lists.
 */
#include "model/player/KvPlayerDAO.h"

#include "foundation/core/Log.h"

namespace kv {

// With potions 1 and 2 in the list the new one gets number 3. The returned reference points into
// the vector, so it must not be kept across a later add.
KvPotion& KvBattleBook::AddPotion(const RulePotion& rule) {
  KvPotion potion;
  potion.no = potions.empty() ? 1 : potions.back().no + 1;
  potion.code = rule.code;
  potion.hpRate = rule.hpRate;
  potions.push_back(potion);
  return potions.back();
}

void KvPlayerDAO::AddUnlocked(int unlockNo) {
  if (!unlockedSet.insert(unlockNo).second) {
    log::error("already unlocked");
    return;
  }
  unlocked.push_back(unlockNo);
}

void KvPlayerDAO::AddWaypoint(const KvAreaKey& key) {
  if (!waypointSet.insert(key).second) {
    log::error("already visited");
    return;
  }
  waypoints.push_back(key);
}

void KvPlayerDAO::OnBeforeWrite() const {
  // The lists keep the order of adding; the sets decide membership.
  std::vector<int> u;
  std::set<int> seenU;
  for (int n : unlocked) {
    if (unlockedSet.contains(n) && seenU.insert(n).second) u.push_back(n);
  }
  // Values found only in the set go last: list 5, 2, 5 with set 2, 5, 9 is saved as 5, 2, 9.
  for (int n : unlockedSet) {
    if (seenU.insert(n).second) u.push_back(n);
  }
  unlocked = std::move(u);
  std::vector<KvAreaKey> w;
  std::unordered_set<KvAreaKey> seenW;
  for (const KvAreaKey& k : waypoints) {
    if (waypointSet.contains(k) && seenW.insert(k).second) w.push_back(k);
  }
  for (const KvAreaKey& k : waypointSet) {
    if (seenW.insert(k).second) w.push_back(k);
  }
  waypoints = std::move(w);
}

void KvPlayerDAO::OnAfterRead() {
  unlockedSet = std::set<int>(unlocked.begin(), unlocked.end());
  waypointSet = std::unordered_set<KvAreaKey>(waypoints.begin(), waypoints.end());
}

}  // namespace kv
