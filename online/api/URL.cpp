#include "online/api/URL.h"

#include <cctype>

#include "engine/assets/Resources.h"
#include "foundation/core/Log.h"
#include "ui/app/App.h"

namespace kv {

namespace {
const char* PhaseName(Phase p) { return p == Phase::Production ? "Production" : "Development"; }
}  // namespace

std::string URL::localRoot() const {
  return engine::Paths::PersistentDataPath().string() + "/" + PhaseName(App::phase());
}

std::string URL::localSetting() const { return engine::Paths::PersistentDataPath().string() + "/setting"; }

bool URL::IsValidHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  size_t colon = host.find(':');
  std::string_view name = host.substr(0, colon);
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
  }
  if (colon == std::string_view::npos) return true;
  std::string_view port = host.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string URL::apiHost() const {
  const std::string& host = App::config().connections.apiServer;
  if (!IsValidHost(host)) {
    log::error(host.empty() ? "No game server host is configured" : "The configured game server host is not a host name");
    return {};
  }
  return "https://" + host;
}

std::string URL::apiAccount() const {
  std::string host = apiHost();
  return host.empty() ? std::string() : host + "/account";
}

std::string URL::Endpoint(const char* suffix) const {
  std::string account = apiAccount();
  return account.empty() ? std::string() : account + suffix;
}

std::string URL::EncodePathSegment(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string URL::WithId(std::string_view endpoint, std::string_view id) {
  std::string out(endpoint);
  size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, EncodePathSegment(id));
  return out;
}

}  // namespace kv
