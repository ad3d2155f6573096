/*
 * Turns an enemy's code into a new attack object through one table of makers. The table is built
 * on first use and afterwards only read, so NewAttack, HasAttack and Codes agree on which codes
 * exist. Many codes share a general class and the others name a class of their own, yet callers
 * see just the KvIWpAttack interface. A lookup that misses yields a null pointer, which the caller
 * has to expect.
 */
#include "behaviour/enemy/attack/KvEmAttackFactory.h"

#include <functional>
#include <map>
#include <set>

#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "behaviour/enemy/attack/KvEmAttackWomb.h"
#include "behaviour/enemy/attack/KvEmDashAttack.h"
#include "behaviour/enemy/attack/KvEmMeleeAttack.h"
#include "behaviour/enemy/attack/KvEmMeleeAttacks.h"
#include "behaviour/enemy/attack/KvEmProjectileAttack.h"
#include "behaviour/enemy/attack/burst/KvEmBurstAttacks.h"
#include "behaviour/enemy/attack/charge/KvEmChargeAttacks.h"
#include "behaviour/enemy/attack/summon/KvEmSummonAttacks.h"
#include "behaviour/enemy/attack/volley/KvEmVolleyAttacks.h"
#include "foundation/core/Log.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

namespace {

using Maker = std::function<std::unique_ptr<KvIWpAttack>(KvEnemy&, IWorldPresenter*)>;

// Hides the concrete class behind one signature. T must derive from KvIWpAttack and have a
// constructor taking the enemy and the presenter, or the table does not compile. Each call of the
// maker creates a separate object, so attacks share no state through the table.
template <class T>
Maker Make() {
  return [](KvEnemy& e, IWorldPresenter* p) -> std::unique_ptr<KvIWpAttack> { return std::make_unique<T>(e, p); };
}

const std::map<int, Maker>& CodeTable() {
  static const std::map<int, Maker> table = [] {
    // Entries are set by assignment, so a code entered twice would silently keep the later maker.
    // At present no code appears in two groups.
    std::map<int, Maker> t;
    // Codes that differ from their base only by their data.
    for (int code : {100, 130, 200, 210, 340, 400, 425, 500, 520, 521, 605, 725, 825, 845})
      t[code] = Make<KvEmMeleeAttack>();
    for (int code : {110, 125, 205, 206, 207, 208, 230, 235, 299, 305, 320, 325, 345, 402, 435, 499, 505, 525, 530,
                     610, 615, 625, 630, 640, 645, 699, 700, 710, 715, 730, 750, 800, 820, 835, 840, 892, 893, 900})
      t[code] = Make<KvEmProjectileAttack>();
    // These two need no class of their own, since the base summoner reads the code to spawn from
    // the enemy's rule.
    for (int code : {894, 910}) t[code] = Make<KvEmAttackWomb>();
    // Hit effects and sounds of their own.
    t[120] = Make<KvEmAttack120>();
    t[300] = Make<KvEmAttack300>();
    t[310] = Make<KvEmAttack310>();
    t[420] = Make<KvEmAttack420>();
    t[515] = Make<KvEmAttack515>();
    t[720] = Make<KvEmAttack720>();
    t[735] = Make<KvEmAttack735>();
    t[745] = Make<KvEmAttack745>();
    t[830] = Make<KvEmAttack830>();
    t[895] = Make<KvEmAttack895>();
    // Charges.
    t[510] = Make<KvEmAttack510>();
    t[635] = Make<KvEmAttack635>();
    t[891] = Make<KvEmAttack891>();
    // Summoners.
    t[105] = Make<KvEmAttack105>();
    t[220] = Make<KvEmAttack220>();
    t[315] = Make<KvEmAttack315>();
    t[405] = Make<KvEmAttack405>();
    t[430] = Make<KvEmAttack430>();
    t[600] = Make<KvEmAttack600>();
    t[740] = Make<KvEmAttack740>();
    t[810] = Make<KvEmAttack810>();
    t[815] = Make<KvEmAttack815>();
    // Death bursts and self-destruction.
    t[135] = Make<KvEmAttack135>();
    t[215] = Make<KvEmAttack215>();
    t[225] = Make<KvEmAttack225>();
    t[401] = Make<KvEmAttack401>();
    t[620] = Make<KvEmAttack620>();
    t[805] = Make<KvEmAttack805>();
    t[905] = Make<KvEmAttack905>();
    // Volleys, jumps and counters.
    t[115] = Make<KvEmAttack115>();
    t[190] = Make<KvEmAttack190>();
    t[330] = Make<KvEmAttack330>();
    t[335] = Make<KvEmAttack335>();
    t[410] = Make<KvEmAttack410>();
    t[498] = Make<KvEmAttack498>();
    t[698] = Make<KvEmAttack698>();
    t[705] = Make<KvEmAttack705>();
    t[899] = Make<KvEmAttack899>();
    t[915] = Make<KvEmAttack915>();
    return t;
  }();
  return table;
}

}  // namespace

std::unique_ptr<KvIWpAttack> KvEmAttackFactory::NewAttack(KvEnemy& enemy) {
  // The presenter is looked up at this moment and may be null when no WorldService is registered.
  return NewAttack(enemy, KvEmAttackUtil::Presenters());
}

std::unique_ptr<KvIWpAttack> KvEmAttackFactory::NewAttack(KvEnemy& enemy, IWorldPresenter* presenters) {
  const auto& table = CodeTable();
  auto it = table.find(enemy.code());
  if (it == table.end()) {
    // Once per code: every actor boot of an enemy of a bad row would repeat it.
    static std::set<int> reported;
    // insert reports true only for a code not yet in the set: a second enemy with the same unknown
    // code gets null without another log line.
    if (reported.insert(enemy.code()).second) log::error("No Attack for: ", enemy.code());
    return nullptr;
  }
  return it->second(enemy, presenters);
}

// Asks the table without making an attack or logging, so it can be used to probe unknown codes.
bool KvEmAttackFactory::HasAttack(int code) { return CodeTable().count(code) > 0; }

std::vector<int> KvEmAttackFactory::Codes() {
  std::vector<int> out;
  for (const auto& [code, maker] : CodeTable()) out.push_back(code);
  return out;
}

}  // namespace kv
