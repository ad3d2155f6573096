// What the dashboard reaches beyond the HUD through its scene wiring: the sign-in flows of cloud
// backup and import, and the developer menu. Each is optional; a press without one is logged.
#pragma once
#include <memory>

#include "engine/core/Task.h"

namespace kv {

class KvuIAuthFlows {
public:
  virtual ~KvuIAuthFlows() = default;
  virtual engine::Task<void> Backup() = 0;
  virtual engine::Task<void> Import() = 0;
};

class KvuIDevMenu {
public:
  virtual ~KvuIDevMenu() = default;
  virtual void Display() = 0;
};

}  // namespace kv

namespace kv {

class KvMaterialDAO;
enum class KvApTilemap : int;

// The village's tile laying: a cell selector for one tile layer that spends the chest stack given.
class KvuITileWork {
public:
  virtual ~KvuITileWork() = default;
  virtual void Construct(KvApTilemap layer, std::shared_ptr<KvMaterialDAO> stack) = 0;
};

}  // namespace kv
