// The world's one player record (number 1).
#pragma once
#include "foundation/data/Repository.h"
#include "model/player/KvPlayerDAO.h"

namespace kv {

class KvPlayerRepository : public Repository1<KvPlayerDAO> {
  KV_BEAN_CLASS(KvPlayerRepository)
};

}  // namespace kv
