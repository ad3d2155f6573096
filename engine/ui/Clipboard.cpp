/*
 * Keeps one clipboard object for the whole process, made on first use, and turns SDL's C strings
 * and status codes into std::string and bool.
 */
#include "engine/ui/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlClipboard::SetText(const std::string& utf8) {
  if (SDL_SetClipboardText(utf8.c_str()) != 0) {
    Debug::LogError(std::string("Clipboard not written: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string SdlClipboard::GetText() {
  if (!SDL_HasClipboardText()) return {};
  char* t = SDL_GetClipboardText();
  std::string out = t ? t : "";
  // SDL allocated this text, so it is released with SDL_free after the copy is made.
  SDL_free(t);
  return out;
}

namespace {
std::shared_ptr<IClipboard>& Slot() {
  static std::shared_ptr<IClipboard> s = std::make_shared<SdlClipboard>();
  return s;
}
}  // namespace

// Don't keep this reference across Set, which drops the slot's hold on the old object.
IClipboard& Clipboard::Current() { return *Slot(); }

void Clipboard::Set(std::shared_ptr<IClipboard> c) { Slot() = c ? std::move(c) : std::make_shared<SdlClipboard>(); }

}  // namespace engine
