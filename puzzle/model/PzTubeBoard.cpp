/*
 * Holds the rules of the tube puzzle, free of any view. A board is filled by From and placed by
 * Layout; each Pour then checks the move, shifts the units, records an action and tests for the
 * end. Undo takes back the latest action. Tubes refresh isDone on each change, and the clear test
 * relies on that.
 */
#include "puzzle/model/PzTubeBoard.h"

#include <algorithm>

#include "model/rules/RuleWorldRows.h"

namespace kv {

void PzTube::Add(int color, int count) {
  for (int i = 0; i < count; ++i) colors.push_back(color);
  CheckDone();
}

// The count is clamped to 0 and the tube's size, so asking for too much just empties the tube.
void PzTube::Remove(int count) {
  const int n = std::min(count, static_cast<int>(colors.size()));
  colors.resize(colors.size() - static_cast<size_t>(std::max(n, 0)));
  CheckDone();
}

void PzTube::CheckDone() {
  if (colors.empty()) {
    isDone = true;
    return;
  }
  isDone = static_cast<int>(colors.size()) == kCapacity &&
           std::all_of(colors.begin(), colors.end(), [&](int c) { return c == colors.front(); });
}

void PzTubeBoard::From(const RuleTubeSet& set) {
  tubes.clear();
  for (const RuleTube& row : set.tubes) {
    PzTube tube;
    tube.no = row.no;
    tube.colors = row.colors;
    tube.CheckDone();
    tubes.push_back(std::move(tube));
  }
}

// Spreads each row evenly, the gap between tubes equal to the one at the ends. Seven tubes give
// two rows of 4 and 3; the first has gaps of (560 - 320) / 5 = 48, so its tubes stand at x = -192,
// -64, 64 and 192. With no tubes perRow is 0, but the loop that divides by it does not run.
void PzTubeBoard::Layout() {
  const int n = static_cast<int>(tubes.size());
  rows = n <= kMaxOneRow ? 1 : 2;
  const int perRow = (n + rows - 1) / rows;
  for (int i = 0; i < n; ++i) {
    const int r = i / perRow;
    const int c = i - r * perRow;
    const int k = std::min(perRow, n - r * perRow);
    const float gap = (kStripWidth - kTubeWidth * static_cast<float>(k)) / static_cast<float>(k + 1);
    const float x = (gap + kTubeWidth) * static_cast<float>(c + 1) - (kStripWidth / 2 + kTubeWidth / 2);
    const float y = rows == 1 ? 0.f : (r == 0 ? kUpperRowY : kLowerRowY);
    tubes[static_cast<size_t>(i)].pos = {x, y};
  }
}

bool PzTubeBoard::CanPour(int from, int to) const {
  if (isCleared || !Valid(from) || !Valid(to) || from == to) return false;
  const PzTube& src = tubes[static_cast<size_t>(from)];
  const PzTube& dst = tubes[static_cast<size_t>(to)];
  if (src.empty() || dst.full()) return false;
  // Emptiness is tested first because top() gives 0 for an empty tube, which is not a real match.
  return dst.empty() || dst.top() == src.top();
}

bool PzTubeBoard::Pour(int from, int to) {
  if (!CanPour(from, to)) return false;
  PzTube& src = tubes[static_cast<size_t>(from)];
  PzTube& dst = tubes[static_cast<size_t>(to)];
  const int color = src.top();
  int amount = 0;
  // Moves the run of equal units on top, as far as there is room: from [1,2,2,2] into [2,2] two
  // units go, leaving [1,2]. src is cut only afterwards, so the index stays valid. CanPour ensures
  // that at least one unit moves.
  for (int i = static_cast<int>(src.colors.size()) - 1; i >= 0; --i) {
    if (dst.full() || src.colors[static_cast<size_t>(i)] != color) break;
    dst.Add(color, 1);
    ++amount;
  }
  actions.push_back({from, to, color, amount});
  src.Remove(amount);
  CheckClear();
  return true;
}

bool PzTubeBoard::CheckClear() {
  if (!isCleared) isCleared = std::all_of(tubes.begin(), tubes.end(), [](const PzTube& t) { return t.isDone; });
  return isCleared;
}

bool PzTubeBoard::Undo() {
  if (remainUndo <= 0 || actions.empty()) return false;
  const PzTubeAction a = actions.back();
  actions.pop_back();
  // The recorded amount goes back, not the whole run of that colour, so units that were in the
  // target before the pour stay there.
  tubes[static_cast<size_t>(a.from)].Add(a.color, a.amount);
  tubes[static_cast<size_t>(a.to)].Remove(a.amount);
  --remainUndo;
  return true;
}

}  // namespace kv
