// One-off actions, per-area play, clear and death counts, and the per-world summaries.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvIWorldSource.h"
#include "model/history/KvHistoryRepository.h"
#include "model/history/KvIPlayedWorldSource.h"

namespace kv {

class KvEventBus;

class KvHistoryService : public Bean {
  KV_BEAN_CLASS(KvHistoryService)

public:
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<std::vector<KvIPlayedWorldSource*>> playedWorld{this};
  AutoWired<KvActionHistoryRepository> actionHistoryRepository{this};
  AutoWired<KvPlayHistoryRepository> playHistoryRepository{this};
  AutoWired<KvPlaySummaryRepository> playSummaryRepository{this};

  // The current world's bus; none when no world runs.
  KvEventBus* eventBus() const;

  bool HasActionHistory(KvActionHistoryType type) const;
  // A repeat does nothing and fires nothing.
  void AddActionHistory(KvActionHistoryType type);

  void AddPlayHistory(const KvAreaKey& key);
  // Clears and deaths count only in areas already entered.
  void AddClearHistory(const KvAreaKey& key);
  void AddDeathHistory(const KvAreaKey& key);

  std::shared_ptr<KvPlayHistoryDAO> GetPlayHistory(const KvAreaKey& key) const;
  int GetPlayedLevel(const KvAreaKey& key) const;
  int GetClearedLevel(const KvAreaKey& key) const;
  int GetTotalPlayLevel() const;
  int GetTotalClearLevel() const;
  int GetTotalDeathCount() const;
  // Act 0 means every area.
  int GetPlayLevel(int act) const;
  int GetClearLevel(int act) const;

  std::vector<std::shared_ptr<KvPlaySummaryDAO>> GetSummaries() const;
  // The running world's summary, stored over any older one of the same number; none without a world
  // or a player record.
  std::shared_ptr<KvPlaySummaryDAO> Summary();
  void RemoveSummary(int no);
};

}  // namespace kv
