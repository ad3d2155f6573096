// The current sign-in: the provider, the sign-in kit's user id and its ID token.
#pragma once
#include <string>

#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(OAuthType, int, None = 0, Google = 1, Apple = 2)

struct OAuth {
  OAuthType oauthType = OAuthType::None;
  std::string oauthId;
  std::string idToken;
};

}  // namespace kv
