#include "online/auth/NativeRunner.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "foundation/core/Log.h"

namespace kv {

NativeDesktop::NativeDesktop() {
  googleLoginCall = [](NativeDesktop& self) {
    self.OnNativeMessage(NativeMessage{kGoogleLogin, kUnavailable, 0});
  };
}

void NativeDesktop::OnNativeMessage(const NativeMessage& message) { messages[message.key] = message; }

engine::Task<std::optional<SignInCredential>> NativeDesktop::GoogleLogin() {
  if (googleLoginCall) googleLoginCall(*this);
  const double giveUpAt = engine::Time::realtimeSinceStartup() + answerTimeout;
  for (;;) {
    auto it = messages.find(kGoogleLogin);
    if (it != messages.end()) {
      NativeMessage m = std::move(it->second);
      messages.erase(it);
      if (m.code == 1) co_return SignInCredential{m.value};
      log::error(m.value);
      co_return std::nullopt;
    }
    if (engine::Time::realtimeSinceStartup() >= giveUpAt) {
      log::error("Sign-in: no answer from the platform within ", answerTimeout, " s");
      co_return std::nullopt;
    }
    co_await engine::DelaySeconds(0.1f);
  }
}

engine::Task<std::optional<SignInCredential>> NativeDesktop::AppleLogin() {
  return engine::Task<std::optional<SignInCredential>>::FromException(
      std::make_exception_ptr(std::runtime_error("Apple sign-in is not offered on this device")));
}

}  // namespace kv
