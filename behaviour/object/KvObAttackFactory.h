// The attacks of objects by code: 701 the animated trap, 702 to 705 the disk traps; any other code
// has none. Every object attack takes the Object projectile agency (none shoots today) and the one
// stat line worked out here.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"
#include "model/combat/KvStat.h"

namespace kv {

class KvObject;
class KvProjectileAgency;

class KvObAttackFactory {
public:
  static std::unique_ptr<KvIWpAttack> NewAttack(KvObject& object);

  // The trap's attack line: the object's attack row scaled by the attack boost of the area's enemy
  // level (the area profile's, else the area key's level; the act does not count). An object without
  // an attack row, outside an area or at a level without a row, gets the row's plain attack or none.
  static KvStat AttackStat(KvObject& object);
  static int EnemyLevel(KvObject& object);
};

}  // namespace kv
