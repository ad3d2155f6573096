/*
 * Instantiates KV_BEAN once for the chest and bag repositories.
 */
#include "model/material/KvMaterialRepository.h"

namespace kv {

KV_BEAN(KvChestMaterialRepository)
KV_BEAN(KvBagMaterialRepository)

}  // namespace kv
