// The quest table, filed under the NPC that gave each quest.
#pragma once
#include "foundation/data/Repository.h"
#include "model/quest/KvQuestDAO.h"

namespace kv {

class KvQuestRepository : public Repository2<KvQuestDAO, int> {
  KV_BEAN_CLASS(KvQuestRepository)
};

}  // namespace kv
