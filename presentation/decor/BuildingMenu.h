// What the building-menu popup and the craft popup of the HUD take from the bodies that open them: a
// provider hands over the entries when the popup is shown, each entry says what it shows and what a
// click does. The popups themselves live in the HUD; the bodies only fill these records.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace kv {

class IPopupPanel;
class KvBuilding;

struct BuildingMenu {
  std::string title;
  engine::SpritePtr sprite;
  // A disabled entry is shown dimmed and cannot be clicked.
  bool enabled = false;
  // Given the menu popup.
  std::function<void(IPopupPanel*)> onClick;
};

struct BuildingMenuSet {
  // The popup titles the list with "bd.name.{code}".
  int code = 0;
  std::vector<BuildingMenu> menus;
  explicit BuildingMenuSet(int c = 0) : code(c) {}
};

class BuildingMenuProvider {
public:
  virtual ~BuildingMenuProvider() = default;
  virtual BuildingMenuSet GetBuildingMenu() = 0;
};

// The parameter of the craft popup.
struct KvuCraftTarget {
  KvBuilding* building = nullptr;
  // 1 crafts a material, 4 raises the pickaxe level.
  int type = 0;
  // The material code, or the pickaxe level to reach.
  int code = 0;
};

}  // namespace kv
