// The sign-in kit: turns a Google ID token into a user of the game's project (a stable id and a
// signed ID token the game server accepts). The desktop has no such kit: DesktopSignInKit refuses
// every credential with the error code "Unavailable".
#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace kv {

struct SignInCredential {
  std::string googleIdToken;
};

struct SignInUser {
  std::string userId;
};

// One error of the kit; codeName is set for the kit's own errors.
struct SignInKitError {
  std::optional<std::string> codeName;
  std::string message;
};

// How the kit reports a failed call: a group of errors.
class SignInKitErrors : public std::exception {
public:
  explicit SignInKitErrors(std::vector<SignInKitError> e) : errors(std::move(e)) {}
  const char* what() const noexcept override { return "sign-in failed"; }
  std::vector<SignInKitError> errors;
};

class ISignInKit {
public:
  virtual ~ISignInKit() = default;
  // The user, or none when the kit turned the credential down without an error; may fault with SignInKitErrors.
  virtual engine::Task<std::optional<SignInUser>> SignIn(SignInCredential credential) = 0;
  // A fresh ID token of the user (the refresh is forced).
  virtual engine::Task<std::string> GetIdToken(SignInUser user) = 0;
};

class DesktopSignInKit : public ISignInKit {
public:
  engine::Task<std::optional<SignInUser>> SignIn(SignInCredential credential) override;
  engine::Task<std::string> GetIdToken(SignInUser user) override;
};

}  // namespace kv
