/*
 * Gives BlockColor its text and JSON forms, and supplies the hash and number-text helpers that the
 * ValueHash and ValueText templates call. Hashes are computed from the value's bytes alone. A
 * colour is read into a copy, which replaces the target only when every channel given is good.
 */
#include "areagen/block/BlockValue.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace kv {

std::string BlockColor::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r), static_cast<double>(g),
                static_cast<double>(b), static_cast<double>(a));
  return buf;
}

void KvToJson(Json& out, const BlockColor& c) {
  out = Json::object();
  out["r"] = record_detail::FloatForJson(c.r);
  out["g"] = record_detail::FloatForJson(c.g);
  out["b"] = record_detail::FloatForJson(c.b);
  out["a"] = record_detail::FloatForJson(c.a);
}

bool KvFromJson(const Json& in, BlockColor& c, std::string& error) {
  if (in.is_null()) return true;
  // Starting from c keeps left-out channels: {"a": 1} over (0.2, 0, 0, 0) gives (0.2, 0, 0, 1).
  BlockColor read = c;
  std::array<float*, 4> channels{&read.r, &read.g, &read.b, &read.a};
  static constexpr std::array<const char*, 4> kNames{"r", "g", "b", "a"};
  if (in.is_array()) {
    if (in.size() != 4) return record_detail::Fail(error, in, "a colour of four numbers"), false;
    for (size_t i = 0; i < 4; ++i) {
      if (!in[i].is_number()) return record_detail::Fail(error, in, "a colour of four numbers"), false;
      *channels[i] = in[i].get<float>();
    }
  } else if (in.is_object()) {
    for (size_t i = 0; i < 4; ++i) {
      const Json* v = record_detail::FindMember(in, kNames[i]);
      if (!v || v->is_null()) continue;
      if (!v->is_number()) {
        record_detail::Fail(error, *v, "a number");
        record_detail::InPath(error, kNames[i]);
        return false;
      }
      *channels[i] = v->get<float>();
    }
  } else {
    return record_detail::Fail(error, in, "a colour"), false;
  }
  c = read;
  return true;
}

namespace block_detail {

int32_t TextHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char ch : text) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and the
    // hash would differ between platforms.
    h ^= static_cast<unsigned char>(ch);
    h *= 16777619u;
  }
  return Wrap(h);
}

int32_t FloatHash(float f) {
  // Both zeros hash alike, as they compare equal.
  if (f == 0.0f) return 0;
  return std::bit_cast<int32_t>(f);
}

std::string FloatText(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  // to_chars writes no closing zero, so the text ends at res.ptr.
  return std::string(buf, res.ptr);
}

}  // namespace block_detail
}  // namespace kv
