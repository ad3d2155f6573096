// The record of the account file: what outlives one world (owned artifacts, the summary of every
// world played, the enemies met with their kill counts), the sign-in it is bound to, and after a
// backup or an import a copy of the whole save text. One line of compact JSON.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "model/artifact/KvArtifactDAO.h"
#include "model/history/KvHistoryDAO.h"
#include "online/auth/OAuth.h"

namespace kv {

struct Account {
  std::string oauthId;
  OAuthType oauthType = OAuthType::None;
  // Filled from the tables just before writing; the tables are the live copies.
  std::optional<std::vector<KvArtifactDAO>> artifacts;
  // Enemy code -> kills; a code is there once the enemy has been met.
  std::map<int, int> killCounts;
  std::optional<std::vector<KvPlaySummaryDAO>> playSummary;
  // The save file's text as of the last backup or import.
  std::string slots;

  KV_RECORD(Account, oauthId, oauthType, artifacts, killCounts, playSummary, slots)

  // The enemy has been met: listed with 0 kills unless already there.
  void FindEnemy(int code);
  // One more kill; a code not met yet is listed with this kill.
  void KillEnemy(int code);
  int GetKillCount(int code) const;
};

}  // namespace kv
