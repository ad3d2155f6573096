/*
 * Checks an external address by its scheme before handing it to SDL, and keeps the one
 * process-wide opener that callers reach and tests can swap.
 */
#include "engine/ui/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

bool IsOpenableUrl(const std::string& url) {
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative where char is
  // signed and counting as control characters.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return false;
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto starts = [&](const char* p) { return lower.rfind(p, 0) == 0; };
  // Something must follow the prefix: the bare 8-character https prefix is refused, while one more
  // character makes 9 and passes.
  if (starts("https://") || starts("http://")) return url.size() > (starts("https://") ? 8u : 7u);
  if (starts("mailto:")) return url.size() > 7;
  return false;
}

bool SdlUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogError("Address not opened (only http, https and mailto): " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Debug::LogError("Address not opened: " + url + " (" + SDL_GetError() + ")");
    return false;
  }
  return true;
}

namespace {
std::shared_ptr<IUrlOpener>& Slot() {
  static std::shared_ptr<IUrlOpener> s = std::make_shared<SdlUrlOpener>();
  return s;
}
}  // namespace

IUrlOpener& UrlOpener::Current() { return *Slot(); }

void UrlOpener::Set(std::shared_ptr<IUrlOpener> o) { Slot() = o ? std::move(o) : std::make_shared<SdlUrlOpener>(); }

}  // namespace engine
