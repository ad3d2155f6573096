/*
 * Pins down how separated text becomes JSON and how its cells are read back. The parser splits
 * text into rows, Csv2Json uses the first remaining row as member names and types the cells below
 * it, and CsvRow reads cells either in sequence or by column. Csv2Json has a text form and a value
 * form, and they treat numbers with leading zeros differently.
 */
#include "foundation/json/Csv.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The comment line and the blank last line vanish, so the header is the second line of the input.
TEST(Csv2Json, WorkedExample) {
  std::string csv = "# enemies\ncode\tname\thp\tboss\n3\trat\t120\tTRUE\n\n";
  EXPECT_EQ(Csv2Json::ToJson(csv, '\t'),
            "[\n"
            "  {\n"
            "    \"code\": 3,\n"
            "    \"name\": \"rat\",\n"
            "    \"hp\": 120,\n"
            "    \"boss\": true\n"
            "  }\n"
            "]\n");
}

TEST(Csv2Json, CellTyping) {
  struct Case {
    const char* cell;
    const char* written;
  };
  // In the text form a cell of digits is written bare, leading zeros included. A sign, a point, an
  // exponent or a space makes it text, and true and false are known in any case.
  const Case cases[] = {
      {"007", "007"},         {"True", "true"},       {"fAlse", "false"},       {"-5", "\"-5\""},
      {"1.5", "\"1.5\""},     {"1e3", "\"1e3\""},     {" 7", "\" 7\""},         {"", "\"\""},
      {"a\\nb", "\"a\\\\nb\""}, {"say \"hi\"", "\"say \\\"hi\\\"\""},
  };
  for (const auto& c : cases) {
    // The second column is there so that the tested value is followed by a comma, which the search
    // below relies on.
    std::string out = Csv2Json::ToJson(std::string("v\tw\n") + c.cell + "\tx", '\t');
    EXPECT_NE(out.find(std::string("\"v\": ") + c.written + ",\n"), std::string::npos) << c.cell << "\n" << out;
  }
}

TEST(Csv2Json, ShapesOfTables) {
  // A header without rows is an empty table, but input without a header is an error.
  EXPECT_EQ(Csv2Json::ToJson("a\tb\n", '\t'), "[\n]\n");
  EXPECT_THROW(Csv2Json::ToJson("", '\t'), std::runtime_error);
  EXPECT_THROW(Csv2Json::ToJson("#only\n\n", '\t'), std::runtime_error);
  // short rows give empty texts, extra cells are ignored, two rows separated by a comma
  auto j = Json::parse(Csv2Json::ToJson("a\tb\n1\n2\t3\t4\n", '\t'));
  EXPECT_EQ(j.dump(), R"([{"a":1,"b":""},{"a":2,"b":3}])");
}

TEST(Csv2Json, ValueFormKeepsInvalidNumbersAsText) {
  // The value form needs real numbers: 007 is no JSON number and the long one does not fit 64
  // bits, so both stay text.
  auto v = Csv2Json::ToJsonValue("a\tb\tc\td\n007\t12\tTRUE\t99999999999999999999999\n", '\t');
  EXPECT_EQ(v.dump(), R"([{"a":"007","b":12,"c":true,"d":"99999999999999999999999"}])");
}

TEST(CsvParser, LineEndingsCommentsAndEmptyCells) {
  for (const char* text : {"a\tb\r\n1\t2\r\n", "a\tb\n1\t2\n", "a\tb\r1\t2\r", "\n\na\tb\n\n#c\n1\t2"}) {
    CsvParser p;
    p.Parse(text, '\t');
    // The parser itself knows no header, so it counts as row 0 and the data is row 1.
    ASSERT_EQ(p.Count(), 2) << text;
    EXPECT_EQ(p.GetRow(1).data, (std::vector<std::string>{"1", "2"}));
  }
  CsvParser p;
  // A comment needs its # as the very first character; after a space it is an ordinary cell.
  p.Parse(" #x\ty", '\t');
  ASSERT_EQ(p.Count(), 1);
  EXPECT_EQ(p.GetRow(0).AsString(0), " #x");
  // Parsing again replaces the earlier rows, and every character of the separator text splits on
  // its own.
  p.Parse("a,,b;c", ",;", CsvCellOption::DropEmpty);
  EXPECT_EQ(p.GetRow(0).data, (std::vector<std::string>{"a", "b", "c"}));
  p.Parse("a,,b", ",", CsvCellOption::KeepEmpty);
  EXPECT_EQ(p.GetRow(0).data, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_THROW(p.GetRow(5), std::out_of_range);
}

TEST(CsvRow, SequentialAndColumnReads) {
  CsvRow row({"12", "-1.5", "true", "TRUE", "x"});
  EXPECT_EQ(row.NextInt(), 12);
  EXPECT_FLOAT_EQ(row.NextFloat(), -1.5f);
  EXPECT_TRUE(row.NextBool());
  EXPECT_TRUE(row.AsBool(3));
  EXPECT_FALSE(row.AsBool(2));  // by column only "TRUE" counts
  EXPECT_TRUE(row.NextBool());
  // The failed read still uses up its cell, which is why the next read is already past the end.
  EXPECT_THROW(row.NextInt(), std::invalid_argument);  // "x"
  EXPECT_EQ(row.NextString(), "");                     // past the end, index stays
  EXPECT_EQ(row.index, 5);
  // Past the end the sequential reads differ: text gives an empty string, a number fails to
  // convert, and a truth value is out of range.
  EXPECT_THROW(row.NextInt(), std::invalid_argument);
  EXPECT_THROW(row.NextBool(), std::out_of_range);
  EXPECT_THROW(row.AsInt(9), std::out_of_range);
  EXPECT_DOUBLE_EQ(row.AsDouble(1), -1.5);
}

}  // namespace
}  // namespace kv
