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
    // 0.1 s of game time, cut short by the real-time limit: a paused game (time scale 0.001) would
    // otherwise stretch one look to 100 s.
    const double lookAt = engine::Time::time() + 0.1;
    auto next = [lookAt, giveUpAt] {
      return engine::Time::time() >= lookAt || engine::Time::realtimeSinceStartup() >= giveUpAt;
    };
    co_await engine::WaitUntil{next};
  }
}

engine::Task<std::optional<SignInCredential>> NativeDesktop::AppleLogin() {
  return engine::Task<std::optional<SignInCredential>>::FromException(
      std::make_exception_ptr(std::runtime_error("Apple sign-in is not offered on this device")));
}

}  // namespace kv
