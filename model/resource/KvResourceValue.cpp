/*
 * Reads a resource's rewards from its optional JSON text; absent and unreadable text both come
 * back as none.
 */
#include "model/resource/KvResourceValue.h"

#include "foundation/core/Log.h"

namespace kv {

std::optional<KvResourceValue> KvResourceValue::From(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  KvResourceValue value;
  std::string error;
  if (!FromJsonText(*text, value, error)) {
    log::error("KvResourceValue value unreadable: ", error);
    return std::nullopt;
  }
  return value;
}

}  // namespace kv
