// Two-dimensional vectors of floats (map positions) and of ints (grid cells); y points up.
// All operations return new values. Float arithmetic is single precision throughout.
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
struct Vec3Int;  // engine/render/Tilemap.h
}

namespace kv {

struct KvVecInt;

struct KvVec {
  float x = 0, y = 0;

  constexpr KvVec() = default;
  constexpr KvVec(float x_, float y_) : x(x_), y(y_) {}

  static const KvVec zero, one, half, up, down, left, right;
  static const std::array<KvVec, 4> news;  // up, left, right, down

  KvVec Add(KvVec o) const { return {x + o.x, y + o.y}; }
  KvVec Subtract(KvVec o) const { return {x - o.x, y - o.y}; }
  KvVec Subtract(const KvVecInt& o) const;
  KvVec Scalar(float s) const { return {x * s, y * s}; }
  // Counter-clockwise, radians.
  KvVec Rotate(float angle) const;
  float Len2() const { return x * x + y * y; }
  float Len() const;
  // The zero vector gives not-a-number components: test the length first.
  KvVec Normalize() const;
  static KvVec Lerp(KvVec a, KvVec b, float t);
  KvVecInt Round() const;
  KvVecInt Floor() const;
  engine::Vec2 ToVector2() const { return {x, y}; }
  std::string ToString() const;
  // Exact component equality; not-a-number equals not-a-number.
  bool Equals(const KvVec& o) const;
  int GetHashCode() const;
  bool operator==(const KvVec& o) const { return Equals(o); }
};

struct KvVecInt {
  int x = 0, y = 0;

  constexpr KvVecInt() = default;
  constexpr KvVecInt(int x_, int y_) : x(x_), y(y_) {}

  static const KvVecInt zero, one, up, down, left, right;
  static const KvVecInt leftTop, top, rightTop, leftBottom, bottom, rightBottom;
  static const std::array<KvVecInt, 4> news;      // up, left, right, down
  static const std::array<KvVecInt, 8> news8;     // the eight neighbours, row by row from the top
  static const std::array<KvVecInt, 4> diagonal;  // leftTop, rightTop, leftBottom, rightBottom

  KvVecInt Add(KvVecInt o) const { return {x + o.x, y + o.y}; }
  KvVecInt Subtract(KvVecInt o) const { return {x - o.x, y - o.y}; }
  // The engine's integer cell (tilemap cell, z 0); the engine has no two-component integer vector.
  engine::Vec3Int ToVector2Int() const;
  KvVec ToKvVec() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  std::string ToString() const;
  bool Equals(const KvVecInt& o) const { return x == o.x && y == o.y; }
  int GetHashCode() const { return x ^ static_cast<int>(static_cast<unsigned>(y) << 2); }
  bool operator==(const KvVecInt& o) const { return Equals(o); }
  // A 3-D point to its grid cell: halves go to the even neighbour (unlike KvUtil.Round); z is ignored.
  static KvVecInt From(engine::Vec3 point);
};

}  // namespace kv

template <>
struct std::hash<kv::KvVec> {
  size_t operator()(const kv::KvVec& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
template <>
struct std::hash<kv::KvVecInt> {
  size_t operator()(const kv::KvVecInt& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
