// Opening an external address (web or mail link) in the system's handler, behind one small interface:
// the desktop implementation over SDL_OpenURL and a recording double for tests. Only http, https and
// mailto addresses are opened: an address from content or a server must not launch local files or
// other handlers.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class IUrlOpener {
public:
  virtual ~IUrlOpener() = default;
  virtual bool Open(const std::string& url) = 0;  // false (logged) when refused or it failed
};

// True for an address with an http, https or mailto scheme and no control characters.
bool IsOpenableUrl(const std::string& url);

class SdlUrlOpener : public IUrlOpener {
public:
  bool Open(const std::string& url) override;
};

class RecordingUrlOpener : public IUrlOpener {
public:
  bool Open(const std::string& url) override {
    if (!IsOpenableUrl(url)) return false;
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class UrlOpener {
public:
  static IUrlOpener& Current();
  static void Set(std::shared_ptr<IUrlOpener> opener);  // null restores the SDL implementation
  static bool Open(const std::string& url) { return Current().Open(url); }
};

}  // namespace engine
