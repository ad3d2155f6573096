// Error messages by default, as the kernel tests read them.
#pragma once
#include "engine/testing/LogCapture.h"

namespace kvtest {
class LogCapture : public engine::testing::LogCapture {
public:
  explicit LogCapture(engine::LogType type = engine::LogType::Error) : engine::testing::LogCapture(type) {}
};
}  // namespace kvtest
