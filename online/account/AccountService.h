// The account of the device: read from the account file at start-up, written at every save, uploaded
// to the game server as a backup and replaced from it by an import. The artifact and play-summary
// tables are the live copies; the record's lists are filled from them just before writing.
//
// A file that cannot be read is renamed aside ("account.corrupt", numbered when taken) and a fresh
// account is started, so the next save never writes over what the player owned. An import checks the
// whole answer (account, tables and save text) before anything local changes.
#pragma once
#include <string>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "model/artifact/KvArtifactDAO.h"
#include "model/history/KvHistoryRepository.h"
#include "model/history/KvHistoryService.h"
#include "model/save/KvIAccountStore.h"
#include "model/save/WorldSaveService.h"
#include "online/account/Account.h"

namespace kv {

class ApiHelper;
class OAuthService;

class AccountService : public Bean, public KvIAccountStore {
  KV_BEAN_CLASS(AccountService)

public:
  // Found at start-up when present (a test's small table may leave them out; the account file then
  // works without backup, import or save text).
  OAuthService* oauthService = nullptr;
  WorldSaveService* worldSaveService = nullptr;
  AutoWired<KvArtifactRepository> artifactRepository{this};
  AutoWired<KvPlaySummaryRepository> summaryRepository{this};
  LazyWired<KvHistoryService> historyService{this};

  Account account;
  // URL::localAccount() unless set.
  std::string path;

  engine::Task<bool> Initialize();
  void Load();
  void Save();
  // Uploads the account with the current save text; true on success.
  engine::Task<bool> BackUp();
  // Downloads the signed-in user's account and replaces the local state with it; true on success.
  engine::Task<bool> Import();
  // The request object of the sign-in service; null without one.
  ApiHelper* api() const;

  void LoadAccount() override { Load(); }
  void SaveAccount() override { Save(); }
  void FindEnemy(int code) { account.FindEnemy(code); }
  void KillEnemy(int code) { account.KillEnemy(code); }

  const std::string& filePath();

private:
  // The record's lists from the tables (the running world's summary refreshed first).
  void RefreshFromTables();
  void WriteFile();
};

}  // namespace kv
