// A layout as text, for the golden catalog and for messages: the picture (top row first), the rooms,
// the corridors and the final generator state.
#pragma once
#include <sstream>
#include <string>

#include "areagen/sketch/BluePrint.h"

namespace kvtest {

inline char CellChar(const kv::BpTile& t) {
  switch (t.type) {
    case kv::BpTileType::Room: return '.';
    case kv::BpTileType::Wall: return '#';
    case kv::BpTileType::Corridor: return ',';
    case kv::BpTileType::Gate: return '+';
    case kv::BpTileType::Smoothing: return ':';
    default: break;
  }
  // Empty: region 1 blank, other regions by their number.
  if (t.group == 1) return ' ';
  return static_cast<char>('a' + (t.group - 2) % 26);
}

inline std::string Picture(const kv::BluePrint& bp) {
  std::string out;
  for (int y = bp.height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < bp.width; ++x) row += CellChar(bp.map[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += "|" + row + "\n";
  }
  return out;
}

inline std::string LayoutText(const kv::BluePrint& bp) {
  std::ostringstream out;
  out << "size " << bp.width << " x " << bp.height << ", seed " << bp.seed << "\n";
  out << Picture(bp);
  for (const kv::BpRoom& r : bp.rooms) {
    out << "room " << r.no << ": " << r.rect.ToString();
    for (const kv::RectInt& n : r.noise) out << " + (" << n.ToString() << ")";
    out << "\n";
  }
  for (const kv::BpCorridor& c : bp.corridors) {
    out << "corridor " << c.from << " -> " << c.to << ":";
    for (const kv::KvVecInt& p : c.path) out << " " << p.x << "," << p.y;
    if (!c.noise.empty()) {
      out << " noise";
      for (const kv::KvVecInt& p : c.noise) out << " " << p.x << "," << p.y;
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace kvtest
