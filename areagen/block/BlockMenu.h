// The editing tool's menu path under which a block class is offered ("Profile/BpSketch", "Talk").
// A class carries one as `static constexpr <Family>BlockMenu blockMenu{"..."};`; the registry keeps
// the text with the class. Nothing reads it at run time.
#pragma once
#include <string_view>

namespace kv {

struct BlockMenu {
  std::string_view menu;
  constexpr explicit BlockMenu(std::string_view menu_) : menu(menu_) {}
};

}  // namespace kv
