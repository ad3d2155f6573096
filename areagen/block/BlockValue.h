// Block values: what a block parameter may hold, and the few things the framework needs of each
// value type (its default, whether it is an absent object, equality, a 32-bit hash and a text form).
//
//   value types   bool, int, float, 32-bit enumerations, BlockColor, KvUnitKey, KvVec, KvVecInt
//   object types  text, lists, records (KV_RECORD), asset references by name (BlockAssetRef),
//                 shared records (std::shared_ptr, the object parameters' values)
//
// An object is absent when it is a null pointer or an asset reference without a name; text, lists and
// records are never absent (an empty list is a list). Hashes are stable across runs and machines
// (text hashes with FNV-1a, never std::hash), so a hash of a profile can be stored and compared.
#pragma once
#include <bit>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvVec.h"
#include "model/area/KvBluePrint.h"  // the JSON form of KvVecInt
#include "model/hero/KvVecJson.h"    // the JSON form of KvVec
#include "model/unit/KvUnitType.h"

namespace kv {

// The invalid-cast error of the framework: a parameter read as another value type, or a block
// added to a profile of another family.
class BlockCastError : public std::bad_cast {
public:
  explicit BlockCastError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

// An RGBA colour of four floats. Unlike engine::Color it starts clear (0, 0, 0, 0), the default a
// colour parameter has before its block sets one. JSON: {"r":..,"g":..,"b":..,"a":..} (a left-out
// channel keeps its value) or [r, g, b, a].
struct BlockColor {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr BlockColor() = default;
  constexpr BlockColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr BlockColor(engine::Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}  // NOLINT: both are colours
  constexpr operator engine::Color() const { return {r, g, b, a}; }           // NOLINT
  constexpr bool operator==(const BlockColor&) const = default;
  std::string ToString() const;  // "RGBA(1.000, 0.500, 0.000, 1.000)"
};
void KvToJson(Json& out, const BlockColor& c);
bool KvFromJson(const Json& in, BlockColor& c, std::string& error);

// A reference to another asset by its name (a tile, a rule tile, a room or paint profile). The
// framework never resolves it: the painters and builders that know the asset kind do. The tag only
// keeps references to different kinds apart. JSON: the name as text; null or "" is no asset.
template <class Tag>
struct BlockAssetRef {
  std::string name;

  BlockAssetRef() = default;
  BlockAssetRef(std::string name_) : name(std::move(name_)) {}  // NOLINT: a name is a reference
  BlockAssetRef(const char* name_) : name(name_) {}            // NOLINT
  bool IsEmpty() const { return name.empty(); }
  bool operator==(const BlockAssetRef&) const = default;
  std::string ToString() const { return name; }
};
template <class Tag>
void KvToJson(Json& out, const BlockAssetRef<Tag>& ref) {
  if (ref.IsEmpty()) {
    out = nullptr;
  } else {
    out = ref.name;
  }
}
template <class Tag>
bool KvFromJson(const Json& in, BlockAssetRef<Tag>& ref, std::string& error) {
  if (in.is_null()) {
    ref.name.clear();
    return true;
  }
  if (!in.is_string()) {
    record_detail::Fail(error, in, "an asset name");
    return false;
  }
  ref.name = in.get<std::string>();
  return true;
}

struct BlockTileTag;
struct BlockRuleTileTag;
// A tile asset of the drawing platform, by name.
using BlockTileRef = BlockAssetRef<BlockTileTag>;
// A rule tile (a tile whose sprite is chosen by its neighbours), by name.
using BlockRuleTileRef = BlockAssetRef<BlockRuleTileTag>;

namespace block_detail {

template <class T>
struct IsAssetRef : std::false_type {};
template <class Tag>
struct IsAssetRef<BlockAssetRef<Tag>> : std::true_type {};

template <class T>
concept PointerLike = record_detail::IsOptional<T>::value || record_detail::IsShared<T>::value ||
                      record_detail::IsUnique<T>::value;

// 32-bit arithmetic that wraps instead of overflowing.
constexpr int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
constexpr int32_t HashStep(int32_t hash, int32_t part) {
  return Wrap(static_cast<uint32_t>(hash) * 23u + static_cast<uint32_t>(part));
}
int32_t TextHash(std::string_view text);
int32_t FloatHash(float f);
std::string FloatText(float f);

template <class T>
T DefaultValue() {
  if constexpr (std::is_same_v<T, engine::Color>) {
    return engine::Color::Clear();
  } else {
    return T{};
  }
}

template <class T>
bool IsAbsent(const T& v) {
  if constexpr (PointerLike<T>) {
    return !v;
  } else if constexpr (IsAssetRef<T>::value) {
    return v.IsEmpty();
  } else {
    return false;
  }
}

template <class T>
bool ValueEquals(const T& a, const T& b);
template <class T>
int32_t ValueHash(const T& v);
template <class T>
std::string ValueText(const T& v);

template <class T>
bool ValueEquals(const T& a, const T& b) {
  if constexpr (PointerLike<T>) {
    if (!a || !b) return !a && !b;
    return ValueEquals(*a, *b);
  } else if constexpr (record_detail::IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!ValueEquals(a[i], b[i])) return false;
    }
    return true;
  } else if constexpr (requires { { a == b } -> std::convertible_to<bool>; }) {
    return a == b;
  } else {
    // Records without an equality of their own compare by what they store.
    return ToJson(a) == ToJson(b);
  }
}

template <class T>
int32_t ValueHash(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? 1 : 0;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    return Wrap(static_cast<uint32_t>(static_cast<int64_t>(v)));
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatHash(v);
  } else if constexpr (std::is_same_v<T, BlockColor> || std::is_same_v<T, engine::Color>) {
    int32_t h = 17;
    for (float f : {v.r, v.g, v.b, v.a}) h = HashStep(h, FloatHash(f));
    return h;
  } else if constexpr (std::is_same_v<T, KvVec> || std::is_same_v<T, KvVecInt>) {
    return v.GetHashCode();
  } else if constexpr (std::is_same_v<T, KvUnitKey>) {
    return HashStep(HashStep(17, static_cast<int32_t>(v.type)), v.no);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return TextHash(v);
  } else if constexpr (IsAssetRef<T>::value) {
    return TextHash(v.name);
  } else if constexpr (PointerLike<T>) {
    return v ? ValueHash(*v) : 0;
  } else if constexpr (record_detail::IsVector<T>::value) {
    int32_t h = 17;
    for (const auto& item : v) h = HashStep(h, ValueHash(item));
    return h;
  } else {
    return TextHash(ToJsonText(v));
  }
}

// The default text of a value, as a "{0}" format would print it: True/False, numbers in their
// shortest form, enumeration member names, nothing for an absent object, JSON for lists and records.
template <class T>
std::string ValueText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (NamedEnum<T>) {
    return EnumName(v);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<int64_t>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatText(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return BlockColor(v).ToString();
  } else if constexpr (PointerLike<T>) {
    return v ? ValueText(*v) : std::string();
  } else if constexpr (requires { { v.ToString() } -> std::convertible_to<std::string>; }) {
    return v.ToString();
  } else {
    return ToJsonText(v);
  }
}

}  // namespace block_detail
}  // namespace kv
