// Operations on scene objects, components and the screen: delayed and next-frame calls, null-safe
// activation, breadth-first search of descendants by name, template instantiation under fixed
// folders, layers, list shuffles and touch queries.
//
// Templates live in the engine's template registry; "the template folder" is its root, so a path
// such as "Common/AlertBox" is instantiated from "UI/Common/AlertBox" by InstantiateUI.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "foundation/math/KvVec.h"

namespace engine {
class Graphic;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class SceneObjectExtensions {
public:
  using Action = std::function<void()>;

  // delay <= 0 calls the action now and starts nothing (the handle names no routine). Otherwise waits
  // delay seconds of game time (scaled) or real time on the receiver, then calls the action; the wait
  // ends without the call when the receiver is deactivated or destroyed.
  static engine::RoutineHandle RunAfter(engine::Component* receiver, float delay, Action action, bool scaled = true);
  static engine::RoutineHandle RunNextFrame(engine::Component* receiver, Action action);
  static void StopRoutineSafe(engine::Component* receiver, const engine::RoutineHandle& handle);

  static void SetActive(engine::Component* c, bool active);
  static void SetActive(engine::GameObject* go, bool active);

  static void SetText(engine::Text* text, const std::string& value);
  // Keeps red, green and blue.
  static void SetAlpha(engine::Graphic* graphic, float a);
  // A screen point (screen-overlay canvas, no camera) in the rectangle's local coordinates.
  static engine::Vec2 ToLocalPosition(const engine::RectTransform* rect, engine::Vec2 worldPos);
  // World position without z.
  static KvVec GetPositionVec(const engine::Transform* t);
  static void CopyToClipboard(const std::string& str);

  // Breadth-first over the descendants (the receiver itself is not compared); null when none matches.
  static engine::GameObject* FirstDescendant(const engine::GameObject* root, std::string_view name);
  static engine::GameObject* FirstDescendant(const engine::Component* root, std::string_view name);
  template <class T>
  static T* FirstDescendantComponent(const engine::GameObject* root, std::string_view name) {
    auto* go = FirstDescendant(root, name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* FirstDescendantComponent(const engine::Component* root, std::string_view name) {
    return root ? FirstDescendantComponent<T>(&root->gameObject(), name) : nullptr;
  }
  // The T of the active object with that name in any loaded scene.
  template <class T>
  static T* GetSceneObjectComponent(std::string_view name) {
    auto* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // A new instance under parent at local (0, 0, 0) and unit scale; its T, or null.
  static engine::GameObject* InstantiateObject(std::string_view path, engine::GameObject* parent);
  template <class T>
  static T* Instantiate(std::string_view path, engine::GameObject* parent) {
    auto* go = InstantiateObject(path, parent);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* InstantiateUI(std::string_view path, engine::GameObject* parent) {
    return Instantiate<T>("UI/" + std::string(path), parent);
  }

  // Destroys every child present now (removed at the end of the frame).
  static void ClearChildren(engine::GameObject* go);
  static void ClearChildren(engine::Component* c);
  static void ChangeLayers(engine::GameObject* go, int layer);
  static void ChangeLayers(engine::GameObject* go, std::string_view layerName);

  // Fisher-Yates from the back: n - 1 draws with bounds n, n - 1, ..., 2; a list of one draws nothing.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n > 1; --n) {
      size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
      std::swap(list[j], list[n - 1]);
    }
  }
  // With a game generator (anything with NextInt(bound) -> [0, bound)), reproducible from its seed.
  template <class T, class R>
    requires requires(R& r) { r.NextInt(1); }
  static void Shuffle(std::vector<T>& list, R& random) {
    for (size_t n = list.size(); n > 1; --n) {
      size_t j = static_cast<size_t>(random.NextInt(static_cast<int>(n)));
      std::swap(list[j], list[n - 1]);
    }
  }

  // Every line indented by 2 * (indent + 1) spaces; unchanged for indent <= 0.
  static std::string Indent(std::string_view text, int indent);

  // Touch tests: touches on a phone player; mouse button 0 elsewhere (the engine feeds the mouse as
  // finger 0). The desktop forms never see two touches.
  static bool HasTouch();
  static bool HasTouch1();
  static bool HasTouch2();
  static bool HasTouch1Began();
  static bool HasTouch1Doing();
  static engine::Vec3 GetTouchPosition1();
  static bool isPhonePlayer;
};

}  // namespace kv
