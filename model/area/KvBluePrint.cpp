/*
 * Converts cells and tile grids to their saved form and back, and lays one blueprint over another.
 * Before a write the grid is packed into bytes and then into text; after a read the same steps run
 * in reverse. The two directions must agree on byte order and bit positions, or existing saves no
 * longer load. Bad map text raises std::invalid_argument, while a bad cell is reported through the
 * return value and the error string.
 */
#include "model/area/KvBluePrint.h"

#include <array>

namespace kv {

void KvToJson(Json& out, const KvVecInt& v) {
  out = Json::object();
  out["x"] = v.x;
  out["y"] = v.y;
}

bool KvFromJson(const Json& in, KvVecInt& v, std::string& error) {
  if (in.is_null()) return true;
  if (!in.is_object()) {
    error = "a cell is an object";
    return false;
  }
  // Works on a copy, so a bad y leaves v untouched even when x was fine. A missing or null field
  // keeps its old value: reading only x = 5 into (1, 2) gives (5, 2).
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
    // Three bytes form one 24-bit number that is cut into four 6-bit digits; missing bytes count
    // as 0 and show as '='. The single byte 1 gives the digits 0 and 16 and thus "AQ==".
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
  // The reverse of kAlphabet, built once; -1 marks characters outside it.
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
      // Padding is accepted only in the last two places of the last group.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      // The test on pad refuses a character after '=', as in "AB=C". Otherwise the digit is stored
      // and checked in the same expression.
      if (pad > 0 || (v[k] = table[static_cast<uint8_t>(c)]) < 0) throw std::invalid_argument("map text is not Base64");
    }
    uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<uint8_t>(n >> 16));
    // One '=' means two real bytes in the group, two mean a single one.
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

}  // namespace

std::string SerializeMap(const BpGrid& map) {
  size_t height = map.size();
  // The first row sets the width. A shorter row raises in at(), and a longer one is cut.
  size_t width = height ? map[0].size() : 0;
  std::vector<uint8_t> bytes;
  bytes.reserve(4 + 4 * width * height);
  // Low byte first: a width of 300 is written as 44, 1.
  auto put16 = [&](size_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  put16(width);
  put16(height);
  for (const auto& row : map) {
    for (size_t x = 0; x < width; ++x) {
      // Type takes bits 0 to 3, code 4 to 11, no 12 to 19 and group 20 to 27. Type 1, code 2, no 3
      // and group 4 make 0x00403021, written as the bytes 21 30 40 00 in hex.
      const BpTile& t = row.at(x);
      // Unmasked on purpose: the layout keeps every field within its width.
      uint32_t cell = static_cast<uint32_t>(t.type) | (static_cast<uint32_t>(t.code) << 4) |
                      (static_cast<uint32_t>(t.no) << 12) | (static_cast<uint32_t>(t.group) << 20);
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
  // Checked before the grid is allocated and read, so the loop cannot run past the bytes. Surplus
  // bytes at the end are ignored.
  if (bytes.size() < 4 + 4 * width * height) throw std::invalid_argument("map text is shorter than its header");
  BpGrid map(height, std::vector<BpTile>(width));
  size_t at = 4;
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x, at += 4) {
      uint32_t cell = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
      map[y][x] = {static_cast<BpTileType>(cell & 0xF), static_cast<int>((cell >> 4) & 0xFF),
                   static_cast<int>((cell >> 12) & 0xFF), static_cast<int>((cell >> 20) & 0xFF)};
    }
  }
  return map;
}

// Lists are appended without looking for duplicates, so the caller must merge each part once.
// Width, height and seed stay those of this blueprint.
void KvBluePrint::Merge(const KvBluePrint& sub) {
  dropMatInfo.insert(dropMatInfo.end(), sub.dropMatInfo.begin(), sub.dropMatInfo.end());
  resources.insert(resources.end(), sub.resources.begin(), sub.resources.end());
  overlayWalls.insert(overlayWalls.end(), sub.overlayWalls.begin(), sub.overlayWalls.end());
  deck.insert(deck.end(), sub.deck.begin(), sub.deck.end());
  rooms.insert(rooms.end(), sub.rooms.begin(), sub.rooms.end());
  MergeMap(sub.map);
}

void KvBluePrint::MergeMap(const BpGrid& from) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const BpTile& tile = from.at(y).at(x);
      // A tile with code 0 leaves the one below in place, so a sub-room covers only the cells it
      // fills.
      if (tile.code > 0) map.at(y).at(x) = tile;
    }
  }
}

// Without the flag the old text is cleared, so a grid dropped from the save cannot return in a
// stale form.
void KvBluePrint::OnBeforeWrite() { serializedMap = needSerializedMap ? SerializeMap(map) : std::string(); }

void KvBluePrint::OnAfterRead() {
  if (!serializedMap.empty()) map = DeserializeMap(serializedMap);
}

}  // namespace kv
