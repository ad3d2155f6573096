// Screen size facts. No device is treated as a tablet.
#pragma once

namespace kv {

struct ScreenUtil {
  // sqrt((width / dpi)^2 + (height / dpi)^2) of the screen; 0 when the display reports no density.
  static float DeviceDiagonalSizeInInches();
  static bool IsTablet() { return false; }
};

}  // namespace kv
