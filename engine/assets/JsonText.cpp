#include "engine/assets/JsonText.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

using OrderedJson = nlohmann::ordered_json;

std::string DepthError() {
  return "Invalid JSON text: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

// Builds the value from the parser's events. Each open object or array collects its members in a
// frame (kept per depth, so their storage is reused) and becomes a value when it closes.
class OrderedBuilder {
public:
  bool null() { return Add(OrderedJson(nullptr)); }
  bool boolean(bool v) { return Add(OrderedJson(v)); }
  bool number_integer(OrderedJson::number_integer_t v) { return Add(OrderedJson(v)); }
  bool number_unsigned(OrderedJson::number_unsigned_t v) { return Add(OrderedJson(v)); }
  bool number_float(OrderedJson::number_float_t v, const OrderedJson::string_t&) { return Add(OrderedJson(v)); }
  // Copied: the lexer reuses the text's buffer for the next token.
  bool string(OrderedJson::string_t& v) { return Add(OrderedJson(v)); }
  bool binary(OrderedJson::binary_t& v) { return Add(OrderedJson(v)); }

  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool key(OrderedJson::string_t& k) {
    Frame& f = frames_[depth_ - 1];
    // A repeated key keeps its first place and takes the last value, as the library's parse does.
    for (size_t i = 0; i < f.members.size(); ++i) {
      if (f.members[i].first == k) {
        f.at = i;
        return true;
      }
    }
    f.at = f.members.size();
    f.members.emplace_back(k, OrderedJson());
    return true;
  }
  bool end_object() {
    Frame& f = frames_[--depth_];
    OrderedJson value(OrderedJson::value_t::object);
    // The object type is a vector of members; they are unique already, so they go straight in.
    auto& members = static_cast<OrderedJson::object_t::Container&>(value.get_ref<OrderedJson::object_t&>());
    members.reserve(f.members.size());
    for (auto& [k, v] : f.members) members.emplace_back(std::move(k), std::move(v));
    f.members.clear();
    return Add(std::move(value));
  }
  bool end_array() {
    Frame& f = frames_[--depth_];
    OrderedJson value(OrderedJson::value_t::array);
    auto& items = value.get_ref<OrderedJson::array_t&>();
    items.reserve(f.items.size());
    for (auto& v : f.items) items.push_back(std::move(v));
    f.items.clear();
    return Add(std::move(value));
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
    error = std::string("Invalid JSON text: ") + e.what();
    return false;
  }

  OrderedJson root;
  bool tooDeep = false;
  std::string error;

private:
  struct Frame {
    bool object = false;
    std::vector<std::pair<std::string, OrderedJson>> members;
    size_t at = 0;  // the member the next value fills
    std::vector<OrderedJson> items;
  };

  bool Open(bool object) {
    if (depth_ >= static_cast<size_t>(kMaxJsonDepth)) {
      tooDeep = true;
      return false;
    }
    if (frames_.size() <= depth_) frames_.emplace_back();
    frames_[depth_++].object = object;
    return true;
  }
  bool Add(OrderedJson&& v) {
    if (depth_ == 0) {
      root = std::move(v);
    } else if (Frame& f = frames_[depth_ - 1]; f.object) {
      f.members[f.at].second = std::move(v);
    } else {
      f.items.push_back(std::move(v));
    }
    return true;
  }

  std::vector<Frame> frames_;
  size_t depth_ = 0;
};

}  // namespace

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string& error) {
  OrderedBuilder builder;
  if (OrderedJson::sax_parse(text, &builder)) return std::move(builder.root);
  // Too deep anywhere in the text is the reason given first, even past a syntax error.
  if (builder.tooDeep || JsonNestingDepth(text) > kMaxJsonDepth) {
    error = DepthError();
  } else {
    error = std::move(builder.error);
  }
  return std::nullopt;
}

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > limit) return deepest;
        }
        break;
      case ']':
      case '}':
        // Unbalanced closers make the text invalid; the parser reports that.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

}  // namespace engine
