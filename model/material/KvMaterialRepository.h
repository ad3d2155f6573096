// The two material stores by material code: the village chest (permanent, pays every cost) and the
// bag (what the hero picks up in a dungeon run). At most one record per code in each.
#pragma once
#include "foundation/data/Repository.h"
#include "model/material/KvMaterialDAO.h"

namespace kv {

class KvChestMaterialRepository : public Repository1<KvMaterialDAO> {
  KV_BEAN_CLASS(KvChestMaterialRepository)
};

class KvBagMaterialRepository : public Repository1<KvMaterialDAO> {
  KV_BEAN_CLASS(KvBagMaterialRepository)
};

}  // namespace kv
