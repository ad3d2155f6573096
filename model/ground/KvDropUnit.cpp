/*
 * Binds ground loot to its rule row, before anything reads rule.
 */
#include "model/ground/KvDropUnit.h"

#include "model/ground/KvDropDAO.h"

namespace kv {

void KvDropMaterial::Boot(KvISharedRes* ws) {
  ws_ = ws;
  rule = ruleService->materials.Find(dao->code);
  if (!rule) {
    rule = &ruleService->materials.at(kFallbackCode);
    // The record changes too, so later reads agree.
    dao->code = kFallbackCode;
  }
}

void KvDropItem::Boot(KvISharedRes* ws) {
  ws_ = ws;
  rule = &ruleService->items.at(dao->code);
}

}  // namespace kv
