// A phone that answers the sign-in call with a Google ID token, and a sign-in kit that turns tokens
// "google-<name>" into the user "<name>" (anything else is refused with the kit's error code).
#pragma once
#include <memory>
#include <string>

#include "online/auth/NativeRunner.h"
#include "online/auth/NativeService.h"
#include "online/auth/OAuthService.h"
#include "online/kits/SignInKit.h"

namespace onlinetest {

class FakeSignInKit : public kv::ISignInKit {
public:
  int signIns = 0;
  engine::Task<std::optional<kv::SignInUser>> SignIn(kv::SignInCredential c) override {
    ++signIns;
    if (c.googleIdToken.rfind("google-", 0) != 0) {
      return engine::Task<std::optional<kv::SignInUser>>::FromException(
          std::make_exception_ptr(kv::SignInKitErrors({{std::nullopt, "io"}, {std::string("InvalidCredential"), "bad"}})));
    }
    if (c.googleIdToken == "google-") return engine::Task<std::optional<kv::SignInUser>>::FromResult(std::nullopt);
    return engine::Task<std::optional<kv::SignInUser>>::FromResult(kv::SignInUser{c.googleIdToken.substr(7)});
  }
  engine::Task<std::string> GetIdToken(kv::SignInUser user) override {
    return engine::Task<std::string>::FromResult("id-token-of-" + user.userId + "-" + std::to_string(signIns));
  }
};

// The phone answers the next call with this token (code 1), or with code 0 when the token is empty.
inline kv::NativeDesktop* ScriptPhone(kv::NativeService& native, std::shared_ptr<std::string> token) {
  auto runner = std::make_unique<kv::NativeDesktop>();
  runner->googleLoginCall = [token](kv::NativeDesktop& self) {
    if (token->empty()) self.OnNativeMessage({kv::NativeDesktop::kGoogleLogin, "cancelled", 0});
    else self.OnNativeMessage({kv::NativeDesktop::kGoogleLogin, *token, 1});
  };
  kv::NativeDesktop* raw = runner.get();
  native.runner = std::move(runner);
  return raw;
}

}  // namespace onlinetest
