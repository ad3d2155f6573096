/*
 * Keeps the dungeon label current: Boot draws it once, then area starts and enemy deaths redraw it
 * from the active area.
 */
#include "hud/dashboard/KvuTopDungeonNav.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/strings/StringBundleService.h"
#include "model/world/World.h"

namespace kv {

void KvuTopDungeonNav::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { Refresh(); });
  bus.onEnemyDead.Add(this, [this](KvEnemy*) { Refresh(); });
  Refresh();
}

std::string KvuTopDungeonNav::LabelText() const {
  if (!world) return {};
  const KvAreaKey key = world->activeArea();
  // Without an area the count falls back to 0.
  const int enemies = world->area() ? world->area()->AliveEnemyCount() : 0;
  const std::string name = strings ? strings->Get("act.name." + std::to_string(key.act)) : "act.name." + std::to_string(key.act);
  // Level 3 with 12 enemies alive ends in "B3", then "E/12" on the second line.
  return name + " B" + std::to_string(key.level) + " \nE/" + std::to_string(enemies);
}

void KvuTopDungeonNav::Refresh() {
  if (!world) return;
  // Outside dungeons the canvas is off, yet the text is still updated.
  if (canvas) canvas->setEnabled(world->activeArea().IsDungeon());
  if (nameLabel) nameLabel->setText(LabelText());
}

}  // namespace kv
