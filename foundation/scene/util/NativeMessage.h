// A message from the phone's native code to the game.
#pragma once
#include <string>

#include "foundation/json/JsonRecord.h"

namespace kv {

struct NativeMessage {
  std::string key;
  std::string value;
  int code = 0;
  KV_RECORD(NativeMessage, key, value, code)
};

}  // namespace kv
