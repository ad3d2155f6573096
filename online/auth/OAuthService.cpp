#include "online/auth/OAuthService.h"

#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

KV_BEAN(OAuthService)

namespace {

// The alert key for a failed step: the first kit error with a code names it.
std::string FailureKey(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SignInKitErrors& group) {
    for (const SignInKitError& e : group.errors) {
      if (e.codeName) return "auth.email.error." + *e.codeName;
    }
  } catch (...) {
  }
  return "error.unknown";
}

engine::Task<void> Alert(std::string key) {
  if (UIPresenter* ui = App::mainUI()) co_await ui->ShowAlertKeyAsync(key, AlertBoxType::Ok);
}

}  // namespace

void OAuthService::PostInitialize() {
  if (ready) return;
  api();
  oauth.reset();
  ready = true;
}

ApiHelper& OAuthService::api() {
  if (!api_) api_ = std::make_unique<ApiHelper>();
  return *api_;
}

void OAuthService::Clear() {
  oauth.reset();
  // A signed-out request must not carry the last user's token.
  if (api_) {
    api_->RemoveHeader(kOAuthIdHeader);
    api_->RemoveHeader(kIdTokenHeader);
  }
}

engine::Task<std::optional<SignInUser>> OAuthService::ReqOAuth(OAuthType type) {
  UIPresenter* ui = App::mainUI();
  if (ui) ui->ShowWaitingPanel();
  bool panelShown = ui != nullptr;
  auto hidePanel = [&panelShown, ui] {
    if (!panelShown) return;
    panelShown = false;
    if (App::mainUI() == ui) ui->HideWaitingPanel();
  };
  std::exception_ptr failure;
  std::optional<SignInCredential> credential;
  NativeRunner* runner = nativeService ? nativeService->runner.get() : nullptr;
  try {
    if (runner && type == OAuthType::Google) {
      credential = co_await runner->GoogleLogin();
    } else if (runner && type == OAuthType::Apple) {
      credential = co_await runner->AppleLogin();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure && !credential) {
    hidePanel();
    co_return std::nullopt;
  }
  std::optional<SignInUser> user;
  if (!failure) {
    try {
      user = co_await signInKit->SignIn(*credential);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  hidePanel();
  if (!failure && !user) {
    co_await Alert("title.failed.signup");
    co_return std::nullopt;
  }
  std::string token;
  if (!failure) {
    try {
      token = co_await signInKit->GetIdToken(*user);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (failure) {
    co_await Alert(FailureKey(failure));
    co_return std::nullopt;
  }
  oauth = OAuth{type, user->userId, token};
  api().SetHeader(kOAuthIdHeader, user->userId);
  api().SetHeader(kIdTokenHeader, token);
  co_return user;
}

}  // namespace kv
