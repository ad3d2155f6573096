/*
 * Registers the two ground loot repositories with the bean container.
 */
#include "model/ground/KvDropRepository.h"

namespace kv {

KV_BEAN(KvDropMaterialRepository)
KV_BEAN(KvDropItemRepository)

}  // namespace kv
