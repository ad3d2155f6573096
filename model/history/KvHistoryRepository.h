// Tables of the play history: actions by type, plays by area code, summaries by world number.
#pragma once
#include "foundation/data/Repository.h"
#include "model/history/KvHistoryDAO.h"

namespace kv {

class KvActionHistoryRepository : public Repository1<KvActionHistoryDAO> {
  KV_BEAN_CLASS(KvActionHistoryRepository)
};

class KvPlayHistoryRepository : public Repository1<KvPlayHistoryDAO> {
  KV_BEAN_CLASS(KvPlayHistoryRepository)
};

class KvPlaySummaryRepository : public Repository1<KvPlaySummaryDAO> {
  KV_BEAN_CLASS(KvPlaySummaryRepository)
};

}  // namespace kv
