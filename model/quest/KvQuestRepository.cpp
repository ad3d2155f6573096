#include "model/quest/KvQuestRepository.h"

namespace kv {

KV_BEAN(KvQuestRepository)

}  // namespace kv
