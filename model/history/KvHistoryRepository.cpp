/*
 * Instantiates KV_BEAN once for each of the three history repositories.
 */
#include "model/history/KvHistoryRepository.h"

namespace kv {

KV_BEAN(KvActionHistoryRepository)
KV_BEAN(KvPlayHistoryRepository)
KV_BEAN(KvPlaySummaryRepository)

}  // namespace kv
