// The script play log: how often each script has been done. Cut-scene scripts fill it; the world
// save keeps it.
#pragma once
#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

class KvScriptLogDAO {
public:
  int no = 0;  // the script's code
  int count = 0;

  int pk() const { return no; }
  KV_RECORD(KvScriptLogDAO, no, count)
};

class KvScriptLogRepository : public Repository1<KvScriptLogDAO> {
  KV_BEAN_CLASS(KvScriptLogRepository)
};

}  // namespace kv
