#include "model/area/KvAreaDAO.h"

namespace kv {

void KvAreaDAO::OnBeforeWrite() {
  // The village grid is rebuilt from its profile at boot, so it is not stored.
  bp.needSerializedMap = !key.IsVillage();
  pulsarValues.clear();
  for (const auto& [k, v] : pulsarValuesMap) pulsarValues.push_back(v);
  flagValues.assign(flags.begin(), flags.end());
}

void KvAreaDAO::OnAfterRead() {
  pulsarValuesMap.clear();
  for (const KvAreaPulsarValue& v : pulsarValues) pulsarValuesMap[v.key] = v;
  flags = std::set<KvAreaFlag>(flagValues.begin(), flagValues.end());
}

}  // namespace kv
