/*
 * Moves the one Setting between memory and its file and tells subscribers about changes. Edits
 * made through value() reach neither the file nor the handlers until Sync, which saves first and
 * then calls them.
 */
#include "foundation/setting/SettingService.h"

#include "engine/assets/Resources.h"
#include "foundation/files/LocalSerializer.h"

namespace kv {

KV_BEAN(SettingService)

std::string SettingService::LocalSettingPath() {
  return engine::Paths::PersistentDataPath().string() + "/setting";
}

engine::Task<bool> SettingService::Initialize() {
  isDev = false;
  Load();
  // nextId_ is not reset, so an id from before this call can't remove a later subscriber.
  onSettingUpdate_.clear();
  co_return true;
}

void SettingService::Load() {
  auto loaded = LocalSerializer::instance().Load<Setting>(LocalSettingPath());
  value_ = loaded ? std::move(*loaded) : Setting{};
  if (!value_.pref) value_.pref = SettingPref{};
}

void SettingService::Save() { LocalSerializer::instance().Save(LocalSettingPath(), value_); }

void SettingService::Sync() {
  Save();
  auto handlers = onSettingUpdate_;  // a handler may unsubscribe while being called
  // Handlers come from the copy: one removed during this round is still called, and one added
  // waits for the next Sync.
  for (auto& [id, fn] : handlers) fn(value_);
}

int SettingService::AddSettingUpdate(SettingEvent handler) {
  onSettingUpdate_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

void SettingService::RemoveSettingUpdate(int id) {
  std::erase_if(onSettingUpdate_, [id](const auto& h) { return h.first == id; });
}

}  // namespace kv
