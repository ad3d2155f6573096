// Delimited text tables: one row per line, cells split at the delimiter, no quoting, "#" comment lines,
// the first remaining row the header. Csv2Json turns a table into a JSON array of objects keyed by the
// header; cells of digits only are numbers, true/false in any case booleans, all else text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JsonRecord.h"

namespace kv {

class CsvRow {
public:
  explicit CsvRow(std::vector<std::string> cells) : data(std::move(cells)) {}
  int Count() const { return static_cast<int>(data.size()); }
  bool HasNext() const { return index < Count(); }
  // The next cell, or the empty text once all are read (index then stays).
  std::string NextString();
  // Conversions raise std::invalid_argument for unparsable cells (the empty text past the end included).
  int NextInt();
  float NextFloat();
  double NextDouble();
  // "TRUE" or "true"; reading past the last cell raises std::out_of_range.
  bool NextBool();
  // By column, without moving index; a column outside the row raises std::out_of_range.
  const std::string& AsString(int column) const;
  int AsInt(int column) const;
  float AsFloat(int column) const;
  double AsDouble(int column) const;
  bool AsBool(int column) const { return AsString(column) == "TRUE"; }

  std::vector<std::string> data;
  int index = 0;
};

enum class CsvCellOption { KeepEmpty, DropEmpty };

class CsvParser {
public:
  void Parse(std::string_view text, std::string_view delimiter, CsvCellOption option);
  void Parse(std::string_view text, char delimiter) { Parse(text, std::string_view(&delimiter, 1), CsvCellOption::KeepEmpty); }
  int Count() const { return static_cast<int>(data.size()); }
  // Raises std::out_of_range outside the rows.
  const CsvRow& GetRow(int i) const { return data.at(static_cast<size_t>(i)); }
  CsvRow& GetRow(int i) { return data.at(static_cast<size_t>(i)); }

  std::vector<CsvRow> data;
};

class Csv2Json {
public:
  // The JSON array's text, two-space indented, one member per line. A text with no row raises
  // std::runtime_error.
  static std::string ToJson(std::string_view csv, char delimiter);
  // The same table as a JSON value, for the readers. A digits-only cell with a leading zero, or too long
  // for 64 bits, stays text: bare, it is no valid JSON number, and the record reader converts text anyway.
  // Untyped, every cell stays text.
  static Json ToJsonValue(std::string_view csv, char delimiter, bool typed = true);
  static bool IsNumber(std::string_view value);
  static bool IsBool(std::string_view value);
};

}  // namespace kv
