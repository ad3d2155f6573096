// The saved form of a position, {"x":..,"y":..}, for the unit records. Vectors have no JSON form of
// their own yet; when they get one this header goes.
#pragma once
#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvVec.h"

namespace kv {

inline void KvToJson(Json& out, const KvVec& v) {
  out = Json::object();
  out["x"] = v.x;
  out["y"] = v.y;
}

// The same text streamed: each float as its double, as the value above holds it.
inline void KvWriteJson(JsonWriter& out, const KvVec& v) {
  out.Raw(R"({"x":)");
  out.Number(static_cast<double>(v.x));
  out.Raw(R"(,"y":)");
  out.Number(static_cast<double>(v.y));
  out.Raw('}');
}

inline bool KvFromJson(const Json& in, KvVec& v, std::string& error) {
  if (in.is_null()) return true;
  if (!in.is_object()) {
    error = "a position is an object";
    return false;
  }
  KvVec read = v;
  for (auto [key, field] : {std::pair{"x", &read.x}, std::pair{"y", &read.y}}) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) continue;
    if (!it->is_number()) {
      error = std::string("position ") + key + " is not a number";
      return false;
    }
    // The record reader's range check: a number past float would read as infinity and be saved as null.
    if (!record_detail::Read(*it, *field, error)) {
      record_detail::InPath(error, key);
      return false;
    }
  }
  v = read;
  return true;
}

}  // namespace kv
