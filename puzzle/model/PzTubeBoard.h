// The tube-sort board: tubes of coloured units (bottom first), the pours made, the undos left and the
// layout of the tubes in the puzzle popup. A board lives in memory only; nothing of it is saved.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace kv {

struct RuleTubeSet;

struct PzTube {
  static constexpr int kCapacity = 4;

  int no = 0;  // also its index in the board's tubes
  engine::Vec2 pos{};
  std::vector<int> colors;  // colour keys, index 0 at the bottom
  bool isDone = false;

  bool empty() const { return colors.empty(); }
  bool full() const { return static_cast<int>(colors.size()) >= kCapacity; }
  int top() const { return colors.empty() ? 0 : colors.back(); }
  void Add(int color, int count);
  void Remove(int count);
  // Empty, or full of one colour.
  void CheckDone();
};

struct PzTubeAction {
  int from = 0;
  int to = 0;
  int color = 0;
  int amount = 0;
  bool operator==(const PzTubeAction&) const = default;
};

struct PzTubeBoard {
  static constexpr int kStartUndo = 5;
  // The popup's tube strip: 560 units wide around 0, a tube 80 wide; two rows stand at these heights.
  static constexpr float kStripWidth = 560, kTubeWidth = 80, kUpperRowY = 150, kLowerRowY = -230;
  static constexpr int kMaxOneRow = 5;

  int level = 0;
  std::vector<PzTube> tubes;
  std::vector<PzTubeAction> actions;
  int remainUndo = kStartUndo;
  int rows = 1;
  bool isCleared = false;

  void From(const RuleTubeSet& set);
  // Sets rows and every tube's pos.
  void Layout();
  bool CanPour(int from, int to) const;
  // Records the pour and runs the clear test; false (and nothing changed) when refused.
  bool Pour(int from, int to);
  bool CheckClear();
  bool Undo();
  void FillUndo(int count) { remainUndo += count; }

private:
  bool Valid(int no) const { return no >= 0 && no < static_cast<int>(tubes.size()); }
};

}  // namespace kv
