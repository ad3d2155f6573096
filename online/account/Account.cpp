/*
 * Tallies kills per enemy code; a lookup gives 0 both for a code not met and for one met without
 * kills.
 */
#include "online/account/Account.h"

namespace kv {

void Account::FindEnemy(int code) { killCounts.try_emplace(code, 0); }

void Account::KillEnemy(int code) { ++killCounts[code]; }

int Account::GetKillCount(int code) const {
  auto it = killCounts.find(code);
  return it == killCounts.end() ? 0 : it->second;
}

}  // namespace kv
