/*
 * Parses a text script into events stamped with a frame number and replays them into Input or the
 * application. Parse gives up at the first bad line and passes good events to Add, which keeps the
 * pending ones sorted by frame. Apply moves a cursor forward through that list, so each event
 * fires once.
 */
#include "engine/core/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Input.h"

namespace engine {

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) -> std::optional<InputScript> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // The cut comes before any parsing, so a text event can't contain a # either.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    ScriptEvent e;
    std::string kind;
    if (!(ls >> e.frame)) {
      // No number on a line of blanks means an empty or comment line; \r is there for Windows line
      // ends.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      return fail("expected a frame number");
    }
    if (!(ls >> kind)) return fail("expected an event");
    if (kind == "down" || kind == "move" || kind == "up") {
      e.kind = kind == "down" ? ScriptEvent::Kind::Down : kind == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
      std::string first;
      ls >> first;
      if (first == "canvas") {
        e.canvasUnits = true;
        ls >> first;
      }
      try {
        // A missing argument leaves an empty string, on which stoi throws, so it ends in the same
        // error as a bad number.
        e.finger = std::stoi(first);
      } catch (...) {
        return fail("expected a finger number");
      }
      if (!(ls >> e.pos.x >> e.pos.y)) return fail("expected x and y");
    } else if (kind == "key") {
      std::string name;
      if (!(ls >> name)) return fail("expected a key name");
      SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
      // Names win over numbers: "5" is the 5 key, code 53, while "27" names no key and is read as
      // code 27.
      if (k == SDLK_UNKNOWN) {
        try {
          k = std::stoi(name);
        } catch (...) {
          return fail("unknown key " + name);
        }
      }
      e.kind = ScriptEvent::Kind::Key;
      e.key = k;
    } else if (kind == "text") {
      e.kind = ScriptEvent::Kind::Text;
      // Blanks before the text are skipped; those inside and after it are kept.
      std::getline(ls >> std::ws, e.text);
    } else if (kind == "pause") {
      e.kind = ScriptEvent::Kind::Pause;
    } else if (kind == "resume") {
      e.kind = ScriptEvent::Kind::Resume;
    } else if (kind == "quit") {
      e.kind = ScriptEvent::Kind::Quit;
    } else {
      return fail("unknown event " + kind);
    }
    script.Add(std::move(e));
  }
  return script;
}

void InputScript::Add(ScriptEvent e) {
  // upper_bound places the event after others of its frame, so script order holds. The search
  // starts at the cursor, so an event added for a past frame fires on the next Apply.
  auto at = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.frame,
                             [](long long f, const ScriptEvent& x) { return f < x.frame; });
  events_.insert(at, std::move(e));
}

void InputScript::Apply(long long frame, Application& app) {
  // With <= the events of skipped frames are caught up, in order.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const ScriptEvent& e = events_[next_++];
    Vec2 p = e.pos;
    if (e.canvasUnits) {
      Vec2 size = app.screenSize();
      // Scales by the ratio of screen to design size: half the design width lands at half the
      // screen width.
      p = {p.x * size.x / Application::kDesignWidth, p.y * size.y / Application::kDesignHeight};
    }
    switch (e.kind) {
      case ScriptEvent::Kind::Down: Input::FeedTouchDown(e.finger, p); break;
      case ScriptEvent::Kind::Move: Input::FeedTouchMove(e.finger, p); break;
      case ScriptEvent::Kind::Up: Input::FeedTouchUp(e.finger, p); break;
      case ScriptEvent::Kind::Key:
        Input::FeedKeyDown(e.key);
        Input::FeedKeyUp(e.key);
        break;
      case ScriptEvent::Kind::Text: Input::FeedText(e.text); break;
      case ScriptEvent::Kind::Pause: app.NotifyPause(true); break;
      case ScriptEvent::Kind::Resume: app.NotifyPause(false); break;
      case ScriptEvent::Kind::Quit: app.Quit(); break;
    }
  }
}

}  // namespace engine
