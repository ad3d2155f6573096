// Built areas by area code.
#pragma once
#include "foundation/data/Repository.h"
#include "model/area/KvAreaDAO.h"

namespace kv {

class KvAreaRepository : public Repository1<KvAreaDAO> {
  KV_BEAN_CLASS(KvAreaRepository)
};

}  // namespace kv
