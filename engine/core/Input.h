// Touches, keys and typed text for the current frame.
// Positions are screen pixels with the origin at the bottom left, y up. The mouse acts as finger 0.
// The Escape key is the phone's back key. Events arrive from SDL (windowed) or from a script
// (headless); both go through the Feed* calls, so a scripted run sees exactly what a player would.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Key codes are SDL keycodes; these are the ones the game names.
namespace Keys {
inline constexpr int32_t Escape = 27;
inline constexpr int32_t Return = 13;
inline constexpr int32_t Backspace = 8;
inline constexpr int32_t Tab = 9;
inline constexpr int32_t Space = 32;
// Desktop walking: W, A, S, D and the arrows; M taps far outside the screen.
inline constexpr int32_t A = 'a';
inline constexpr int32_t D = 'd';
inline constexpr int32_t M = 'm';
inline constexpr int32_t S = 's';
inline constexpr int32_t W = 'w';
inline constexpr int32_t Right = 0x4000004F;
inline constexpr int32_t Left = 0x40000050;
inline constexpr int32_t Down = 0x40000051;
inline constexpr int32_t Up = 0x40000052;
}  // namespace Keys

struct InputEvent {
  enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text };
  Kind kind = Kind::Down;
  int finger = 0;
  Vec2 pos;
  int32_t key = 0;
  std::string text;
};

struct InputState {
  std::vector<Touch> touches;
  std::vector<InputEvent> queue;
  std::vector<int32_t> held, down, up;
  std::string text;
};

class Input {
public:
  static int touchCount() { return static_cast<int>(s.touches.size()); }
  static const Touch& GetTouch(int i) { return s.touches.at(i); }
  static const std::vector<Touch>& touches() { return s.touches; }
  static bool GetKey(int32_t key);
  static bool GetKeyDown(int32_t key);
  static bool GetKeyUp(int32_t key);
  static bool backPressed() { return GetKeyDown(Keys::Escape); }
  // Text typed during this frame (UTF-8), from the keyboard or the IME.
  static const std::string& inputString() { return s.text; }

  // Feeding. Events are queued and applied at the start of the next frame; a touch that goes down
  // and up within one frame is seen as Began in one frame and Ended in the next.
  static void FeedTouchDown(int finger, Vec2 pos);
  static void FeedTouchMove(int finger, Vec2 pos);
  static void FeedTouchUp(int finger, Vec2 pos);
  static void FeedKeyDown(int32_t key);
  static void FeedKeyUp(int32_t key);
  static void FeedText(const std::string& utf8);

  // Called by the loop at the start of a frame.
  static void BeginFrame();
  static void Reset();

private:
  static inline InputState s{};
};

}  // namespace engine
