// The tube-sort puzzle as the village dashboard object starts it: a new board for a level. The puzzle
// implements it as a bean; without one the dashboard says so and opens nothing.
#pragma once

namespace kv {

class KvITubePuzzle {
public:
  virtual ~KvITubePuzzle() = default;
  // Builds a new board for the level and announces it; an unknown level keeps the old board.
  virtual void NewBoard(int level) = 0;
};

}  // namespace kv
