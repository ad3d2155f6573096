// One record as JSON text in a file (the settings file). Never raises: failures are logged and answer none.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/Log.h"
#include "foundation/files/PersistenceUtil.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/util/Singleton.h"

namespace kv {

class LocalSerializer : public Singleton<LocalSerializer> {
public:

  // A null target writes nothing; a target that cannot be turned into text is logged and nothing written.
  template <class T>
  bool Save(const std::string& path, const T* target) {
    if (!target) return false;
    auto text = Build(*target);
    if (!text) return false;
    return PersistenceUtil::SaveTextFile(path, *text);
  }
  template <class T>
  bool Save(const std::string& path, const T& target) {
    return Save(path, &target);
  }

  // None for a missing or empty file, and (logged) for text that is not a T.
  template <class T>
  std::unique_ptr<T> Load(const std::string& path) {
    return Parse<T>(PersistenceUtil::LoadTextFile(path), path);
  }

  bool SaveText(const std::string& path, const std::string& text) { return PersistenceUtil::SaveTextFile(path, text); }

  template <class T>
  std::optional<std::string> Build(const T& target) {
    try {
      return ToJsonText(target);
    } catch (const std::exception& e) {
      log::error(e.what());
      return std::nullopt;
    }
  }

  // source names the text's file in the logged error.
  template <class T>
  std::unique_ptr<T> Parse(const std::string& json, const std::string& source = "text") {
    if (json.empty()) return nullptr;
    auto value = std::make_unique<T>();
    std::string error;
    if (!FromJsonText(json, *value, error)) {
      log::error("Can not read ", source, ": ", error);
      return nullptr;
    }
    return value;
  }
};

}  // namespace kv
