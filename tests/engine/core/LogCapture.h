#pragma once
#include "engine/testing/LogCapture.h"

namespace enginetest {
using engine::testing::LogCapture;
}
