/*
 * Splits delimited text into rows of cells and turns such a table into JSON, as text or as a value
 * tree. Both Csv2Json forms run CsvParser, take row 0 as the keys, and draw the cells of each
 * later row through NextString. A row shorter than the header is therefore filled up with empty
 * text, and cells beyond the header are dropped. Drawing cells moves the row's index forward and
 * nothing here moves it back, while the column methods leave it alone.
 */
#include "foundation/json/Csv.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace kv {

namespace {

// from_chars takes no leading plus and skips no blanks, so the plus is removed here and the whole
// cell must be used up: "+5" gives 5, while "5 " raises, as does "1.5" read as an int. A number
// too large for T raises the same exception.
template <class T>
T ParseNumber(const std::string& cell) {
  std::string_view s = cell;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  T v{};
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) {
    throw std::invalid_argument("Input string '" + cell + "' was not in a correct format.");
  }
  return v;
}

// The negative test has to come before the cast, which would turn -1 into a huge index.
const std::string& Cell(const std::vector<std::string>& data, int column) {
  if (column < 0 || column >= static_cast<int>(data.size())) throw std::out_of_range("column outside the row");
  return data[static_cast<size_t>(column)];
}

// Lines split at CR and LF, empty pieces dropped, "#" lines skipped.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  // With "a\r\nb" (4 characters) pos runs 0, 2, 3, 5: the pieces are "a", an empty one between CR
  // and LF, and "b", and 5 is past the size, which ends the loop.
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.front() != '#') fn(line);
    pos = end + 1;
  }
}

// A JSON string's content: quote, backslash and control characters escaped (a tab cannot reach here
// as a cell, but another delimiter leaves tabs in the cells).
void AppendEscaped(std::string& out, std::string_view cell) {
  // Control characters are tested as unsigned char: where char is signed, the bytes of multi-byte
  // UTF-8 are negative and would otherwise be escaped as well.
  for (char c : cell) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += buf;
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string CsvRow::NextString() {
  if (index >= Count()) return {};
  return data[static_cast<size_t>(index++)];
}
// The cell is taken before it is parsed, so after a raise index already stands past the bad cell
// and the next call reads the one after it.
int CsvRow::NextInt() { return ParseNumber<int>(NextString()); }
float CsvRow::NextFloat() { return ParseNumber<float>(NextString()); }
double CsvRow::NextDouble() { return ParseNumber<double>(NextString()); }

bool CsvRow::NextBool() {
  // The bounds check runs before the increment, so a raise leaves index unmoved. Spellings such as
  // "True" or "1" read as false.
  const std::string& cell = Cell(data, index);
  ++index;
  return cell == "TRUE" || cell == "true";
}

const std::string& CsvRow::AsString(int column) const { return Cell(data, column); }
int CsvRow::AsInt(int column) const { return ParseNumber<int>(Cell(data, column)); }
float CsvRow::AsFloat(int column) const { return ParseNumber<float>(Cell(data, column)); }
double CsvRow::AsDouble(int column) const { return ParseNumber<double>(Cell(data, column)); }

void CsvParser::Parse(std::string_view text, std::string_view delimiter, CsvCellOption option) {
  // Each call replaces the earlier rows. Cells are copied into strings, so text need not outlive
  // the call.
  data.clear();
  ForEachLine(text, [&](std::string_view line) {
    std::vector<std::string> cells;
    size_t pos = 0;
    while (true) {
      // Each character of delimiter splits by itself: ",;" cuts at a comma and at a semicolon. An
      // empty delimiter leaves the line as one cell.
      size_t end = delimiter.empty() ? std::string_view::npos : line.find_first_of(delimiter, pos);
      std::string_view cell = line.substr(pos, end == std::string_view::npos ? line.npos : end - pos);
      // With KeepEmpty "a,,b," gives four cells: "a", empty, "b", empty. DropEmpty gives two, so
      // column numbers then no longer match the header's.
      if (!cell.empty() || option == CsvCellOption::KeepEmpty) cells.emplace_back(cell);
      if (end == std::string_view::npos) break;
      pos = end + 1;
    }
    data.emplace_back(std::move(cells));
  });
}

// A sign or a decimal point makes the answer false, so "-5" and "1.5" end up as JSON text.
bool Csv2Json::IsNumber(std::string_view value) {
  if (value.empty()) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool Csv2Json::IsBool(std::string_view value) { return record_detail::IEquals(value, "true") || record_detail::IEquals(value, "false"); }

std::string Csv2Json::ToJson(std::string_view csv, char delimiter) {
  CsvParser parser;
  parser.Parse(csv, delimiter);
  // A text of nothing but blank lines and "#" lines lands here as well. A header alone is valid
  // and gives an empty array.
  if (parser.Count() == 0) throw std::runtime_error("Csv2Json: the table has no header row");
  CsvRow header = parser.GetRow(0);
  std::vector<std::string> keys;
  for (int i = 0, n = header.Count(); i < n; ++i) keys.push_back(header.NextString());

  std::string out = "[\n";
  for (int r = 1; r < parser.Count(); ++r) {
    CsvRow& row = parser.GetRow(r);
    out += "  {\n";
    for (size_t k = 0; k < keys.size(); ++k) {
      out += "    \"";
      AppendEscaped(out, keys[k]);
      out += "\": ";
      std::string cell = row.NextString();
      uint64_t number = 0;
      // Digits past 64 bits stay text, as in the value form: a bare one could overflow a double.
      if (IsNumber(cell) && (cell[0] == '0' || std::from_chars(cell.data(), cell.data() + cell.size(), number).ec ==
                                                    std::errc())) {
        out += cell;
      } else if (IsBool(cell)) {
        // IsBool has matched the whole word, so the first letter decides.
        out += (cell[0] == 't' || cell[0] == 'T') ? "true" : "false";
      } else {
        out += '"';
        AppendEscaped(out, cell);
        out += '"';
      }
      if (k + 1 < keys.size()) out += ',';
      out += '\n';
    }
    out += "  }";
    if (r + 1 < parser.Count()) out += ',';
    out += '\n';
  }
  out += "]\n";
  return out;
}

Json Csv2Json::ToJsonValue(std::string_view csv, char delimiter, bool typed) {
  CsvParser parser;
  parser.Parse(csv, delimiter);
  if (parser.Count() == 0) throw std::runtime_error("Csv2Json: the table has no header row");
  const auto& keys = parser.GetRow(0).data;
  Json rows = Json::array();
  for (int r = 1; r < parser.Count(); ++r) {
    CsvRow& row = parser.GetRow(r);
    Json obj = Json::object();
    for (const auto& key : keys) {
      std::string cell = row.NextString();
      // A header name that occurs twice leads to the same slot, so the later column's value wins;
      // ToJson writes both members.
      Json& v = obj[key];
      uint64_t number = 0;
      if (!typed) {
        v = std::move(cell);
      } else if (IsNumber(cell) && (cell.size() == 1 || cell[0] != '0') &&
          std::from_chars(cell.data(), cell.data() + cell.size(), number).ec == std::errc()) {
        // 18446744073709551615 is the largest cell that becomes a number; one more makes
        // from_chars report a range error, and the cell stays text.
        v = number;
      } else if (IsBool(cell)) {
        v = cell[0] == 't' || cell[0] == 'T';
      } else {
        v = std::move(cell);
      }
    }
    rows.push_back(std::move(obj));
  }
  return rows;
}

}  // namespace kv
