// g++ 12 destroys twice a lambda with by-value captures that is written inside a co_await expression
// (a heap double free under ASan, silent corruption without it). This scans the sources for that shape,
// so it is caught at review time instead of as a rare crash.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Captures that hold nothing to destroy: none, by reference, this.
bool HarmlessCapture(std::string item) {
  auto b = item.find_first_not_of(" \t\n");
  if (b == std::string::npos) return true;
  item = item.substr(b, item.find_last_not_of(" \t\n") - b + 1);
  return item == "&" || item == "this" || item == "*this" ? item != "*this" : item.front() == '&';
}

// The capture list of a lambda introduced at text[open] ('['), or nothing when it is not a lambda.
std::optional<std::string> LambdaCaptures(const std::string& t, size_t open) {
  size_t close = t.find(']', open);
  if (close == std::string::npos || t.find('[', open + 1) < close) return std::nullopt;
  size_t i = close + 1;
  auto skipSpace = [&] {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
  };
  skipSpace();
  if (i < t.size() && t[i] == '(') {
    int depth = 0;
    for (; i < t.size(); ++i) {
      if (t[i] == '(') ++depth;
      else if (t[i] == ')' && --depth == 0) break;
    }
    ++i;
    skipSpace();
  }
  if (t.compare(i, 7, "mutable") == 0) {
    i += 7;
    skipSpace();
  }
  if (t.compare(i, 2, "->") == 0) {
    while (i < t.size() && t[i] != '{' && t[i] != ';') ++i;
  }
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  return t.substr(open + 1, close - open - 1);
}

// Comments and string literals blanked out, so prose about co_await is not read as code.
std::string CodeOnly(const std::string& t) {
  std::string out = t;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 2, "//") == 0) {
      for (; i < t.size() && t[i] != '\n'; ++i) out[i] = ' ';
    } else if (t.compare(i, 2, "/*") == 0) {
      size_t e = t.find("*/", i + 2);
      e = e == std::string::npos ? t.size() : e + 2;
      for (; i < e; ++i)
        if (t[i] != '\n') out[i] = ' ';
      --i;
    } else if (t[i] == '"' && (i == 0 || t[i - 1] != '\'')) {
      for (++i; i < t.size() && t[i] != '"'; ++i) {
        if (t[i] == '\\') out[i++] = ' ';
        if (i < t.size()) out[i] = ' ';
      }
    }
  }
  return out;
}

std::vector<std::string> Offences(const std::string& source) {
  std::string text = CodeOnly(source);
  std::vector<std::string> out;
  for (size_t at = text.find("co_await"); at != std::string::npos; at = text.find("co_await", at + 8)) {
    size_t end = text.find(';', at);
    std::string stmt = text.substr(at, std::min<size_t>(end == std::string::npos ? 400 : end - at, 2000));
    for (size_t open = stmt.find('['); open != std::string::npos; open = stmt.find('[', open + 1)) {
      auto captures = LambdaCaptures(stmt, open);
      if (!captures) continue;
      std::stringstream list(*captures);
      std::string item;
      bool bad = false;
      while (std::getline(list, item, ',')) bad = bad || !HarmlessCapture(item);
      if (bad) {
        out.push_back(stmt.substr(0, stmt.find('\n')));
        break;
      }
    }
  }
  return out;
}

TEST(CoroutineLint, RecognisesTheDangerousShape) {
  EXPECT_EQ(Offences("co_await WaitUntil{[s = name]{ return s.empty(); }};").size(), 1u);
  EXPECT_EQ(Offences("co_await Child([=]() { Go(); });").size(), 1u);
  EXPECT_EQ(Offences("co_await WaitUntil{[this] { return done; }};").size(), 0u);
  EXPECT_EQ(Offences("co_await WaitUntil{[&] { return done; }};").size(), 0u);
  EXPECT_EQ(Offences("auto c = [s]{ return s; };\nco_await WaitUntil{c};").size(), 0u);
  EXPECT_EQ(Offences("co_await list[i];").size(), 0u);
  EXPECT_EQ(Offences("// co_await WaitUntil{[s]{ return s; }};\nint x;").size(), 0u);
}

TEST(CoroutineLint, NoCapturingLambdaInsideACoAwait) {
  fs::path root = fs::path(GAME_SOURCE_RESOURCES).parent_path();
  std::vector<std::string> found;
  for (const char* dir : {"engine", "foundation", "ui", "model", "areagen", "online", "presentation", "behaviour",
                          "script", "hud", "puzzle", "app", "tests", "bench"}) {
    if (!fs::exists(root / dir)) continue;
    for (auto& e : fs::recursive_directory_iterator(root / dir)) {
      auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      if (e.path().filename() == "coroutine_lint_test.cpp") continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      for (auto& o : Offences(ss.str())) found.push_back(fs::relative(e.path(), root).string() + ": " + o);
    }
  }
  std::string all;
  for (auto& f : found) all += f + "\n";
  EXPECT_TRUE(found.empty()) << "name these lambdas before the co_await:\n" << all;
}

}  // namespace
