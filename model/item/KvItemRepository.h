// Every item the player owns, equipped or not, by item number.
#pragma once
#include "foundation/data/Repository.h"
#include "model/item/KvItemDAO.h"

namespace kv {

class KvItemRepository : public Repository1<KvItemDAO> {
  KV_BEAN_CLASS(KvItemRepository)
};

}  // namespace kv
