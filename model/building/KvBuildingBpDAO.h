// A table of building codes, keyed by the code. Nothing in the game fills or reads it yet and it is
// not saved.
#pragma once
#include "foundation/core/BeanContainer.h"
#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

class KvBuildingBpDAO {
public:
  int code = 0;

  int pk() const { return code; }

  KV_RECORD(KvBuildingBpDAO, code)
};

class KvBuildingBpRepository : public Repository1<KvBuildingBpDAO> {
  KV_BEAN_CLASS(KvBuildingBpRepository)
};

}  // namespace kv
