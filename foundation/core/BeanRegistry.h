// The game's bean table, in bean order (see BeanRegistry.cpp).
#pragma once
#include <vector>

#include "foundation/core/BeanContainer.h"

namespace kv {

const std::vector<BeanRow>& GameBeanTable();

}  // namespace kv
