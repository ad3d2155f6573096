/*
 * Defines the shared direction constants and the vector operations that need the maths library,
 * KvUtil or the engine's cell type. Conversions from KvVec to cells use KvUtil's rounding, while
 * KvVecInt::From rounds by itself. Equality and hashing of KvVec belong together, because the
 * std::hash specialisations call GetHashCode.
 */
#include "foundation/math/KvVec.h"

#include <charconv>
#include <cmath>

#include "engine/render/Tilemap.h"
#include "foundation/math/KvUtil.h"

namespace kv {

// The constexpr constructors with constant arguments give constant initialization, so static
// initializers elsewhere can already read these values.
const KvVec KvVec::zero{0, 0}, KvVec::one{1, 1}, KvVec::half{0.5f, 0.5f}, KvVec::up{0, 1}, KvVec::down{0, -1},
    KvVec::left{-1, 0}, KvVec::right{1, 0};
const std::array<KvVec, 4> KvVec::news{KvVec{0, 1}, KvVec{-1, 0}, KvVec{1, 0}, KvVec{0, -1}};

const KvVecInt KvVecInt::zero{0, 0}, KvVecInt::one{1, 1}, KvVecInt::up{0, 1}, KvVecInt::down{0, -1},
    KvVecInt::left{-1, 0}, KvVecInt::right{1, 0}, KvVecInt::leftTop{-1, 1}, KvVecInt::top{0, 1},
    KvVecInt::rightTop{1, 1}, KvVecInt::leftBottom{-1, -1}, KvVecInt::bottom{0, -1}, KvVecInt::rightBottom{1, -1};
const std::array<KvVecInt, 4> KvVecInt::news{KvVecInt{0, 1}, KvVecInt{-1, 0}, KvVecInt{1, 0}, KvVecInt{0, -1}};
const std::array<KvVecInt, 8> KvVecInt::news8{KvVecInt{-1, 1}, KvVecInt{0, 1},   KvVecInt{1, 1},
                                              KvVecInt{-1, 0}, KvVecInt{1, 0},   KvVecInt{-1, -1},
                                              KvVecInt{0, -1}, KvVecInt{1, -1}};
const std::array<KvVecInt, 4> KvVecInt::diagonal{KvVecInt{-1, 1}, KvVecInt{1, 1}, KvVecInt{-1, -1},
                                                 KvVecInt{1, -1}};

namespace {
// Shortest text that reads back as the same float, independent of locale: 0.1f gives "0.1".
// to_chars writes no terminator, so the length comes from res.ptr.
std::string Short(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
}  // namespace

KvVec KvVec::Subtract(const KvVecInt& o) const { return {x - static_cast<float>(o.x), y - static_cast<float>(o.y)}; }

KvVec KvVec::Rotate(float angle) const {
  float c = std::cos(angle), s = std::sin(angle);
  return {x * c - y * s, x * s + y * c};
}

float KvVec::Len() const { return std::sqrt(Len2()); }

KvVec KvVec::Normalize() const {
  float l = Len();
  return {x / l, y / l};
}

KvVec KvVec::Lerp(KvVec a, KvVec b, float t) {
  // Limits t to 0..1, so the result does not run past a or b; a not-a-number t passes through.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// (-1.5, 2.5) rounds to (-2, 3), while Floor gives (-1, 2).
KvVecInt KvVec::Round() const { return {KvUtil::Round(x), KvUtil::Round(y)}; }
KvVecInt KvVec::Floor() const { return {KvUtil::Floor(x), KvUtil::Floor(y)}; }

std::string KvVec::ToString() const { return "(x:" + Short(x) + ", y:" + Short(y) + ")"; }

bool KvVec::Equals(const KvVec& o) const {
  auto same = [](float p, float q) { return p == q || (std::isnan(p) && std::isnan(q)); };
  return same(x, o.x) && same(y, o.y);
}

int KvVec::GetHashCode() const {
  // Equal vectors must hash alike: 0 and -0 both give 0 here, and not-a-number gives INT_MIN.
  // Vectors less than 0.001 apart may collide, and Equals then tells them apart.
  int hx = KvUtil::Floor(x * 1000.f), hy = KvUtil::Floor(y * 1000.f);
  // The shift is done unsigned to avoid signed overflow. For (1.5, 2) it is 1500 ^ 8000 = 6812.
  return hx ^ static_cast<int>(static_cast<unsigned>(hy) << 2);
}

engine::Vec3Int KvVecInt::ToVector2Int() const { return {x, y, 0}; }

std::string KvVecInt::ToString() const { return "(x:" + std::to_string(x) + ", y:" + std::to_string(y) + ")"; }

KvVecInt KvVecInt::From(engine::Vec3 point) {
  // rint rounds halves to even in the default rounding mode.
  return {static_cast<int>(std::rint(static_cast<double>(point.x))),
          static_cast<int>(std::rint(static_cast<double>(point.y)))};
}

}  // namespace kv
