// Solves a tube board for the tests that play the puzzle through its taps.
#pragma once
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/model/PzTubeBoard.h"

namespace tubetest {

// A sequence of pours that clears the board, found by a depth-first search over board states.
inline std::vector<std::pair<int, int>> Solve(const kv::PzTubeBoard& start) {
  std::set<std::string> seen;
  std::vector<std::pair<int, int>> path;
  auto key = [](const kv::PzTubeBoard& b) {
    std::string k;
    for (const auto& t : b.tubes) {
      for (int c : t.colors) k += static_cast<char>('0' + c);
      k += '|';
    }
    return k;
  };
  std::function<bool(const kv::PzTubeBoard&)> dfs = [&](const kv::PzTubeBoard& b) {
    if (b.isCleared) return true;
    if (!seen.insert(key(b)).second || seen.size() > 200000) return false;
    // Pours onto a matching colour first; into an empty tube only the first one, and never the whole
    // of a one-colour tube (it only moves it): this keeps the found way short.
    const int n = static_cast<int>(b.tubes.size());
    for (int pass = 0; pass < 2; ++pass)
      for (int from = 0; from < n; ++from) {
        const auto& src = b.tubes[static_cast<size_t>(from)].colors;
        const bool uniform = std::all_of(src.begin(), src.end(), [&](int c) { return c == src.front(); });
        bool emptyTried = false;
        for (int to = 0; to < n; ++to) {
          if (!b.CanPour(from, to)) continue;
          const bool toEmpty = b.tubes[static_cast<size_t>(to)].colors.empty();
          if ((pass == 0) == toEmpty) continue;
          if (toEmpty && (emptyTried || uniform)) continue;
          emptyTried = emptyTried || toEmpty;
          kv::PzTubeBoard next = b;
          next.Pour(from, to);
          path.emplace_back(from, to);
          if (dfs(next)) return true;
          path.pop_back();
        }
      }
    return false;
  };
  return dfs(start) ? path : std::vector<std::pair<int, int>>{};
}

}  // namespace tubetest
