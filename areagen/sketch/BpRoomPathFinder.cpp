/*
 * BuildPath resets the search state, queues the start cell and pops nodes by cost plus estimate
 * until IsGoal accepts one. NewNode filters and queues the neighbours, and MakePath follows the
 * prev links back. `open` holds the queued node of a cell and `closed` marks popped cells, both
 * indexed [y][x]. The deque owns the nodes, while queue, open and prev point into it, so a finder
 * runs one search at a time.
 */
#include "areagen/sketch/BpRoomPathFinder.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/Log.h"

namespace kv {

BpRoomPathFinder::Node BpRoomPathFinder::Node::Build(Node* prev, KvVecInt pos, float h, int direction) {
  Node n;
  n.pos = pos;
  n.prev = prev;
  n.direction = direction;
  n.h = h;
  if (prev) {
    n.inside = prev->inside;
    n.d = prev->d + 1;
    // A turning step costs 2.1 in all. Left, left, up from the start adds 2.1, 1 and 2.1, so d is
    // 5.2; the start's direction 0 matches no step.
    if (direction != prev->direction) n.d = prev->d + 1 + 1.1f;
  }
  return n;
}

BpRoomPathFinder::BpRoomPathFinder(const BpGrid& map_, const BpIntGrid& corMap_, int width_, int height_)
    : map(map_), corMap(corMap_), width(width_), height(height_) {}

float BpRoomPathFinder::CalculateHeuristic(KvVecInt a, KvVecInt b) {
  const int dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

KvVecInt BpRoomPathFinder::TruncatedCentre(const RectInt& r) {
  // The cast cuts toward zero: xMin 3 with width 5 gives 5.5, so 5, while xMin -3 gives -0.5, so
  // 0.
  return {static_cast<int>(static_cast<float>(r.xMin) + static_cast<float>(r.width) * 0.5f),
          static_cast<int>(static_cast<float>(r.yMin) + static_cast<float>(r.height) * 0.5f)};
}

bool BpRoomPathFinder::IsGoal(KvVecInt c) const {
  // Reads `to`, so BuildPath must have set it, and indexes without a range check, so the cell must
  // lie inside the grid.
  return map[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)].no == to->no ||
         corMap[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] == to->no;
}

std::optional<std::vector<KvVecInt>> BpRoomPathFinder::MakePath(const Node* node) const {
  if (!node) {
    log::error("No Path");
    return std::nullopt;
  }
  std::vector<KvVecInt> path;
  for (const Node* n = node; n; n = n->prev) path.push_back(n->pos);
  std::reverse(path.begin(), path.end());
  return path;
}

std::optional<std::vector<KvVecInt>> BpRoomPathFinder::BuildPath(const BpRoom& from_, const BpRoom& to_) {
  from = &from_;
  to = &to_;
  nodes.clear();
  closed.assign(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width), 0));
  open.assign(static_cast<size_t>(height), std::vector<Node*>(static_cast<size_t>(width), nullptr));
  expanded_ = 0;
  queue = std::make_unique<PriorityQueue<Node*, float>>(0.0f);

  const KvVecInt start = TruncatedCentre(from->rect);
  target = TruncatedCentre(to->rect);
  if (start.x < 0 || start.y < 0 || start.x >= width || start.y >= height) return std::nullopt;
  Node& first = nodes.emplace_back(Node::Build(nullptr, start, CalculateHeuristic(start, target), 0));
  queue->Insert(&first, first.v());
  open[static_cast<size_t>(start.y)][static_cast<size_t>(start.x)] = &first;

  // An 8 x 8 grid gives 16: c is 0 at the first pop that is not a goal, so 16 cells are expanded
  // and the 17th such pop ends the search.
  const int limit = width * height / 4;
  int c = -1;
  while (!queue->IsEmpty()) {
    Node* node = queue->Pop();
    const auto y = static_cast<size_t>(node->pos.y), x = static_cast<size_t>(node->pos.x);
    open[y][x] = nullptr;
    closed[y][x] = 1;
    // Tested before the limit, so a goal popped just as the limit is reached still yields its
    // path.
    if (IsGoal(node->pos)) return MakePath(node);
    if (++c >= limit) {
      log::error("Exceed search limit");
      return std::nullopt;
    }
    ++expanded_;
    const KvVecInt p = node->pos;
    NewNode({p.x - 1, p.y}, node, 1);
    NewNode({p.x + 1, p.y}, node, 2);
    NewNode({p.x, p.y + 1}, node, 3);
    NewNode({p.x, p.y - 1}, node, 4);
  }
  return std::nullopt;
}

void BpRoomPathFinder::NewNode(KvVecInt cell, Node* prev, int direction) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= width || cell.y >= height) return;
  const auto y = static_cast<size_t>(cell.y), x = static_cast<size_t>(cell.x);
  const BpTile& t = map[y][x];
  if (!t.IsEmpty()) {
    if (!prev->inside) {
      // Outside, the only filled tiles a path may enter are the target room's own, except its
      // corner walls.
      if (t.no != to->no || to->IsCornerWall(cell)) return;
    } else if (t.type == BpTileType::Wall) {
      if (from->IsCornerWall(cell) || to->IsCornerWall(cell)) return;
      // Leaving the start room: the popped node's remaining neighbours and later children are outside.
      prev->inside = false;
    }
  }
  if (closed[y][x]) return;
  Node n = Node::Build(prev, cell, CalculateHeuristic(cell, target), direction);
  if (open[y][x]) return;
  // A deque keeps its elements in place when it grows at the end, so the pointers held by queue,
  // open and prev stay valid.
  Node& stored = nodes.emplace_back(n);
  open[y][x] = &stored;
  queue->Insert(&stored, stored.v());
}

}  // namespace kv
