/*
 * Writes the world's hour to the clock label, at Boot and on time changes.
 */
#include "hud/dashboard/KvuTimeBox.h"

#include "engine/ui/Text.h"
#include "model/world/World.h"

namespace kv {

std::string KvuTimeBox::HourText(int hour) {
  // Hour 12 is kept apart because 12 % 12 would show 0.
  const int shown = hour == 12 ? 12 : hour % 12;
  return std::to_string(shown) + (hour < 12 ? "AM" : "PM");
}

void KvuTimeBox::Boot(World& w) {
  BindWorld(w).onTimeChange.Add(this, [this] { Refresh(); });
  Refresh();
}

void KvuTimeBox::Refresh() {
  if (text && world) text->setText(HourText(world->time().hour));
}

}  // namespace kv
