// Navigation grids drawn as text for the tests.
#pragma once
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace navtest {

// Rows top first: '#' wall, '.' walkable, '=' deck, '~' sea.
inline engine::NavGrid GridOf(const std::vector<std::string>& rows) {
  using engine::NavGrid;
  using engine::NavMesh;
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  NavGrid g(w, h);
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
      g.Set(x, h - 1 - r, c == '.' ? NavMesh::kWalkable : c == '=' ? NavMesh::kDeck : c == '~' ? NavMesh::kSea : NavGrid::kNotWalkable);
    }
  return g;
}

}  // namespace navtest
