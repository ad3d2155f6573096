#include "model/world/WorldDAO.h"

namespace kv {

KV_BEAN(WorldRepository)

}  // namespace kv
