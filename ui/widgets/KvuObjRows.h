// The base of a row of cells (the heads-up display's item row derives from it with its item cells).
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace kv {

template <class T>
class KvuObjRows : public engine::Component {
public:
  std::vector<T> items;
};

}  // namespace kv
