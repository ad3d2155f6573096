// The HUD clock: the game clock's hour in twelve-hour form ("0AM", "11AM", "12PM", "1PM").
#pragma once
#include <string>

#include "hud/dashboard/KvuWorldWidget.h"

namespace engine {
class Text;
}

namespace kv {

class KvuTimeBox : public KvuWorldWidget {
public:
  // Hour 0 stays "0AM": only hour 12 is kept as 12.
  static std::string HourText(int hour);

  engine::Text* text = nullptr;

  void Boot(World& world);
  void Refresh();
};

}  // namespace kv
