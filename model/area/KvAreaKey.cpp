/*
 * Defines the shared keys: the village has code 1, empty 0.
 */
#include "model/area/KvAreaKey.h"

namespace kv {

const KvAreaKey KvAreaKey::village{0, 1};
const KvAreaKey KvAreaKey::empty{0, 0};

}  // namespace kv
