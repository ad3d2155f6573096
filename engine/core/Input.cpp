/*
 * Turns a queue of raw events into the per-frame state that the getters read. The Feed calls only
 * append to the queue. BeginFrame ages the touches of the last frame, empties the one-frame lists
 * and then applies the queue in order, holding some events back for the next frame. Between two
 * BeginFrame calls the answers therefore stay the same, unless Reset wipes everything.
 */
#include "engine/core/Input.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace engine {

// The header writes key codes as plain numbers without including SDL; these checks stop the build
// if one differs from SDL's value.
static_assert(Keys::W == SDLK_w && Keys::A == SDLK_a && Keys::S == SDLK_s && Keys::D == SDLK_d && Keys::M == SDLK_m);
static_assert(Keys::Up == SDLK_UP && Keys::Down == SDLK_DOWN && Keys::Left == SDLK_LEFT && Keys::Right == SDLK_RIGHT);
static_assert(Keys::Escape == SDLK_ESCAPE && Keys::Return == SDLK_RETURN && Keys::Space == SDLK_SPACE);

namespace {
bool Has(const std::vector<int32_t>& v, int32_t k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

bool Input::GetKey(int32_t key) { return Has(s.held, key); }
bool Input::GetKeyDown(int32_t key) { return Has(s.down, key); }
bool Input::GetKeyUp(int32_t key) { return Has(s.up, key); }

namespace {
using Kind = InputEvent::Kind;
InputEvent Make(Kind kind, int finger, Vec2 pos, int32_t key = 0, std::string text = {}) {
  InputEvent e;
  e.kind = kind;
  e.finger = finger;
  e.pos = pos;
  e.key = key;
  e.text = std::move(text);
  return e;
}
}  // namespace

void Input::FeedTouchDown(int finger, Vec2 pos) { s.queue.push_back(Make(Kind::Down, finger, pos)); }
void Input::FeedTouchMove(int finger, Vec2 pos) { s.queue.push_back(Make(Kind::Move, finger, pos)); }
void Input::FeedTouchUp(int finger, Vec2 pos) { s.queue.push_back(Make(Kind::Up, finger, pos)); }
void Input::FeedKeyDown(int32_t key) { s.queue.push_back(Make(Kind::KeyDown, 0, {}, key)); }
void Input::FeedKeyUp(int32_t key) { s.queue.push_back(Make(Kind::KeyUp, 0, {}, key)); }
void Input::FeedText(const std::string& utf8) { s.queue.push_back(Make(Kind::Text, 0, {}, 0, utf8)); }

void Input::BeginFrame() {
  // Ended touches stay listed for one whole frame so that readers can see them. They must go
  // before the queue is applied, or a finger coming down again would find its old entry and get no
  // Began.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  s.down.clear();
  s.up.clear();
  s.text.clear();

  std::vector<InputEvent> carry;
  auto find = [](int finger) -> Touch* {
    for (auto& t : s.touches)
      if (t.fingerId == finger) return &t;
    return nullptr;
  };
  for (auto& e : s.queue) {
    switch (e.kind) {
      case Kind::Down:
        if (Touch* t = find(e.finger)) {
          t->deltaPosition = e.pos - t->position;
          t->position = e.pos;
        } else {
          s.touches.push_back({e.finger, e.pos, {}, TouchPhase::Began});
        }
        break;
      case Kind::Move:
        if (Touch* t = find(e.finger)) {
          if (t->phase == TouchPhase::Began) {  // keep Began visible for one frame
            // The event goes to the front of the next frame's queue, ahead of newer ones. By then
            // the touch is Stationary, so it is applied and not held back twice.
            carry.push_back(e);
            break;
          }
          // Deltas add up over the frame: moves from x 10 to 14 and then 20 give 4 + 6 = 10.
          t->deltaPosition += e.pos - t->position;
          t->position = e.pos;
          t->phase = TouchPhase::Moved;
        }
        break;
      case Kind::Up:
        if (Touch* t = find(e.finger)) {
          if (t->phase == TouchPhase::Began) {
            carry.push_back(e);
            break;
          }
          t->deltaPosition += e.pos - t->position;
          t->position = e.pos;
          t->phase = TouchPhase::Ended;
        }
        break;
      case Kind::KeyDown:
        // A repeated KeyDown for a held key is ignored, so auto-repeat doesn't report a new press.
        if (!Has(s.held, e.key)) {
          s.held.push_back(e.key);
          s.down.push_back(e.key);
        }
        break;
      case Kind::KeyUp:
        // Keys aren't held back like touches: press and release in one frame fill both down and
        // up, while GetKey is already false.
        if (Has(s.held, e.key)) {
          std::erase(s.held, e.key);
          s.up.push_back(e.key);
        }
        break;
      case Kind::Text:
        s.text += e.text;
        break;
    }
  }
  s.queue = std::move(carry);
}

void Input::Reset() { s = InputState{}; }

}  // namespace engine
