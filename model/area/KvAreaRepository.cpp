#include "model/area/KvAreaRepository.h"

namespace kv {

KV_BEAN(KvAreaRepository)

}  // namespace kv
