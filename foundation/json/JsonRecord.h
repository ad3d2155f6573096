// JSON records: one member list per class drives both the writer and the reader.
//
//   struct KvHeroDAO {
//     int pk = 0;
//     std::string name;
//     KvGameMode mode = KvGameMode::Normal;
//     std::optional<KvVec> gate;          // absent -> null
//     int cache = 0;                      // not listed: never written, never read
//     KV_RECORD(KvHeroDAO, pk, name, mode, gate)
//     void OnAfterRead();                 // optional: runs once, after the members are filled
//     void OnBeforeWrite() const;         // optional: runs before the members are written
//   };
//   KV_RECORD_BASE(RuleEnemy, RuleWithCc, code, life, ...)   // the base's members come first
//
//   kv::Json j = kv::ToJson(hero);              // ordered: members in declaration order
//   bool ok = kv::FromJson(j, hero);            // hero becomes a new record filled from j
//   std::string text = kv::ToJsonText(hero);    // compact, one line
//
// Writer: compact, declaration order, enumerations as numbers, none (optional, pointers) as null.
// ToJsonText streams the text in one pass (JsonWriter), byte for byte the dump of ToJson's tree.
// Reader: a new record filled by exact member name, else by the first key equal ignoring ASCII case;
// unknown keys ignored; missing keys and null for a value member keep the constructor's value;
// text is converted to numbers, booleans and enumerations (a member number or, for KV_ENUM enumerations,
// a member name); numbers and booleans read into text members as their text; empty text into a number
// or enumeration member keeps its value. A failed read leaves the target unchanged.
// A class renames members with `static std::string_view KvJsonName(std::string_view member)`.
// Other types plug in through ADL functions `void KvToJson(kv::Json&, const T&)` and
// `bool KvFromJson(const kv::Json&, T&, std::string& error)`, and may add
// `void KvWriteJson(kv::JsonWriter&, const T&)` writing the same text without the tree (declared
// beside KvToJson); without it the streamed text dumps KvToJson's value.
// FromJsonText reads strings by moving them out of the parsed tree, which it owns.
//
// The JSON value type is nlohmann::ordered_json, so the text keeps declaration order; it converts
// implicitly to nlohmann::json where a caller holds one (that type sorts its keys).
#pragma once
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/JsonText.h"
#include "foundation/json/JsonWriter.h"

namespace kv {

using Json = nlohmann::ordered_json;

// Names and numbers of an enumeration declared with KV_ENUM.
class EnumInfo {
public:
  struct Member {
    std::string name;
    int64_t value;
  };
  // list: the enumerator text as written, "None = 0, Slow = 1, Fast" (values: integer literals or none).
  EnumInfo(std::string_view typeName, std::string_view list);
  const std::string& typeName() const { return typeName_; }
  const std::vector<Member>& members() const { return members_; }
  // The first member name with that value, or null.
  const std::string* NameOf(int64_t value) const;
  // Exact, case-sensitive member name.
  std::optional<int64_t> ValueOf(std::string_view name) const;

private:
  std::string typeName_;
  std::vector<Member> members_;
};

// Declares `enum class Name : Underlying { ... }` with its member names (in a namespace, not in a class).
#define KV_ENUM(Name, Underlying, ...)                                       \
  enum class Name : Underlying { __VA_ARGS__ };                              \
  [[maybe_unused]] inline const ::kv::EnumInfo& KvEnumInfo(Name) {           \
    static const ::kv::EnumInfo info(#Name, #__VA_ARGS__);                   \
    return info;                                                             \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { KvEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

// The member name of a KV_ENUM value; its number as text when no member has it.
template <NamedEnum E>
std::string EnumName(E value) {
  const auto& info = KvEnumInfo(E{});
  auto v = static_cast<int64_t>(value);
  if (const std::string* n = info.NameOf(v)) return *n;
  return std::to_string(v);
}
// Exact member name to value.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
  auto v = KvEnumInfo(E{}).ValueOf(name);
  if (!v) return std::nullopt;
  return static_cast<E>(*v);
}

namespace record_detail {

template <class C, class M>
struct Field {
  std::string_view name;
  M C::*ptr;
};

template <class C, class M>
constexpr Field<C, M> MakeField(std::string_view member, M C::*ptr) {
  if constexpr (requires { C::KvJsonName(member); }) {
    return {C::KvJsonName(member), ptr};
  } else {
    return {member, ptr};
  }
}

template <class T>
concept Record = requires { T::KvFields(); };

template <class T>
concept Custom = requires(Json& j, const T& c, T& m, std::string& e) {
  KvToJson(j, c);
  { KvFromJson(std::as_const(j), m, e) } -> std::convertible_to<bool>;
};

template <class T>
concept CustomStream = requires(JsonWriter& w, const T& c) { KvWriteJson(w, c); };

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsUnique : std::false_type {};
template <class U>
struct IsUnique<std::unique_ptr<U>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class U>
struct IsShared<std::shared_ptr<U>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsSet : std::false_type {};
template <class U, class C, class A>
struct IsSet<std::set<U, C, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T>
struct IsJson : std::false_type {};
template <>
struct IsJson<nlohmann::json> : std::true_type {};
template <>
struct IsJson<nlohmann::ordered_json> : std::true_type {};

bool IEquals(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view s);
// Shortest text of a float, read back as the double the writer prints (0.1f is written 0.1).
double FloatForJson(float f);
std::string NumberText(const Json& j);
std::string Describe(const Json& j);
bool ParseInteger(std::string_view text, int64_t& out);
bool ParseUnsigned(std::string_view text, uint64_t& out);
bool ParseFloating(std::string_view text, double& out);
bool ParseBool(std::string_view text, bool& out);
void Fail(std::string& error, const Json& j, std::string_view type);
// Prefixes the member's name to a nested error ("pref.termsAgreed: ...").
void InPath(std::string& error, std::string_view member);
// The object member matching name: exact, else the first equal ignoring ASCII case; null when none.
const Json* FindMember(const Json& object, std::string_view name);

template <class T>
void Write(Json& out, const T& value);
template <class T>
void Write(JsonWriter& out, const T& value);
// J is Json or const Json: from a Json the reader moves strings (and held JSON values) out.
template <class T, class J>
bool ReadFrom(J& in, T& out, std::string& error);
template <class T>
bool Read(const Json& in, T& out, std::string& error) {
  return ReadFrom(in, out, error);
}

template <class T>
void BeforeWrite(const T& rec) {
  if constexpr (requires(const T& t) { t.OnBeforeWrite(); }) {
    rec.OnBeforeWrite();
  } else if constexpr (requires(T& t) { t.OnBeforeWrite(); }) {
    // The hook may refresh derived members (text kept for the file) of a record passed as const.
    const_cast<T&>(rec).OnBeforeWrite();
  }
}

template <class T>
void WriteRecord(Json& out, const T& rec) {
  BeforeWrite(rec);
  out = Json::object();
  std::apply(
      [&](const auto&... f) {
        ((Write(out[std::string(f.name)], rec.*(f.ptr))), ...);
      },
      T::KvFields());
}

template <class T>
std::vector<std::string_view> FieldNames() {
  std::vector<std::string_view> names;
  std::apply([&](const auto&... f) { (names.push_back(f.name), ...); }, T::KvFields());
  return names;
}

// No two members share a name: the tree keeps one key per name (the first place, the last value), the
// streamed text would repeat it.
template <class T>
bool UniqueNames() {
  static const bool unique = [] {
    auto names = FieldNames<T>();
    for (size_t i = 0; i < names.size(); ++i) {
      for (size_t k = i + 1; k < names.size(); ++k) {
        if (names[i] == names[k]) return false;
      }
    }
    return true;
  }();
  return unique;
}

// No two members match one key ignoring case, so no key is read twice and a read may move it.
template <class T>
bool DistinctNames() {
  static const bool distinct = [] {
    auto names = FieldNames<T>();
    for (size_t i = 0; i < names.size(); ++i) {
      for (size_t k = i + 1; k < names.size(); ++k) {
        if (IEquals(names[i], names[k])) return false;
      }
    }
    return true;
  }();
  return distinct;
}

// `{"first":`, then `,"next":` for each further member: the text before each value.
template <class T>
const std::vector<std::string>& KeyTexts() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (std::string_view name : FieldNames<T>()) {
      JsonWriter w;
      w.Raw(out.empty() ? '{' : ',');
      w.String(name);
      w.Raw(':');
      out.push_back(w.Take());
    }
    return out;
  }();
  return keys;
}

struct WriteEveryMember {
  template <class M>
  bool operator()(JsonWriter&, const M&) const {
    return false;
  }
};

// Streams rec's members in declaration order; write(out, member) may write a member itself and return
// true. Member names must be unique (UniqueNames).
template <class T, class Override>
void WriteRecordFields(JsonWriter& out, const T& rec, const Override& write) {
  BeforeWrite(rec);
  const auto& keys = KeyTexts<T>();
  if (keys.empty()) return out.Raw("{}");
  size_t i = 0;
  std::apply(
      [&](const auto&... f) {
        [[maybe_unused]] auto one = [&](const auto& field) {
          out.Raw(keys[i++]);
          if (!write(out, rec.*(field.ptr))) Write(out, rec.*(field.ptr));
        };
        (one(f), ...);
      },
      T::KvFields());
  out.Raw('}');
}

template <class T>
void WriteRecord(JsonWriter& out, const T& rec) {
  if (!UniqueNames<T>()) {
    Json tree;
    WriteRecord(tree, rec);
    return out.Value(tree);
  }
  WriteRecordFields(out, rec, WriteEveryMember{});
}

// The object member matching name, looked for first at next (members are mostly read in the order
// written), then as FindMember does: exact, else the first equal ignoring ASCII case. next moves past it.
template <class J, class It>
J* NextMember(J& object, It& next, std::string_view name) {
  const It end = object.end();
  if (next != end && next.key() == name) return &*next++;
  It it = object.find(name);
  if (it == end) {
    for (it = object.begin(); it != end && !IEquals(it.key(), name); ++it) {
    }
    if (it == end) return nullptr;
  }
  next = std::next(it);
  return &*it;
}

template <class T, class J>
bool ReadRecord(J& in, T& rec, std::string& error) {
  if (!in.is_object()) {
    Fail(error, in, "an object");
    return false;
  }
  if constexpr (!std::is_const_v<J>) {
    if (!DistinctNames<T>()) return ReadRecord(std::as_const(in), rec, error);
  }
  bool ok = true;
  auto next = in.begin();
  std::apply(
      [&](const auto&... f) {
        [[maybe_unused]] auto one = [&](const auto& field) {
          if (!ok) return;
          J* v = NextMember(in, next, field.name);
          if (!v) return;
          if (!ReadFrom(*v, rec.*(field.ptr), error)) {
            InPath(error, field.name);
            ok = false;
          }
        };
        (one(f), ...);
      },
      T::KvFields());
  if (!ok) return false;
  if constexpr (requires(T& t) { t.OnAfterRead(); }) rec.OnAfterRead();
  return true;
}

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else {
    static_assert(std::is_integral_v<K>, "map keys are text, integers or enumerations");
    return std::to_string(key);
  }
}

template <class T>
void Write(Json& out, const T& value) {
  if constexpr (IsJson<T>::value) {
    out = value;
  } else if constexpr (Custom<T>) {
    KvToJson(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out = value;
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_integral_v<T>) {
    out = value;
  } else if constexpr (std::is_same_v<T, float>) {
    out = FloatForJson(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<double>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (IsOptional<T>::value || IsUnique<T>::value || IsShared<T>::value) {
    if (value) {
      Write(out, *value);
    } else {
      out = nullptr;
    }
  } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
    out = Json::array();
    for (const auto& item : value) {
      Json j;
      Write(j, item);
      out.push_back(std::move(j));
    }
  } else if constexpr (IsMap<T>::value) {
    out = Json::object();
    for (const auto& [k, v] : value) Write(out[KeyText(k)], v);
  } else if constexpr (Record<T>) {
    WriteRecord(out, value);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: declare KV_RECORD or KvToJson/KvFromJson");
  }
}

// The same text as Write(Json&) and a dump, branch for branch.
template <class T>
void Write(JsonWriter& out, const T& value) {
  if constexpr (IsJson<T>::value) {
    out.Value(value);
  } else if constexpr (CustomStream<T>) {
    KvWriteJson(out, value);
  } else if constexpr (Custom<T>) {
    Json tree;
    KvToJson(tree, value);
    out.Value(tree);
  } else if constexpr (std::is_same_v<T, bool>) {
    out.Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    Write(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    out.Integer(value);
  } else if constexpr (std::is_same_v<T, float>) {
    out.Number(FloatForJson(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    out.Number(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.String(value);
  } else if constexpr (IsOptional<T>::value || IsUnique<T>::value || IsShared<T>::value) {
    if (value) {
      Write(out, *value);
    } else {
      out.Null();
    }
  } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
    out.Raw('[');
    bool first = true;
    for (const auto& item : value) {
      if (!first) out.Raw(',');
      first = false;
      Write(out, item);
    }
    out.Raw(']');
  } else if constexpr (IsMap<T>::value) {
    out.Raw('{');
    bool first = true;
    for (const auto& [k, v] : value) {
      if (!first) out.Raw(',');
      first = false;
      out.String(KeyText(k));
      out.Raw(':');
      Write(out, v);
    }
    out.Raw('}');
  } else if constexpr (Record<T>) {
    WriteRecord(out, value);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: declare KV_RECORD or KvToJson/KvFromJson");
  }
}

template <class I>
bool ReadIntegral(const Json& in, I& out, std::string& error, std::string_view type) {
  if (in.is_number_integer()) {
    if (in.is_number_unsigned()) {
      auto u = in.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return Fail(error, in, type), false;
      out = static_cast<I>(u);
      return true;
    }
    auto v = in.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))) {
      return Fail(error, in, type), false;
    }
    out = static_cast<I>(v);
    return true;
  }
  if (in.is_number_float()) {
    // The range is checked before the cast: a cast of a value outside I is undefined. The upper bound
    // is max + 1, a power of two a double holds exactly (max itself rounds up to it for 64 bits).
    double d = in.get<double>();
    constexpr double kLow = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double kPastHigh = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
    if (!(d >= kLow && d < kPastHigh) || d != std::trunc(d)) return Fail(error, in, type), false;
    out = static_cast<I>(d);
    return true;
  }
  if (in.is_string()) {
    auto text = Trim(in.get_ref<const std::string&>());
    if (text.empty()) return true;
    if constexpr (std::is_signed_v<I>) {
      int64_t v = 0;
      if (!ParseInteger(text, v) || v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
          v > static_cast<int64_t>(std::numeric_limits<I>::max())) {
        return Fail(error, in, type), false;
      }
      out = static_cast<I>(v);
    } else {
      uint64_t v = 0;
      if (!ParseUnsigned(text, v) || v > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
        return Fail(error, in, type), false;
      }
      out = static_cast<I>(v);
    }
    return true;
  }
  if (in.is_boolean()) {
    out = in.get<bool>() ? 1 : 0;
    return true;
  }
  return Fail(error, in, type), false;
}

template <class T, class J>
bool ReadFrom(J& in, T& out, std::string& error) {
  constexpr bool kMove = !std::is_const_v<J>;
  if constexpr (IsJson<T>::value) {
    if constexpr (kMove && std::is_same_v<T, Json>) {
      out = std::move(in);
    } else {
      out = in;
    }
    return true;
  } else if constexpr (Custom<T>) {
    return KvFromJson(std::as_const(in), out, error);
  } else if constexpr (IsOptional<T>::value || IsUnique<T>::value || IsShared<T>::value) {
    if (in.is_null()) {
      out = T{};
      return true;
    }
    using U = std::remove_cvref_t<decltype(*out)>;
    U item{};
    if (!ReadFrom(in, item, error)) return false;
    if constexpr (IsOptional<T>::value) {
      out = std::move(item);
    } else if constexpr (IsUnique<T>::value) {
      out = std::make_unique<U>(std::move(item));
    } else {
      out = std::make_shared<U>(std::move(item));
    }
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (in.is_string()) {
      if constexpr (kMove) {
        out = std::move(in.template get_ref<std::string&>());
      } else {
        out = in.template get_ref<const std::string&>();
      }
    } else if (in.is_number()) {
      out = NumberText(in);
    } else if (in.is_boolean()) {
      out = in.template get<bool>() ? "true" : "false";
    } else if (in.is_null()) {
      out.clear();
    } else {
      return Fail(error, in, "text"), false;
    }
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (in.is_null()) return true;
    if (in.is_boolean()) {
      out = in.template get<bool>();
      return true;
    }
    if (in.is_number_integer()) {
      out = in.template get<int64_t>() != 0;
      return true;
    }
    if (in.is_string()) {
      auto text = Trim(in.template get_ref<const std::string&>());
      if (text.empty()) return true;
      if (ParseBool(text, out)) return true;
    }
    return Fail(error, in, "bool"), false;
  } else if constexpr (std::is_enum_v<T>) {
    if (in.is_null()) return true;
    using U = std::underlying_type_t<T>;
    if (in.is_string()) {
      auto text = Trim(in.template get_ref<const std::string&>());
      if (text.empty()) return true;
      int64_t number = 0;
      if (ParseInteger(text, number)) {
        if (number < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
            (number > 0 && static_cast<uint64_t>(number) > static_cast<uint64_t>(std::numeric_limits<U>::max()))) {
          return Fail(error, in, "an enumeration"), false;
        }
        out = static_cast<T>(static_cast<U>(number));
        return true;
      }
      if constexpr (NamedEnum<T>) {
        if (auto v = KvEnumInfo(T{}).ValueOf(text)) {
          out = static_cast<T>(static_cast<U>(*v));
          return true;
        }
        return Fail(error, in, KvEnumInfo(T{}).typeName()), false;
      } else {
        return Fail(error, in, "an enumeration"), false;
      }
    }
    U raw{};
    if (!ReadIntegral(in, raw, error, "an enumeration")) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (in.is_null()) return true;
    return ReadIntegral(in, out, error, "an integer");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (in.is_null()) return true;
    double d = 0;
    if (in.is_number()) {
      d = in.template get<double>();
    } else if (in.is_string()) {
      auto text = Trim(in.template get_ref<const std::string&>());
      if (text.empty()) return true;
      if (!ParseFloating(text, d)) return Fail(error, in, "a number"), false;
    } else {
      return Fail(error, in, "a number"), false;
    }
    // A finite number past the member's range would read as infinity.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      return Fail(error, in, "a number"), false;
    }
    out = static_cast<T>(d);
    return true;
  } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
    if (in.is_null()) {
      out = T{};
      return true;
    }
    if (!in.is_array()) return Fail(error, in, "an array"), false;
    T result;
    if constexpr (IsVector<T>::value) result.reserve(in.size());
    size_t index = 0;
    for (auto& item : in) {
      typename T::value_type v{};
      if (!ReadFrom(item, v, error)) {
        InPath(error, "[" + std::to_string(index) + "]");
        return false;
      }
      if constexpr (IsVector<T>::value) {
        result.push_back(std::move(v));
      } else {
        result.insert(std::move(v));
      }
      ++index;
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsMap<T>::value) {
    if (in.is_null()) {
      out = T{};
      return true;
    }
    if (!in.is_object()) return Fail(error, in, "an object"), false;
    T result;
    using K = typename T::key_type;
    for (const auto& [k, v] : in.items()) {
      K key{};
      if constexpr (std::is_same_v<K, std::string>) {
        key = k;
      } else {
        if (!Read(Json(k), key, error)) return false;
      }
      typename T::mapped_type value{};
      if (!ReadFrom(v, value, error)) {
        InPath(error, k);
        return false;
      }
      result[std::move(key)] = std::move(value);
    }
    out = std::move(result);
    return true;
  } else if constexpr (Record<T>) {
    if (in.is_null()) return true;
    return ReadRecord(in, out, error);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: declare KV_RECORD or KvToJson/KvFromJson");
  }
}

}  // namespace record_detail

// The JSON value of a record (or of any supported value: lists, maps, numbers, text).
template <class T>
Json ToJson(const T& value) {
  Json out;
  record_detail::Write(out, value);
  return out;
}

// Fills target as a newly constructed T read from json; false (target unchanged) when json is not a T.
template <class T>
bool FromJson(const Json& json, T& target, std::string& error) {
  T fresh{};
  error.clear();
  if (!record_detail::Read(json, fresh, error)) return false;
  target = std::move(fresh);
  return true;
}
template <class T>
bool FromJson(const Json& json, T& target) {
  std::string error;
  return FromJson(json, target, error);
}
// The same from a value given up: text is moved out of it rather than copied.
template <class T>
bool FromJson(Json&& json, T& target, std::string& error) {
  T fresh{};
  error.clear();
  if (!record_detail::ReadFrom(json, fresh, error)) return false;
  target = std::move(fresh);
  return true;
}
// The same for a caller holding nlohmann::json (keys already sorted by that type).
template <class T>
bool FromJson(const nlohmann::json& json, T& target, std::string& error) {
  return FromJson(Json(json), target, error);
}
template <class T>
bool FromJson(const nlohmann::json& json, T& target) {
  std::string error;
  return FromJson(Json(json), target, error);
}

// Compact one-line text of a record.
template <class T>
std::string ToJsonText(const T& value) {
  JsonWriter out;
  record_detail::Write(out, value);
  return out.Take();
}
// Parses text and reads it as a T; false with error when the text is not JSON (nested deeper than
// engine::kMaxJsonDepth included) or not a T.
template <class T>
bool FromJsonText(std::string_view text, T& target, std::string& error) {
  auto j = engine::ParseJson<Json>(text, error);
  if (!j) return false;
  return FromJson(std::move(*j), target, error);
}

}  // namespace kv

// ---- member list macros --------------------------------------------------------------------------

#define KV_RECORD_PARENS_ ()
#define KV_RECORD_EXPAND_(...) KV_RECORD_EXPAND4_(KV_RECORD_EXPAND4_(KV_RECORD_EXPAND4_(KV_RECORD_EXPAND4_(__VA_ARGS__))))
#define KV_RECORD_EXPAND4_(...) KV_RECORD_EXPAND3_(KV_RECORD_EXPAND3_(KV_RECORD_EXPAND3_(KV_RECORD_EXPAND3_(__VA_ARGS__))))
#define KV_RECORD_EXPAND3_(...) KV_RECORD_EXPAND2_(KV_RECORD_EXPAND2_(KV_RECORD_EXPAND2_(KV_RECORD_EXPAND2_(__VA_ARGS__))))
#define KV_RECORD_EXPAND2_(...) KV_RECORD_EXPAND1_(KV_RECORD_EXPAND1_(KV_RECORD_EXPAND1_(KV_RECORD_EXPAND1_(__VA_ARGS__))))
#define KV_RECORD_EXPAND1_(...) __VA_ARGS__
#define KV_RECORD_FIELDS_(Class, ...) \
  __VA_OPT__(KV_RECORD_EXPAND_(KV_RECORD_FIELD_HELPER_(Class, __VA_ARGS__)))
#define KV_RECORD_FIELD_HELPER_(Class, m, ...)                   \
  ::kv::record_detail::MakeField<Class>(#m, &Class::m)            \
  __VA_OPT__(, KV_RECORD_FIELD_AGAIN_ KV_RECORD_PARENS_(Class, __VA_ARGS__))
#define KV_RECORD_FIELD_AGAIN_() KV_RECORD_FIELD_HELPER_

// In the class body, after the members: lists them in declaration order. Leaves access public.
#define KV_RECORD(Class, ...)                                                         \
public:                                                                               \
  static const auto& KvFields() {                                                     \
    static const auto fields = std::make_tuple(KV_RECORD_FIELDS_(Class, __VA_ARGS__)); \
    return fields;                                                                    \
  }

// The same for a class whose base declared its own members with KV_RECORD: the base's come first.
#define KV_RECORD_BASE(Class, Base, ...)                                                    \
public:                                                                                     \
  static const auto& KvFields() {                                                           \
    static const auto fields =                                                              \
        std::tuple_cat(Base::KvFields(), std::make_tuple(KV_RECORD_FIELDS_(Class, __VA_ARGS__))); \
    return fields;                                                                          \
  }
