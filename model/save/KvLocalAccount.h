// Stands in for the account service until the online services exist: the account file
// "<persistent data>/<phase>/account" with the owned artifacts and the play summaries. Other
// members of the file are kept as they were read, so nothing another writer stored is lost.
#pragma once
#include <string>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/json/JsonRecord.h"
#include "model/artifact/KvArtifactDAO.h"
#include "model/history/KvHistoryRepository.h"
#include "model/history/KvHistoryService.h"
#include "model/save/KvIAccountStore.h"

namespace kv {

class KvLocalAccount : public Bean, public KvIAccountStore {
  KV_BEAN_CLASS(KvLocalAccount)

public:
  AutoWired<KvArtifactRepository> artifactRepository{this};
  AutoWired<KvPlaySummaryRepository> summaryRepository{this};
  LazyWired<KvHistoryService> historyService{this};

  // The account as last read or written.
  Json account;
  // KvSaveFile::LocalRoot() + "/account" unless set.
  std::string path;

  engine::Task<bool> Initialize();
  void LoadAccount() override;
  void SaveAccount() override;
  // Kill counts by enemy code ("killCounts"): a code is listed, with 0, once the enemy has been seen.
  void FindEnemy(int code);
  void KillEnemy(int code);

private:
  const std::string& filePath();
  // None, logged, when the file holds something else than an object there.
  Json* KillCounts();
  static Json NewAccount();
};

}  // namespace kv
