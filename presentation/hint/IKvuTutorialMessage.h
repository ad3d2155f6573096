// What the tutorial hints need of the HUD's hint box: show the single hint and hide it.
#pragma once
#include <any>

namespace kv {

class IKvuTutorialMessage {
public:
  virtual ~IKvuTutorialMessage() = default;
  virtual void Display(const std::any& param) = 0;
  virtual void Hide() = 0;
};

}  // namespace kv
