// Delimited text tables: any text splits into rows, converts to JSON (text and value) or says it has
// no header, and the cell readers raise only their documented errors. The JSON text is valid JSON
// whenever the table's cells are UTF-8 and no cell is a number with a leading zero (written bare, by
// design). The first byte picks the delimiter.
#include <stdexcept>

#include "FuzzSupport.h"
#include "foundation/json/Csv.h"

namespace {

bool PlainCells(const kv::CsvParser& parser) {
  for (const auto& row : parser.data) {
    for (const auto& cell : row.data) {
      for (char c : cell) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
      }
      if (cell.size() > 1 && cell[0] == '0' && kv::Csv2Json::IsNumber(cell)) return false;
    }
  }
  return true;
}

void ReadCells(kv::CsvRow row) {
  for (int c = -1; c <= row.Count(); ++c) {
    try {
      (void)row.AsString(c);
      (void)row.AsInt(c);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    try {
      (void)row.AsDouble(c);
      (void)row.AsFloat(c);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
  }
  while (row.HasNext()) {
    try {
      (void)row.NextInt();
    } catch (const std::invalid_argument&) {
    }
  }
  try {
    (void)row.NextBool();
  } catch (const std::out_of_range&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  if (size == 0) return 0;
  const char delimiters[] = {'\t', ',', ';', '|'};
  char delimiter = delimiters[data[0] % 4];
  std::string_view text = kvfuzz::Text(data + 1, size - 1);

  kv::CsvParser parser;
  parser.Parse(text, delimiter);
  for (const auto& row : parser.data) ReadCells(row);
  kv::CsvParser dropping;
  dropping.Parse(text, ", \t", kv::CsvCellOption::DropEmpty);
  for (const auto& row : dropping.data) {
    for (const auto& cell : row.data) KV_FUZZ_CHECK(!cell.empty());
  }

  if (parser.Count() == 0) {
    bool refused = false;
    try {
      (void)kv::Csv2Json::ToJson(text, delimiter);
    } catch (const std::runtime_error&) {
      refused = true;
    }
    KV_FUZZ_CHECK(refused);
    return 0;
  }
  std::string json = kv::Csv2Json::ToJson(text, delimiter);
  kv::Json typed = kv::Csv2Json::ToJsonValue(text, delimiter);
  kv::Json untyped = kv::Csv2Json::ToJsonValue(text, delimiter, false);
  KV_FUZZ_CHECK(typed.size() == static_cast<size_t>(parser.Count() - 1));
  KV_FUZZ_CHECK(untyped.size() == typed.size());
  if (PlainCells(parser)) {
    auto parsed = kv::Json::parse(json, nullptr, false);
    KV_FUZZ_CHECK(!parsed.is_discarded());
    KV_FUZZ_CHECK(parsed.size() == typed.size());
  }
  return 0;
}
