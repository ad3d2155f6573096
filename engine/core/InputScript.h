// Scripted input for headless runs: one event per line, by frame number.
//
//   # frame  event  arguments
//   10 down 0 180 390      touch finger 0 goes down at screen pixel (180, 390), bottom-left origin
//   12 move 0 200 390
//   14 up 0 200 390
//   20 key Escape          press and release a key (a name SDL knows, or a number)
//   30 text hello          typed text
//   40 pause / 41 resume   the application goes to the background and back
//   50 quit
//
// Coordinates may be given in canvas units instead by writing "canvas" after the event name:
//   10 down canvas 0 360 780
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Application;

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Key, Text, Pause, Resume, Quit };
  long long frame = 0;
  Kind kind = Kind::Down;
  int finger = 0;
  Vec2 pos;
  bool canvasUnits = false;
  int key = 0;
  std::string text;
};

class InputScript {
public:
  // Parses the text; on a bad line returns nothing and sets error to "line N: ...".
  static std::optional<InputScript> Parse(const std::string& text, std::string* error);
  void Add(ScriptEvent e);
  // Feeds every event scheduled for this frame into Input (or the application).
  void Apply(long long frame, Application& app);
  const std::vector<ScriptEvent>& events() const { return events_; }

private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace engine
