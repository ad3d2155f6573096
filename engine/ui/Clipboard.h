// The system clipboard behind one small interface: the desktop implementation over SDL, and a recording
// double for tests. Clipboard::Current() is the SDL one unless a test or platform sets another.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class IClipboard {
public:
  virtual ~IClipboard() = default;
  virtual bool SetText(const std::string& utf8) = 0;  // false (logged) when the platform refused
  virtual std::string GetText() = 0;                  // empty when there is none
};

// SDL_SetClipboardText / SDL_GetClipboardText; needs the video subsystem (not started headless).
class SdlClipboard : public IClipboard {
public:
  bool SetText(const std::string& utf8) override;
  std::string GetText() override;
};

class RecordingClipboard : public IClipboard {
public:
  bool SetText(const std::string& utf8) override {
    writes.push_back(utf8);
    content = utf8;
    return true;
  }
  std::string GetText() override { return content; }
  std::vector<std::string> writes;
  std::string content;
};

class Clipboard {
public:
  static IClipboard& Current();
  // Null restores the SDL implementation.
  static void Set(std::shared_ptr<IClipboard> clipboard);
};

}  // namespace engine
