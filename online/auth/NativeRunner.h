// The bridge to the phone's own platform code, one runner per platform. The desktop runner stands in
// for a phone without the sign-in activity: its "googleLogin" call answers at once, through the same
// message path a phone uses, that sign-in is not available here.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "foundation/scene/util/NativeMessage.h"
#include "online/kits/SignInKit.h"

namespace kv {

class NativeRunner {
public:
  virtual ~NativeRunner() = default;
  virtual engine::Task<std::optional<SignInCredential>> GoogleLogin() = 0;
  virtual engine::Task<std::optional<SignInCredential>> AppleLogin() = 0;
  virtual bool IsMobile() = 0;
  virtual void OnTick() = 0;
  virtual void OnNativeMessage(const NativeMessage& message) = 0;
};

class NativeDesktop : public NativeRunner {
public:
  static constexpr const char* kGoogleLogin = "GoogleLogin";
  static constexpr const char* kUnavailable = "Sign-in is not available on this device";

  // The platform call "googleLogin"; the phone answers with one "GoogleLogin" message. Here it answers
  // the failure itself unless replaced (tests replace it with a scripted phone).
  std::function<void(NativeDesktop&)> googleLoginCall;
  // Real seconds the sign-in waits for the answer before it gives up.
  float answerTimeout = 120.f;
  // The latest message of each key.
  std::map<std::string, NativeMessage> messages;

  NativeDesktop();
  // Polls every 0.1 s of game time for the answer; none on failure, cancel or time-out (logged).
  engine::Task<std::optional<SignInCredential>> GoogleLogin() override;
  // Apple sign-in is not offered here: a failed task (the caller shows "error.unknown").
  engine::Task<std::optional<SignInCredential>> AppleLogin() override;
  bool IsMobile() override { return false; }
  void OnTick() override {}
  void OnNativeMessage(const NativeMessage& message) override;
};

}  // namespace kv
