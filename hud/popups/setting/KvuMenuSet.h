// The list chooser's parameter: labelled choices {key, text} and the handler that receives the chosen key.
#pragma once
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
