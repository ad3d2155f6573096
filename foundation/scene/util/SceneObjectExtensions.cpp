/*
 * Implements helpers for scene objects that tolerate a null target. Delayed calls are coroutines
 * started on the receiving component, so its life bounds theirs; the tree helpers walk transforms
 * from a given root. The touch tests branch on isPhonePlayer: a phone reads the engine's touch
 * list, other platforms look up finger 0 through Mouse().
 */
#include "foundation/scene/util/SceneObjectExtensions.h"

#include <deque>

#include "engine/assets/Resources.h"
#include "engine/core/Input.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kv {

using engine::GameObject;
using engine::Routine;

namespace {

// The action is taken by value so that it lives in the coroutine frame; a reference could dangle
// once the caller has returned.
Routine AfterSeconds(float delay, bool scaled, SceneObjectExtensions::Action action) {
  if (scaled) {
    co_await engine::WaitSeconds{delay};
  } else {
    co_await engine::WaitRealSeconds{delay};
  }
  if (action) action();
}

Routine AfterOneFrame(SceneObjectExtensions::Action action) {
  co_await engine::WaitFrames{1};
  if (action) action();
}

// The mouse as the engine feeds it: finger 0.
const engine::Touch* Mouse() {
  for (const auto& t : engine::Input::touches())
    if (t.fingerId == 0) return &t;
  return nullptr;
}
// A touch that is still listed in its Ended or Canceled phase does not count as held.
bool MouseHeld() {
  const auto* m = Mouse();
  return m && m->phase != engine::TouchPhase::Ended && m->phase != engine::TouchPhase::Canceled;
}

}  // namespace

#if defined(__ANDROID__)
bool SceneObjectExtensions::isPhonePlayer = true;
#else
bool SceneObjectExtensions::isPhonePlayer = false;
#endif

engine::RoutineHandle SceneObjectExtensions::RunAfter(engine::Component* receiver, float delay, Action action,
                                                      bool scaled) {
  // Tested before the receiver, so a zero delay calls the action even when the receiver is null;
  // with a positive delay a null receiver drops the action.
  if (delay <= 0) {
    if (action) action();
    return {};
  }
  if (!receiver) return {};
  return receiver->StartRoutine(AfterSeconds(delay, scaled, std::move(action)));
}

engine::RoutineHandle SceneObjectExtensions::RunNextFrame(engine::Component* receiver, Action action) {
  if (!receiver) return {};
  return receiver->StartRoutine(AfterOneFrame(std::move(action)));
}

// The receiver serves only as a guard: the handle itself stops the routine, and it is left alone
// when the receiver is null.
void SceneObjectExtensions::StopRoutineSafe(engine::Component* receiver, const engine::RoutineHandle& handle) {
  if (receiver) handle.Stop();
}

void SceneObjectExtensions::SetActive(engine::Component* c, bool active) {
  // Destruction takes effect at the end of the frame, so a non-null pointer may already be marked
  // destroyed; both states are skipped.
  if (c && !c->isDestroyed()) c->gameObject().SetActive(active);
}

void SceneObjectExtensions::SetActive(GameObject* go, bool active) {
  if (go && !go->isDestroyed()) go->SetActive(active);
}

void SceneObjectExtensions::SetText(engine::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

void SceneObjectExtensions::SetAlpha(engine::Graphic* graphic, float a) {
  if (graphic) graphic->color.a = a;
}

engine::Vec2 SceneObjectExtensions::ToLocalPosition(const engine::RectTransform* rect, engine::Vec2 worldPos) {
  return rect ? rect->ScreenToLocal(worldPos) : engine::Vec2{};
}

KvVec SceneObjectExtensions::GetPositionVec(const engine::Transform* t) {
  if (!t) return {};
  engine::Vec3 p = t->position();
  return {p.x, p.y};
}

void SceneObjectExtensions::CopyToClipboard(const std::string& str) { engine::Clipboard::Current().SetText(str); }

GameObject* SceneObjectExtensions::FirstDescendant(const GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  // First in, first out gives level order: for a root with children A and B, where A has a child
  // X, the names are compared as A, B, X. With duplicate names the shallowest wins, then the
  // earliest in child order.
  std::deque<const engine::Transform*> queue{&root->transform()};
  while (!queue.empty()) {
    const engine::Transform* t = queue.front();
    queue.pop_front();
    for (size_t i = 0; i < t->childCount(); ++i) {
      engine::Transform* child = t->GetChild(i);
      if (child->gameObject().name() == name) return &child->gameObject();
      queue.push_back(child);
    }
  }
  return nullptr;
}

GameObject* SceneObjectExtensions::FirstDescendant(const engine::Component* root, std::string_view name) {
  return root ? FirstDescendant(&root->gameObject(), name) : nullptr;
}

GameObject* SceneObjectExtensions::InstantiateObject(std::string_view path, GameObject* parent) {
  GameObject* go = engine::Templates::Instantiate(path, parent ? &parent->transform() : nullptr);
  if (!go) return nullptr;
  // Attaches the instance only if the template did not already put it under parent. The scale and
  // position are set afterwards, so they are relative to the final parent and replace the
  // template's own values.
  if (parent && go->transform().parent() != &parent->transform()) go->transform().SetParent(&parent->transform(), false);
  go->transform().setLocalScale({1, 1, 1});
  go->transform().setLocalPosition({0, 0, 0});
  return go;
}

void SceneObjectExtensions::ClearChildren(GameObject* go) {
  if (!go) return;
  std::vector<GameObject*> children;
  // The children are collected before any is destroyed, so the index loop does not depend on how
  // destruction changes the child list.
  for (size_t i = 0; i < go->transform().childCount(); ++i) children.push_back(&go->transform().GetChild(i)->gameObject());
  for (GameObject* child : children) engine::Destroy(child);
}

void SceneObjectExtensions::ClearChildren(engine::Component* c) {
  if (c) ClearChildren(&c->gameObject());
}

void SceneObjectExtensions::ChangeLayers(GameObject* go, int layer) {
  if (!go) return;
  go->setLayer(layer);
  // Recursion covers the whole subtree, so objects below this one lose any layer of their own.
  for (size_t i = 0; i < go->transform().childCount(); ++i) ChangeLayers(&go->transform().GetChild(i)->gameObject(), layer);
}

void SceneObjectExtensions::ChangeLayers(GameObject* go, std::string_view layerName) {
  ChangeLayers(go, engine::Layers::NameToLayer(layerName));
}

std::string SceneObjectExtensions::Indent(std::string_view text, int indent) {
  if (indent <= 0) return std::string(text);
  // The smallest pad is four spaces: indent 1 gives 2 * (1 + 1) = 4, and indent 2 gives 6.
  const std::string pad(static_cast<size_t>(2 * (indent + 1)), ' ');
  std::string out = pad;
  for (char ch : text) {
    out += ch;
    // The pad follows every line break, including a final one: "a\n" with indent 1 ends in four
    // spaces.
    if (ch == '\n') out += pad;
  }
  return out;
}

// On a phone any listed touch counts, whatever its phase; the mouse must be held.
bool SceneObjectExtensions::HasTouch() { return isPhonePlayer ? engine::Input::touchCount() > 0 : MouseHeld(); }

bool SceneObjectExtensions::HasTouch1() { return isPhonePlayer ? engine::Input::touchCount() == 1 : MouseHeld(); }

bool SceneObjectExtensions::HasTouch2() { return isPhonePlayer && engine::Input::touchCount() == 2; }

// True only in the phase that starts a press. The phone form also needs exactly one touch, so a
// second finger landing does not count as a new single touch.
bool SceneObjectExtensions::HasTouch1Began() {
  if (isPhonePlayer)
    return engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  const auto* m = Mouse();
  return m && m->phase == engine::TouchPhase::Began;
}

// The platforms differ at the start of a press: a phone excludes the Began phase, while MouseHeld
// includes it, so on a desktop this and HasTouch1Began can both be true.
bool SceneObjectExtensions::HasTouch1Doing() {
  if (!isPhonePlayer) return MouseHeld();
  if (engine::Input::touchCount() != 1) return false;
  auto phase = engine::Input::GetTouch(0).phase;
  return phase == engine::TouchPhase::Moved || phase == engine::TouchPhase::Stationary;
}

// Without a touch the result is the zero vector, which looks the same as a touch at the origin;
// test HasTouch first where that matters.
engine::Vec3 SceneObjectExtensions::GetTouchPosition1() {
  if (isPhonePlayer) {
    if (engine::Input::touchCount() == 0) return {};
    return engine::Vec3(engine::Input::GetTouch(0).position);
  }
  const auto* m = Mouse();
  return m ? engine::Vec3(m->position) : engine::Vec3{};
}

}  // namespace kv
