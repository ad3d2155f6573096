/*
 * Narrows a decorator's bound unit to an object or building by type tag and then cast; before Boot
 * both give null.
 */
#include "presentation/unit/KvUnitCoreDecorator.h"

#include "model/building/KvBuilding.h"
#include "model/object/KvObject.h"

namespace kv {

KvObject* KvUnitCoreDecorator::obj() const {
  return unit && unit->type() == KvUnitType::Object ? dynamic_cast<KvObject*>(unit) : nullptr;
}

KvBuilding* KvUnitCoreDecorator::building() const {
  return unit && unit->type() == KvUnitType::Building ? dynamic_cast<KvBuilding*>(unit) : nullptr;
}

}  // namespace kv
