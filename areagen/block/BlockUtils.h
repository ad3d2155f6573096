// The registry of block classes: every class declared with KV_BLOCK, by exact class name.
//
// Classes register themselves before main. A static library drops the object file of a class that
// nothing references, and its registration with it: the game links its folders whole, and a test
// program knows the classes it names.
#pragma once
#include <string_view>
#include <vector>

#include "areagen/block/Block.h"

namespace kv {

class BlockUtils {
public:
  // Every registered class, in registration order.
  static const std::vector<const BlockClass*>& GetAllAssemblyTypes();
  // The classes that are strict descendants of `base` (base itself excluded), in registration order.
  static std::vector<const BlockClass*> GetAllTypesDerivedFrom(const BlockClass& base);
  template <class T>
  static std::vector<const BlockClass*> GetAllTypesDerivedFrom() {
    return GetAllTypesDerivedFrom(T::StaticClass());
  }
  // The class of that exact name, or null.
  static const BlockClass* Find(std::string_view name);
  // Names registered twice by different classes; the first class keeps the name.
  static const std::vector<std::string_view>& DuplicateNames();
};

}  // namespace kv
