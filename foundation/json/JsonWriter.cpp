#include "foundation/json/JsonWriter.h"

#include <cmath>

namespace kv {

namespace {

// The library's serializer and float formatter sit in its detail namespace; the writer tests compare
// every piece with dump, so a library version that changes them shows there.
template <class J>
void Dump(std::string& out, const J& value) {
  nlohmann::detail::serializer<J> s(nlohmann::detail::output_adapter<char>(out), ' ',
                                    nlohmann::json::error_handler_t::replace);
  s.dump(value, false, false, 0);
}

}  // namespace

void JsonWriter::Number(double v) {
  if (!std::isfinite(v)) return Null();
  char buf[64];
  out_.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v));
}

void JsonWriter::String(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const size_t start = out_.size();
  out_.push_back('"');
  size_t run = 0;  // start of the bytes not yet copied
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) continue;
    if (c >= 0x80) {
      out_.resize(start);
      Dump(out_, nlohmann::ordered_json(text));
      return;
    }
    out_.append(text.data() + run, i - run);
    run = i + 1;
    out_.push_back('\\');
    switch (c) {
      case '"': out_.push_back('"'); break;
      case '\\': out_.push_back('\\'); break;
      case '\b': out_.push_back('b'); break;
      case '\t': out_.push_back('t'); break;
      case '\n': out_.push_back('n'); break;
      case '\f': out_.push_back('f'); break;
      case '\r': out_.push_back('r'); break;
      default:
        out_.append("u00");
        out_.push_back(kHex[c >> 4]);
        out_.push_back(kHex[c & 0xF]);
    }
  }
  out_.append(text.data() + run, text.size() - run);
  out_.push_back('"');
}

void JsonWriter::Value(const nlohmann::ordered_json& value) { Dump(out_, value); }
void JsonWriter::Value(const nlohmann::json& value) { Dump(out_, value); }

}  // namespace kv
