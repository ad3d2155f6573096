// The table mechanics the area's unit kinds share: tick-then-collect, insert with the duplicate
// check, look-up. Private to the area's sources.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/math/KvTime.h"

namespace kv::area_tables {

template <class Map, class Handler>
void TickTable(Map& table, const KvTime& time, Handler onDead) {
  // Collected first, so the handlers may change the table.
  std::vector<typename Map::mapped_type> dead;
  for (auto& [no, unit] : table) {
    unit->OnTick(time);
    if (unit->IsDead()) dead.push_back(unit);
  }
  for (auto& unit : dead) onDead(unit);
}

template <class Map, class Ptr>
void Insert(Map& table, Ptr unit, const char* kind) {
  int no = unit->no();
  if (!table.emplace(no, std::move(unit)).second) {
    throw std::invalid_argument(std::string("An area holds two ") + kind + " numbered " + std::to_string(no));
  }
}

template <class Map>
auto* Find(const Map& table, int no) {
  auto it = table.find(no);
  return it == table.end() ? nullptr : it->second.get();
}

}  // namespace kv::area_tables
