/*
 * Refuses both sign-in calls by returning a task that carries a SignInKitErrors, so callers meet
 * the failure through the task, not as a throw from the call.
 */
#include "online/kits/SignInKit.h"

namespace kv {

engine::Task<std::optional<SignInUser>> DesktopSignInKit::SignIn(SignInCredential) {
  return engine::Task<std::optional<SignInUser>>::FromException(std::make_exception_ptr(
      SignInKitErrors({{std::string("Unavailable"), "There is no sign-in kit on this device"}})));
}

engine::Task<std::string> DesktopSignInKit::GetIdToken(SignInUser) {
  return engine::Task<std::string>::FromException(std::make_exception_ptr(
      SignInKitErrors({{std::string("Unavailable"), "There is no sign-in kit on this device"}})));
}

}  // namespace kv
