// The current sign-in: the platform runner hands over a Google ID token, the sign-in kit turns it
// into a user of the game, and the result goes into the headers of every later server request.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "online/api/ApiHelper.h"
#include "online/auth/NativeService.h"
#include "online/auth/OAuth.h"
#include "online/kits/SignInKit.h"

namespace kv {

class OAuthService : public Bean {
  KV_BEAN_CLASS(OAuthService)

public:
  AutoWired<NativeService> nativeService{this};
  // The desktop kit unless replaced (tests).
  std::shared_ptr<ISignInKit> signInKit = std::make_shared<DesktopSignInKit>();
  std::optional<OAuth> oauth;
  bool ready = false;

  void PostInitialize();
  // The one request object of the process, made on first use.
  ApiHelper& api();
  const OAuth* current() const { return oauth ? &*oauth : nullptr; }
  // Signs out: no sign-in, and its headers leave the request object.
  void Clear();
  // The signed-in user, or none when the sign-in failed or was refused (the alert already shown).
  engine::Task<std::optional<SignInUser>> ReqOAuth(OAuthType type);

  static constexpr const char* kOAuthIdHeader = "oauthId";
  static constexpr const char* kIdTokenHeader = "idToken";

private:
  std::unique_ptr<ApiHelper> api_;
};

}  // namespace kv
