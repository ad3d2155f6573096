// Cliff drawing. Every draw is made in a fixed order whether or not a cell is marked, because the
// same generator goes on to furnish the area: a change here changes every seeded floor after it.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/math/KvRandomUtil.h"
#include "model/area/KvBluePrint.h"

namespace kv {

namespace {

constexpr float kPi = 3.1415927f;

// Nearest integer, halves away from zero.
int Round(float v) { return v > 0 ? static_cast<int>(v + 0.5f) : static_cast<int>(v - 0.5f); }

// A sine offset that bends the cliff line. Over the whole span it runs through three quarters of a
// turn to a full turn, and its amplitude grows with that from 3 to 4 cells.
struct Wave {
  float phase, freq, amplitude;
  static Wave Draw(KvRandom& random) {
    Wave w{};
    // Phase before frequency: swapping the two draws would change every seeded result.
    w.phase = random.Range(-kPi, kPi);
    w.freq = random.Range(4.712389f, 6.2831855f);
    w.amplitude = 2 * w.freq / kPi;
    return w;
  }
  float At(int t, int span) const {
    return amplitude * std::sin(static_cast<float>(t) / static_cast<float>(span) * freq + phase);
  }
};

float LastRoomCentreX(const KvBluePrint& bp) {
  if (bp.rooms.empty()) throw std::logic_error("a left or right cliff needs a room");
  const RectInt& r = bp.rooms.back().rect;
  // A room with xMin 10 and width 7 has its centre at 13.5.
  return static_cast<float>(r.xMin) + static_cast<float>(r.width) * 0.5f;
}

}  // namespace

void KvBluePrint::AttachCliff(const BpCliff& cliff, KvRandom& random) {
  // fireRate is a percentage, and this one draw is used up even when the cliff does not fire.
  if (random.NextInt(100) >= cliff.fireRate) return;
  const int W = width, H = height;
  const float fw = static_cast<float>(W), fh = static_cast<float>(H);
  // Null for cells that may not be recoloured. A marked cell leaves group 1, unless the drawn code
  // is 1, so a later cliff passes over it.
  auto candidate = [&](int x, int y) -> BpTile* {
    BpTile& t = map.at(static_cast<size_t>(y)).at(static_cast<size_t>(x));
    return t.code == 0 && t.group == 1 ? &t : nullptr;
  };

  switch (cliff.direction) {
    case BpCliffDirection::Top:
    case BpCliffDirection::Bottom: {
      const bool top = cliff.direction == BpCliffDirection::Top;
      // The from and to values are fractions of the height, and edge is the row where the scan
      // stops. A top cliff from 0.8 on a height of 50 scans rows 49 down to 40.
      const int edge = top ? Round(cliff.from * fh) : Round(cliff.to * fh);
      const int y0 = Round(random.Range(cliff.from, cliff.to) * fh);
      const float f2 = random.Range(cliff.from, cliff.to);
      const int code = KvRandomUtil::Next(cliff.codes, &random).code;
      const Wave wave = Wave::Draw(random);
      // The line runs from y0 at x = 0 towards the second drawn height at x = W. From 40 to 45
      // over a width of 100 the slope is 0.05, so the line is at 42.5 for x = 50.
      const float slope = static_cast<float>(Round(f2 * fh) - y0) / fw;
      const int yFrom = top ? H - 1 : 0;
      // Clamped so that the scan stays inside the grid whatever fraction the cliff gives.
      const int yTo = top ? std::max(edge, 0) : std::min(edge, H - 1);
      const int step = top ? -1 : 1;
      for (int y = yFrom; top ? y >= yTo : y <= yTo; y += step) {
        for (int x = 0; x < W; ++x) {
          BpTile* t = candidate(x, y);
          if (!t) continue;
          float line = slope * static_cast<float>(x) + static_cast<float>(y0);
          if (cliff.wave) line += wave.At(x, W);
          const float fy = static_cast<float>(y);
          // A top cliff takes the cells on the line and towards higher y, a bottom cliff those on
          // it and towards y = 0.
          if (top ? line <= fy : line >= fy) t->group = code;
        }
      }
      break;
    }
    case BpCliffDirection::Left:
    case BpCliffDirection::Right: {
      const bool left = cliff.direction == BpCliffDirection::Left;
      // Drawn before the ends of the line, unlike above, because the amplitude limits where those
      // ends may lie.
      const Wave wave = Wave::Draw(random);
      const float c = LastRoomCentreX(*this);
      int edge, x0;
      float f2;
      if (left) {
        // Keeps both drawn ends at least the amplitude plus 2 cells left of the last room's
        // centre. With the centre at 30, amplitude 4 and width 60 the limit is 24 / 60 = 0.4, even
        // if to is 0.5.
        const float e = std::min(cliff.to, (c - wave.amplitude - 2) / fw);
        edge = Round(cliff.to * fw);
        x0 = Round(random.Range(cliff.from, e) * fw);
        f2 = random.Range(cliff.from, e);
      } else {
        // The mirror image: with the same numbers the line may start no further left than 36 / 60
        // = 0.6.
        const float g = std::max(cliff.from, (wave.amplitude + c + 2) / fw);
        edge = Round(cliff.from * fw);
        x0 = Round(random.Range(g, cliff.to) * fw);
        f2 = random.Range(g, cliff.to);
      }
      const int code = KvRandomUtil::Next(cliff.codes, &random).code;
      const float slope = static_cast<float>(Round(f2 * fw) - x0) / fh;
      const int xFrom = left ? 0 : W - 1;
      const int xTo = left ? std::min(edge, W - 1) : std::max(edge, 0);
      const int step = left ? 1 : -1;
      for (int x = xFrom; left ? x <= xTo : x >= xTo; x += step) {
        for (int y = 0; y < H; ++y) {
          BpTile* t = candidate(x, y);
          if (!t) continue;
          // The axes are swapped here: the line gives an x for each row y, and the wave spans the
          // height.
          float line = slope * static_cast<float>(y) + static_cast<float>(x0);
          if (cliff.wave) line += wave.At(y, H);
          const float fx = static_cast<float>(x);
          if (left ? line >= fx : line <= fx) t->group = code;
        }
      }
      break;
    }
  }
}

}  // namespace kv
