// The two small text formats of room profiles: the tilemap cell grid and the 7 x 7 enemy formation.
// Both are plain records, so profile blocks can hold them as parameter values read from JSON.
//
// Cell grid: lines of numbers split at single blanks or tabs; the first text line is the top row,
// and GetCells returns the rows bottom first. Formation: exactly seven lines of seven cells joined by
// single line feeds; '0' is empty, '1' the main enemy, '2' the second; the first text line is the
// formation's lowest row in the world.
#pragma once
#include <string>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvVec.h"
#include "model/area/BpGrid.h"
#include "model/hero/KvVecJson.h"
#include "model/rules/RuleWorldRows.h"

namespace kv {

class KvRpTilemapCells {
public:
  std::string lines;
  // The room rectangle, computed on first use (while its width is 0 or less).
  RectInt rect;

  // Rows bottom first; a piece that is not a number reads as 0 and is logged.
  std::vector<std::vector<int>> GetCells() const;
  // The bounding rectangle of the non-zero cells; kept only when there is one.
  RectInt GetRoomRect();

  KV_RECORD(KvRpTilemapCells, lines, rect)
};

// One cell of a parsed formation.
struct KvRpEnemyMark {
  int codeHolder = 0;
  KvVec pos;
  bool operator==(const KvRpEnemyMark&) const = default;
  KV_RECORD(KvRpEnemyMark, codeHolder, pos)
};

struct KvRpEnemy {
  int code = 0;
  KvVec pos;
  bool operator==(const KvRpEnemy&) const = default;
  KV_RECORD(KvRpEnemy, code, pos)
};

// `key` names the formation in messages.
class KvRpFormation {
public:
  std::string lines;

  // Logs "invalid formation: <key>" and returns the marks of the lines before the faulty one.
  std::vector<KvRpEnemyMark> Parse(const std::string& key) const;
  // The number of different code holders.
  int GetUnitCount(const std::string& key) const;
  // Marks with enemy codes of the row; one draw from random. A holder without a code is logged as
  // "Not enough enemy code list" and skipped.
  std::vector<KvRpEnemy> GetEnemies(const std::string& key, const RuleAreaEnemy& row, KvRandom& random) const;

  KV_RECORD(KvRpFormation, lines)
};

}  // namespace kv
