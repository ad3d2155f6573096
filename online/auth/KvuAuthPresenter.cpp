#include "online/auth/KvuAuthPresenter.h"

#include "foundation/core/Log.h"
#include "foundation/util/AsyncRunner.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

void KvuAuthPresenter::Wire() {
  // Wired at the first flow rather than at creation: a world scene without the online beans (a
  // test's small table) then logs nothing until a flow is asked for.
  if (!wired_ && App::ready()) {
    BeanContainer::LazyDI(this);
    wired_ = true;
  }
}

engine::Task<AlertBoxResult> KvuAuthPresenter::Alert(std::string key, AlertBoxType type) {
  UIPresenter* ui = App::mainUI();
  if (!ui) co_return AlertBoxResult::Cancel;
  AlertBoxResult r = co_await ui->ShowAlertKeyAsync(key, type);
  co_return r;
}

bool KvuAuthPresenter::Begin() {
  Wire();
  if (busy_) {
    log::error("A backup or import is already running");
    return false;
  }
  busy_ = true;
  return true;
}

engine::Task<void> KvuAuthPresenter::Backup() {
  if (!Begin()) return engine::Task<void>::FromResult();
  auto self = WeakSelf<KvuAuthPresenter>();
  engine::Task<void> flow = BackupFlow(self);
  flow.Then([self](const engine::Task<void>&) {
    if (self) self->busy_ = false;
  });
  return flow;
}

engine::Task<void> KvuAuthPresenter::Import() {
  if (!Begin()) return engine::Task<void>::FromResult();
  auto self = WeakSelf<KvuAuthPresenter>();
  engine::Task<void> flow = ImportFlow(self);
  flow.Then([self](const engine::Task<void>&) {
    if (self) self->busy_ = false;
  });
  return flow;
}
engine::Task<bool> KvuAuthPresenter::RequireOAuth(bool onlyAccountType) {
  Wire();
  return RequireFlow(WeakSelf<KvuAuthPresenter>(), onlyAccountType);
}

void KvuAuthPresenter::OnSelectMenu(OAuthType provider) {
  AsyncRunner::RunAsync(SignIn(WeakSelf<KvuAuthPresenter>(), oauthService.get(), provider));
}

engine::Task<void> KvuAuthPresenter::SignIn(engine::Weak<KvuAuthPresenter> self, OAuthService* oauth, OAuthType provider) {
  if (oauth && (provider == OAuthType::Google || provider == OAuthType::Apple)) {
    co_await oauth->ReqOAuth(provider);
  }
  if (self) self->oauthDone = true;
}

engine::Task<bool> KvuAuthPresenter::RequireFlow(engine::Weak<KvuAuthPresenter> self, bool onlyAccountType) {
  if (!self || !self->oauthService || !self->accountService) co_return false;
  if (self->oauthService->current()) co_return true;
  OAuthType provider = OAuthType::Google;
  const OAuthType bound = self->accountService->account.oauthType;
  if (onlyAccountType && bound != OAuthType::None) provider = bound;
  self->oauthDone = false;
  co_await engine::DelaySeconds(kBeforeSignIn);
  if (!self) co_return false;
  self->OnSelectMenu(provider);
  while (self && !self->oauthDone) co_await engine::DelaySeconds(kPoll);
  co_return self && self->oauthService->current() != nullptr;
}

engine::Task<void> KvuAuthPresenter::BackupFlow(engine::Weak<KvuAuthPresenter> self) {
  if (!self || !self->oauthService || !self->accountService) co_return;
  OAuthService* oauth = self->oauthService.get();
  AccountService* accounts = self->accountService.get();
  const OAuth* current = oauth->current();
  if (!current || current->oauthId != accounts->account.oauthId) {
    oauth->Clear();
    bool signedIn = co_await RequireFlow(self, true);
    if (!self) co_return;
    if (!signedIn) {
      co_await Alert("backup.failed", AlertBoxType::Ok);
      co_return;
    }
    current = oauth->current();
  }
  Account& account = accounts->account;
  if (account.oauthType == OAuthType::None) {
    account.oauthType = current->oauthType;
    account.oauthId = current->oauthId;
  } else if (account.oauthId != current->oauthId) {
    co_await Alert("backup.failed.missmatching", AlertBoxType::Ok);
    co_return;
  }
  AlertBoxResult sure = co_await Alert("export.alert", AlertBoxType::YesNo);
  if (sure != AlertBoxResult::Yes || !self) co_return;
  bool done = co_await accounts->BackUp();
  if (!self) co_return;
  if (!done) {
    co_await Alert("backup.failed", AlertBoxType::Ok);
    co_return;
  }
  std::string text = self->sbService ? self->sbService->Get("backup.success") : std::string("backup.success");
  if (self->alerts) self->alerts->OpenAlert(KvuAlertType::System, text);
  else if (UIPresenter* ui = App::mainUI()) ui->ShowToastAlert(text);
}

engine::Task<void> KvuAuthPresenter::ImportFlow(engine::Weak<KvuAuthPresenter> self) {
  if (!self || !self->oauthService || !self->accountService) co_return;
  OAuthService* oauth = self->oauthService.get();
  AccountService* accounts = self->accountService.get();
  oauth->Clear();
  bool signedIn = co_await RequireFlow(self, false);
  if (!self) co_return;
  if (!signedIn) {
    co_await Alert("import.failed", AlertBoxType::Ok);
    co_return;
  }
  AlertBoxResult sure = co_await Alert("import.alert", AlertBoxType::YesNo);
  if (sure != AlertBoxResult::Yes || !self) co_return;
  bool done = co_await accounts->Import();
  if (!done && self) co_await Alert("import.failed", AlertBoxType::Ok);
}

}  // namespace kv
