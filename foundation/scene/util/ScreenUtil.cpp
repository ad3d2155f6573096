/*
 * Computes the screen's diagonal from the application's pixel size and the density of display 0,
 * logging the result on each call.
 */
#include "foundation/scene/util/ScreenUtil.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace kv {

float ScreenUtil::DeviceDiagonalSizeInInches() {
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
  float inches = 0;
  if (auto* app = engine::Application::Current(); app && dpi > 0) {
    engine::Vec2 s = app->screenSize();
    // For example, 900 x 1200 pixels at 300 dpi is 3 by 4 inches, so the diagonal is 5.
    inches = std::sqrt((s.x / dpi) * (s.x / dpi) + (s.y / dpi) * (s.y / dpi));
  }
  engine::Debug::Log("Getting device inches: " + std::to_string(inches));
  return inches;
}

}  // namespace kv
