// The one place that names the game's local files and the game server's endpoints. Paths are
// computed on every read: the phase and the persistent data folder may change between reads.
// The server's host is configuration ("connections.apiServer" of the application configuration):
// a bare host name with an optional port; anything else leaves the endpoints empty (no request).
#pragma once
#include <string>
#include <string_view>

#include "foundation/util/Singleton.h"

namespace kv {

class URL : public Singleton<URL> {
public:
  std::string localRoot() const;
  std::string localSetting() const;
  std::string localLastSb() const { return localRoot() + "/sb"; }
  std::string localAccount() const { return localRoot() + "/account"; }
  std::string localSlots() const { return localRoot() + "/slots"; }
  std::string localWorld() const { return localRoot() + "/world"; }

  // "https://" + host, no trailing slash; "" (logged) when no valid host is configured.
  std::string apiHost() const;
  std::string apiAccount() const;
  std::string apiAccountLoad() const { return Endpoint("/{0}"); }
  std::string apiAccountSave() const { return Endpoint("/save/{0}"); }

  static constexpr const char* prefAppleUserIdKey = "AppleUserId";

  // A host name (letters, digits, '-', '.') with an optional ":port"; no scheme, path or user part.
  static bool IsValidHost(std::string_view host);
  // Every byte outside the unreserved set (RFC 3986) as %XX, so an id stays one path segment.
  static std::string EncodePathSegment(std::string_view text);
  // An endpoint with {0} replaced by the encoded id.
  static std::string WithId(std::string_view endpoint, std::string_view id);

private:
  std::string Endpoint(const char* suffix) const;
};

}  // namespace kv
