// The object action dispatcher: one handler per action type (objects only attack), run as a routine
// to its end, with the body's animation events passed to the handler of the running action. Made
// anew with each boot of an actor, so the object's attack (and what it remembers between strikes)
// lives as long as that boot.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "engine/core/Routine.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

class KvObject;
class KvObjectActor;

class KvIObjectActionHandler {
public:
  virtual ~KvIObjectActionHandler() = default;
  virtual engine::Routine Run(KvObjectActor& actor, KvUnitActionPtr action) = 0;
  virtual void OnAnimEvent(const std::string& key) = 0;
  virtual void OnDead() = 0;
};

// Runs the object's attack; an object without one ends its attack actions at once.
class KvObjectActionAttackHandler : public KvIObjectActionHandler {
public:
  explicit KvObjectActionAttackHandler(KvObject& object);

  engine::Routine Run(KvObjectActor& actor, KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDead() override;

  std::unique_ptr<KvIWpAttack> attackHandler;
};

class KvUnitActionHandler {
public:
  explicit KvUnitActionHandler(KvObject& object);

  // Logs "no handler for <type>" and ends at once for a type without a handler.
  engine::Routine PlayAction(KvObjectActor& actor, KvUnitActionPtr action);
  void OnAnimEvent(const std::string& key);
  void OnDead();

  std::map<KvUnitActionType, std::unique_ptr<KvIObjectActionHandler>> handlers;
  KvIObjectActionHandler* currentHandler = nullptr;
};

}  // namespace kv
