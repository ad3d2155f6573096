// The world scene's guide through a backup to the game server and an import from it: makes sure
// somebody is signed in with the right provider, binds the account the first time, asks for
// confirmation, runs the account service's operation and reports the outcome in alerts.
// One flow at a time (a second one asked meanwhile is dropped, logged); a flow whose scene goes ends
// quietly.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/world/WorldService.h"
#include "online/account/AccountService.h"
#include "online/auth/OAuthService.h"

namespace kv {

class KvuAlerts;

class KvuAuthPresenter : public engine::Component, public WiredObject {
public:
  LazyWired<AccountService> accountService{this};
  LazyWired<OAuthService> oauthService{this};
  LazyWired<StringBundleService> sbService{this};
  LazyWired<WorldService> worldService{this};
  // The world interface's alerts, for "backup.success"; a toast without them.
  KvuAlerts* alerts = nullptr;
  bool oauthDone = false;

  static constexpr float kBeforeSignIn = 0.25f;
  static constexpr float kPoll = 0.1f;

  engine::Task<void> Backup();
  engine::Task<void> Import();
  engine::Task<bool> RequireOAuth(bool onlyAccountType);
  void OnSelectMenu(OAuthType provider);

private:
  void Wire();
  // One flow at a time: oauthDone is shared by the flows. A second one asked meanwhile is dropped.
  bool Begin();
  bool wired_ = false;
  bool busy_ = false;
  static engine::Task<void> BackupFlow(engine::Weak<KvuAuthPresenter> self);
  static engine::Task<void> ImportFlow(engine::Weak<KvuAuthPresenter> self);
  static engine::Task<bool> RequireFlow(engine::Weak<KvuAuthPresenter> self, bool onlyAccountType);
  static engine::Task<void> SignIn(engine::Weak<KvuAuthPresenter> self, OAuthService* oauth, OAuthType provider);
  static engine::Task<AlertBoxResult> Alert(std::string key, AlertBoxType type);
};

}  // namespace kv
