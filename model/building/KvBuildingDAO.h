// A building's saved record with its work queue, filed under its area's code.
#pragma once
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"
#include "model/building/KvBuildingWork.h"
#include "model/hero/KvVecJson.h"

namespace kv {

class KvBuildingDAO {
public:
  int no = 0;
  // The owning area's code (act * 100 + level).
  int area = 0;
  int code = 0;
  int level = 1;
  KvVec pos;
  // Oldest first.
  std::vector<KvBuildingWork> works;

  int pk() const { return no; }
  int index1() const { return area; }

  KV_RECORD(KvBuildingDAO, no, area, code, level, pos, works)
};

class KvBuildingRepository : public Repository2<KvBuildingDAO, int> {
  KV_BEAN_CLASS(KvBuildingRepository)
};

}  // namespace kv
