// Corridor path finder: best-first search (A*-like) over the four neighbours of a cell, with a turn
// penalty, rules that keep a corridor off room corners and out of other rooms once it has left its start
// room, and a hard limit of width x height / 4 expanded cells. A path ends on the first cell of the
// target room, or of a corridor already leading there.
//
// Every cell is queued at most once per search and never re-opened: the first node found for a cell
// keeps its cost. Equal priorities come out in the Fibonacci heap's tie order, which fixes the paths.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/data/PriorityQueue.h"
#include "model/area/BpGrid.h"

namespace kv {

using BpIntGrid = std::vector<std::vector<int>>;

class BpRoomPathFinder {
public:
  struct Node {
    KvVecInt pos;
    Node* prev = nullptr;
    // 0 for the start; the step that reached the cell: 1 left, 2 right, 3 up, 4 down.
    int direction = 0;
    float d = 0;
    float h = 0;
    // The path has not yet left its start room through a wall.
    bool inside = true;
    float v() const { return d + h; }

    // Each step costs 1, a turn 1.1 more (the first step from the start counts as a turn).
    static Node Build(Node* prev, KvVecInt pos, float h, int direction);
  };

  // map and corMap (the room each corridor cell leads to) are read, never written, and must outlive
  // the finder.
  BpRoomPathFinder(const BpGrid& map, const BpIntGrid& corMap, int width, int height);

  // From the start room's truncated centre to the goal, both included; none without a path or once
  // the search limit is reached ("Exceed search limit").
  std::optional<std::vector<KvVecInt>> BuildPath(const BpRoom& from, const BpRoom& to);

  static float CalculateHeuristic(KvVecInt a, KvVecInt b);
  bool IsGoal(KvVecInt cell) const;
  std::optional<std::vector<KvVecInt>> MakePath(const Node* node) const;

  // Cells expanded by the last search.
  int expanded() const { return expanded_; }

private:
  void NewNode(KvVecInt cell, Node* prev, int direction);
  static KvVecInt TruncatedCentre(const RectInt& r);

  const BpRoom* from = nullptr;
  const BpRoom* to = nullptr;
  const BpGrid& map;
  const BpIntGrid& corMap;
  int width, height;
  KvVecInt target;
  std::deque<Node> nodes;
  std::unique_ptr<PriorityQueue<Node*, float>> queue;
  BpIntGrid closed;
  std::vector<std::vector<Node*>> open;
  int expanded_ = 0;
};

}  // namespace kv
