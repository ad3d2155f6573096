// The settings bean: one Setting loaded from the settings file at every start-up, shared by reference.
// Readers keep no copies; screens change fields of value() and call Sync(), which saves and notifies.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/setting/Setting.h"

namespace kv {

class SettingService : public Bean {
  KV_BEAN_CLASS(SettingService)

public:
  using SettingEvent = std::function<void(Setting&)>;

  SettingService() = default;

  // isDev off, the file read again (defaults when missing or unreadable), every subscriber dropped.
  engine::Task<bool> Initialize();
  void Load();
  void Save();
  // Save, then every subscriber in subscription order.
  void Sync();

  // Returns an id for RemoveSettingUpdate.
  int AddSettingUpdate(SettingEvent handler);
  void RemoveSettingUpdate(int id);
  size_t settingUpdateCount() const { return onSettingUpdate_.size(); }

  Setting& value() { return value_; }
  const Setting& value() const { return value_; }
  void setValue(Setting v) { value_ = std::move(v); }

  // Developer mode of this process; never saved.
  bool isDev = false;

  // The persistent data folder followed by "/setting".
  static std::string LocalSettingPath();

private:
  Setting value_;
  std::vector<std::pair<int, SettingEvent>> onSettingUpdate_;
  int nextId_ = 1;
};

}  // namespace kv
