// Loot on the ground, by number and by owning area code.
#pragma once
#include "foundation/data/Repository.h"
#include "model/ground/KvDropDAO.h"

namespace kv {

class KvDropMaterialRepository : public Repository2<KvDropMaterialDAO, int> {
  KV_BEAN_CLASS(KvDropMaterialRepository)
};

class KvDropItemRepository : public Repository2<KvDropItemDAO, int> {
  KV_BEAN_CLASS(KvDropItemRepository)
};

}  // namespace kv
