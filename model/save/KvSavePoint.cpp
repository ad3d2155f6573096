#include "model/save/KvSavePoint.h"

#include <exception>
#include <vector>

#include "engine/core/Time.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "model/save/KvIAccountStore.h"
#include "model/save/WorldSaveService.h"

namespace kv::save_point {

namespace {

// A scene switch takes well under this; a flag left by a scene that never saved on exit must not
// silence the next world's saves for good.
constexpr double kDropWindowSeconds = 10;
bool dropNextExitSave = false;
double dropSince = 0;

bool InDropWindow() {
  return dropNextExitSave && engine::Time::realtimeSinceStartup() - dropSince < kDropWindowSeconds;
}

struct Wiring : WiredObject {
  LazyWired<std::vector<KvIAccountStore*>> accounts{this};
  LazyWired<WorldSaveService> saves{this};
  Wiring() { BeanContainer::LazyDI(this); }
};

void SaveAccount() {
  Wiring w;
  for (KvIAccountStore* account : w.accounts) account->SaveAccount();
}

void SaveWorld() {
  Wiring w;
  if (w.saves) w.saves->Save();
}

template <class F>
void Guarded(const char* what, F step) {
  try {
    step();
  } catch (const std::exception& e) {
    log::error(std::string("Save failed (") + what + "): " + e.what());
  }
}

}  // namespace

void SaveAccountThenWorld() {
  // Nothing is written between a data reset and the end of its scene.
  if (InDropWindow()) return;
  Guarded("account", SaveAccount);
  Guarded("world", SaveWorld);
}

void DropNextSceneExitSave() {
  dropNextExitSave = true;
  dropSince = engine::Time::realtimeSinceStartup();
}
bool IsSceneExitSaveDropped() { return InDropWindow(); }

void SaveWorldThenAccount() {
  const bool drop = InDropWindow();
  dropNextExitSave = false;
  if (drop) {
    log::info("Scene exit save skipped after a data reset");
    return;
  }
  Guarded("world", SaveWorld);
  Guarded("account", SaveAccount);
}

}  // namespace kv::save_point
