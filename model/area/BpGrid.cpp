/*
 * Turns layout grids into Base64 map text and back, converts cells to and from JSON, and moves
 * rooms. SerializeMap packs the size and the tiles into bytes for Encode; DeserializeMap runs
 * Decode and unpacks them in the same order. A change to the layout on one side needs the matching
 * change on the other.
 */
#include "model/area/BpGrid.h"

#include <algorithm>
#include <array>

namespace kv {

void KvToJson(Json& out, const KvVecInt& v) {
  out = Json::object();
  out["x"] = v.x;
  out["y"] = v.y;
}

// Has to give the same object as KvToJson; the punctuation is written by hand.
void KvWriteJson(JsonWriter& out, const KvVecInt& v) {
  out.Raw(R"({"x":)");
  out.Integer(v.x);
  out.Raw(R"(,"y":)");
  out.Integer(v.y);
  out.Raw('}');
}

bool KvFromJson(const Json& in, KvVecInt& v, std::string& error) {
  if (in.is_null()) return true;
  if (!in.is_object()) {
    error = "a cell is an object";
    return false;
  }
  // Fields are read into a copy, so a failure leaves v untouched. A missing or null field keeps
  // its old value: {"x":5} read into (1, 2) gives (5, 2).
  KvVecInt read = v;
  for (auto [key, field] : {std::pair{"x", &read.x}, std::pair{"y", &read.y}}) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) continue;
    // A number past int fails here rather than wrapping around.
    if (!it->is_number_integer() || !record_detail::Read(*it, *field, error)) {
      error = std::string("cell ") + key + " is not an integer";
      return false;
    }
  }
  v = read;
  return true;
}

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes missing from the last group count as zero and their characters become '='. A single
    // byte 1 gives digits 0 and 16, hence "AQ==".
    uint32_t n = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::vector<uint8_t> Decode(const std::string& text) {
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = i;
    return t;
  }();
  if (text.size() % 4 != 0) throw std::invalid_argument("map text is not Base64");
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding is accepted only in the last two places of the final group. Elsewhere '=' maps to
      // -1 and throws, as does a letter after padding.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0 || (v[k] = table[static_cast<uint8_t>(c)]) < 0) throw std::invalid_argument("map text is not Base64");
    }
    uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

}  // namespace

std::string SerializeMap(const BpGrid& map) {
  size_t height = map.size();
  size_t width = height ? map[0].size() : 0;
  std::vector<uint8_t> bytes;
  bytes.reserve(4 + 4 * width * height);
  auto put16 = [&](size_t v) {
    // Low byte first: 300 is stored as 44, 1. Only 16 bits are kept, so both sizes must stay below
    // 65536.
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  put16(width);
  put16(height);
  for (const auto& row : map) {
    for (size_t x = 0; x < width; ++x) {
      uint32_t cell = row.at(x).Serialize();
      for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>(cell >> s));
    }
  }
  return Encode(bytes);
}

BpGrid DeserializeMap(const std::string& text) {
  std::vector<uint8_t> bytes = Decode(text);
  if (bytes.size() < 4) throw std::invalid_argument("map text is shorter than its header");
  size_t width = bytes[0] | (bytes[1] << 8);
  size_t height = bytes[2] | (bytes[3] << 8);
  // Keeps the unchecked indexing below in bounds. A 2 x 3 map needs 4 + 24 = 28 bytes; extra bytes
  // are ignored.
  if (bytes.size() < 4 + 4 * width * height) throw std::invalid_argument("map text is shorter than its header");
  BpGrid map(height, std::vector<BpTile>(width));
  size_t at = 4;
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x, at += 4) {
      // The top byte is widened first, because shifting 128 or more by 24 would reach an int's
      // sign bit.
      uint32_t cell = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
      map[y][x].Deserialize(cell);
    }
  }
  return map;
}

std::string RectInt::ToString() const {
  return std::to_string(xMin) + ", " + std::to_string(yMin) + ", " + std::to_string(width) + ", " + std::to_string(height);
}

// Noise rectangles share the coordinates of rect, so they have to move with it.
void BpRoom::Translate(int x, int y) {
  rect = rect.Translate(x, y);
  std::vector<RectInt> moved;
  moved.reserve(noise.size());
  for (const RectInt& r : noise) moved.push_back(r.Translate(x, y));
  noise = std::move(moved);
}

BpGrid MakeGrid(int width, int height, BpTile fill) {
  // Negative sizes become 0 here; cast directly they would turn into huge unsigned counts.
  return BpGrid(static_cast<size_t>(std::max(height, 0)), std::vector<BpTile>(static_cast<size_t>(std::max(width, 0)), fill));
}

}  // namespace kv
