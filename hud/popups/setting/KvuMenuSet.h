// The list chooser's parameter: labelled choices {key, text} and the handler that receives the chosen key.
// The chooser's own header defines them where it is built; this copy stands in only without it.
#pragma once
#if __has_include("hud/popups/dungeon/KvuMenuPopup.h")
#include "hud/popups/dungeon/KvuMenuPopup.h"
#else
#include <functional>
#include <string>
#include <vector>

namespace kv {

struct KvuMenuData {
  int key = 0;
  std::string text;
  static KvuMenuData Build(int key, std::string text) { return {key, std::move(text)}; }
};

struct KvuMenuDataSet {
  std::function<void(int)> onSelect;
  std::vector<KvuMenuData> menus;
};

}  // namespace kv
#endif
