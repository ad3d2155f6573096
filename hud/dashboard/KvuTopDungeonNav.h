// The dungeon's name bar: the act's name, the floor and how many enemies are left, shown in dungeons.
#pragma once
#include <string>

#include "hud/dashboard/KvuWorldWidget.h"
#include "foundation/strings/StringBundleService.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace kv {


class KvuTopDungeonNav : public KvuWorldWidget {
public:
  LazyWired<StringBundleService> strings{this};
  engine::Text* nameLabel = nullptr;
  engine::Canvas* canvas = nullptr;

  void Boot(World& world);
  void Refresh();
  std::string LabelText() const;
};

}  // namespace kv
