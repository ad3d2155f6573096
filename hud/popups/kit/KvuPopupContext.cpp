/*
 * Finds the popups' services on demand and turns their state into plain answers that tolerate a
 * missing world. Wire fills the service fields; world() calls it and then asks for the live world,
 * and area(), player() and bus() all go through world(). The text and chest queries wire for
 * themselves. The two colour tables at the end stand alone.
 */
#include "hud/popups/kit/KvuPopupContext.h"

#include "model/area/KvArea.h"
#include "model/world/World.h"
#include "presentation/decor/KvDcSupport.h"

namespace kv {

void KvuPopupContext::Wire() {
  if (wired_) return;
  BeanContainer::LazyDI(this);
  // Counts as wired only once the world service was found, so a call made too early is tried again
  // by the next one.
  wired_ = worlds.get() != nullptr;
}

World* KvuPopupContext::world() {
  Wire();
  return WorldService::LiveWorld(worlds.get());
}

KvArea* KvuPopupContext::area() {
  World* w = world();
  return w ? w->area() : nullptr;
}

KvPlayerDAO* KvuPopupContext::player() {
  World* w = world();
  return w ? w->player() : nullptr;
}

KvEventBus* KvuPopupContext::bus() {
  World* w = world();
  return w ? &w->eventBus() : nullptr;
}

KvuPopups* KvuPopupContext::popups() { return dc::Popups(); }

std::string KvuPopupContext::L(const std::string& key) {
  Wire();
  // Without the text service the key itself is returned, so a label shows its key rather than
  // nothing.
  return strings ? strings->Get(key) : key;
}

int KvuPopupContext::ChestAmount(int code) {
  Wire();
  auto stack = materials ? materials->GetAtChest(code) : nullptr;
  return stack ? stack->amount : 0;
}

bool KvuPopupContext::ChestHasEnough(const std::vector<KvMaterialDAO>& recipe) {
  Wire();
  return materials && materials->HasEnough(recipe);
}

int KvuPopupContext::BuiltHere(int code) {
  // area() has to run before buildings is tested, because it is the call that wires the services
  // here.
  KvArea* a = area();
  if (!a || !buildings) return 0;
  return static_cast<int>(buildings->GetBuildings(a->key(), code).size());
}

engine::Color ItemBackColor(int category) {
  using engine::Color;
  switch (category) {
    case 1: return Color::FromBytes(180, 170, 150);
    case 2: return Color::FromBytes(110, 150, 230);
    case 3: return Color::FromBytes(236, 196, 80);
    case 4: return Color::FromBytes(214, 140, 70);
    case 5: return Color::FromBytes(100, 200, 110);
    // Category 0 and numbers outside 1 to 5 get the same colour as the kit's kSlot.
    default: return Color::FromBytes(206, 188, 156);
  }
}

engine::Color ArtifactBackColor(int category) {
  using engine::Color;
  switch (category) {
    case 1: return Color::FromBytes(150, 130, 220);
    case 2: return Color::FromBytes(230, 170, 110);
    case 3: return Color::FromBytes(110, 200, 200);
    default: return Color::FromBytes(206, 188, 156);
  }
}

}  // namespace kv
