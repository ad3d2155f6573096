/*
 * Reads room text into cell numbers and enemy marks, then turns marks into enemies using a rule
 * row. Both formats share Trim and Split but differ in strictness: a bad tilemap cell becomes 0
 * and reading goes on, while a malformed formation line stops the parse. Parsed formations are not
 * cached, so each query reads the text again.
 */
#include "areagen/build/KvRpTextFormats.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <string_view>

#include "foundation/core/Log.h"

namespace kv {

namespace {

constexpr int kFormationSize = 7;

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Every separator splits, so two in a row leave an empty piece.
std::vector<std::string_view> Split(std::string_view s, std::string_view separators) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (separators.find(s[i]) == std::string_view::npos) continue;
    pieces.push_back(s.substr(start, i - start));
    start = i + 1;
  }
  // The rest after the last separator is always added, so even an empty text yields one empty
  // piece.
  pieces.push_back(s.substr(start));
  return pieces;
}

}  // namespace

std::vector<std::vector<int>> KvRpTilemapCells::GetCells() const {
  std::vector<std::vector<int>> rows;
  const std::string_view text = Trim(lines);
  if (text.empty()) return rows;
  for (std::string_view line : Split(text, "\n")) {
    std::vector<int> row;
    // Trimming each line also removes a carriage return before the line feed.
    for (std::string_view piece : Split(Trim(line), " \t")) {
      int v = 0;
      auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
      // The whole piece must be a number that fits an int, so "3x" and an empty piece both fail.
      // Storing 0 keeps the later columns in place.
      if (ec != std::errc() || end != piece.data() + piece.size()) {
        log::error("invalid cell: '", piece, "'");
        v = 0;
      }
      row.push_back(v);
    }
    rows.push_back(std::move(row));
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

// The bounds start inverted, so a grid without non-zero cells gives width 0 - 999 + 1 = -998. That
// rectangle is returned but not stored, and the next call computes it again. Filled columns 2 to 5
// give xMin 2 and width 4.
RectInt KvRpTilemapCells::GetRoomRect() {
  if (rect.width > 0) return rect;
  int xMin = 999, yMin = 999, xMax = 0, yMax = 0;
  const auto cells = GetCells();
  for (size_t r = 0; r < cells.size(); ++r) {
    for (size_t c = 0; c < cells[r].size(); ++c) {
      if (cells[r][c] == 0) continue;
      xMin = std::min(xMin, static_cast<int>(c));
      yMin = std::min(yMin, static_cast<int>(r));
      xMax = std::max(xMax, static_cast<int>(c));
      yMax = std::max(yMax, static_cast<int>(r));
    }
  }
  const RectInt found(xMin, yMin, xMax - xMin + 1, yMax - yMin + 1);
  if (found.width > 0) rect = found;
  return found;
}

std::vector<KvRpEnemyMark> KvRpFormation::Parse(const std::string& key) const {
  std::vector<KvRpEnemyMark> marks;
  // Only the text's outer ends are trimmed. A blank at the end of an inner line makes an eighth
  // piece, and a carriage return plus line feed makes an extra row; either one fails the size
  // checks.
  const auto rows = Split(Trim(lines), "\n\r");
  if (rows.size() != kFormationSize) {
    log::error("invalid formation: " + key);
    return marks;
  }
  for (int i = 0; i < kFormationSize; ++i) {
    const auto cells = Split(rows[static_cast<size_t>(i)], " \t");
    if (cells.size() != kFormationSize) {
      log::error("invalid formation: " + key);
      return marks;
    }
    for (int j = 0; j < kFormationSize; ++j) {
      const std::string_view cell = cells[static_cast<size_t>(j)];
      // An empty piece (two separators in a row) is read as an empty cell.
      if (cell.empty() || cell[0] == '0') continue;
      // Holders count from 0, so '1' becomes 0 and '2' becomes 1. Just the first character of a
      // cell is read.
      marks.push_back({cell[0] - '1', {static_cast<float>(j), static_cast<float>(i)}});
    }
  }
  return marks;
}

int KvRpFormation::GetUnitCount(const std::string& key) const {
  std::set<int> holders;
  for (const KvRpEnemyMark& m : Parse(key)) holders.insert(m.codeHolder);
  return static_cast<int>(holders.size());
}

std::vector<KvRpEnemy> KvRpFormation::GetEnemies(const std::string& key, const RuleAreaEnemy& row,
                                                 KvRandom& random) const {
  const auto marks = Parse(key);
  const int u = GetUnitCount(key);
  const std::vector<int>& codes = row.codes;
  const int count = static_cast<int>(codes.size());
  // Holders the row has no code for get no entry, and no draw is made for them.
  std::map<int, int> holderCode;
  // A formation of one kind may use any code of the row. With two kinds the first code is reserved
  // for the main enemy and the second kind draws from the rest: codes 40, 41, 42 give main 40 and
  // second 41 or 42.
  if (u == 1) {
    if (count > 0) holderCode[0] = codes[static_cast<size_t>(random.NextInt(count))];
  } else {
    if (count > 0) holderCode[0] = codes[0];
    if (count > 1) holderCode[1] = codes[static_cast<size_t>(1 + random.NextInt(count - 1))];
  }
  std::vector<KvRpEnemy> enemies;
  int main = 0;
  for (const KvRpEnemyMark& m : marks) {
    int h = m.codeHolder;
    if (h >= count) {
      log::error("Not enough enemy code list");
      continue;
    }
    if (h == 0) {
      // Main marks beyond the row's limit turn into the second kind: with a limit of 1, three '1'
      // marks next to a '2' give one main enemy and two of the second kind. A formation of one
      // kind ignores the limit.
      if (main < row.maxMainCount || u <= 1) {
        ++main;
      } else {
        h = 1;
      }
    }
    // Also catches a main mark turned into the second kind when the row has a single code, as the
    // size check above ran on the old holder.
    auto it = holderCode.find(h);
    if (it == holderCode.end()) {
      log::error("Not enough enemy code list");
      continue;
    }
    enemies.push_back({it->second, m.pos});
  }
  return enemies;
}

}  // namespace kv
