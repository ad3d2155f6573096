// Pointer events: hit-testing in draw order and the press / click / drag protocol, for touches and the
// mouse alike (the mouse is finger 0 of engine::Input).
//
// Per frame, for each touch: on Began the top-most hit graphic's object (or the first ancestor that
// handles the event) gets OnPointerDown; the nearest drag handler becomes the drag target and gets
// OnInitializePotentialDrag. Once the pointer has moved pixelDragThreshold pixels from where it went
// down, the drag target gets OnBeginDrag and then OnDrag on every frame the pointer moves; a pressed
// object that is not the drag target then gets OnPointerUp and loses its click. On release: OnPointerUp,
// OnPointerClick when the pointer is still over the pressed object, OnEndDrag when a drag ran.
// Every component of the receiving object that implements the handler gets the call.
//
// Positions are screen pixels with the origin at the bottom left. With multiTouch off (the default) only
// the first finger down is followed until it lifts, so one drag runs at a time.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Graphic;

struct RaycastResult {
  Weak<GameObject> gameObject;
  Graphic* graphic = nullptr;  // valid only during the frame of the raycast
  Vec2 screenPosition;
  // The hit point in canvas world space; screen-space canvases put world space in screen pixels.
  Vec3 worldPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
  int pointerId = 0;
  Vec2 position;       // now
  Vec2 delta;          // movement since the last frame
  Vec2 pressPosition;  // where it went down
  Weak<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Weak<GameObject> rawPointerPress;  // the object hit on press
  Weak<GameObject> pointerDrag;      // the drag target
  RaycastResult pointerCurrentRaycast;  // the top hit now: on press, on every move and on release
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // a handler may clear it in OnInitializePotentialDrag
  double pressTime = 0;  // unscaled time of the press
  bool used = false;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
};

class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// Sending events to objects.
class ExecuteEvents {
public:
  // Calls fn on every active, enabled component of go that implements H. False when there was none.
  template <class H, class... A>
  static bool Execute(GameObject* go, void (H::*fn)(A...), A... args) {
    if (!go) return false;
    bool any = false;
    auto comps = go->components();  // a handler may add or remove components
    for (auto& c : comps) {
      auto* h = dynamic_cast<H*>(c.get());
      if (!h || !c->isActiveAndEnabled()) continue;
      (h->*fn)(args...);
      any = true;
    }
    return any;
  }
  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
  }
  // The object itself or its nearest ancestor that handles H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
      if (CanHandle<H>(&t->gameObject())) return &t->gameObject();
    return nullptr;
  }
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* go, void (H::*fn)(PointerEventData&), PointerEventData& e) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H, PointerEventData&>(target, fn, e);
    return target;
  }
};

class EventSystem {
public:
  static EventSystem& current();

  int pixelDragThreshold = 10;
  bool multiTouch = false;

  // One frame of pointer processing from engine::Input (called by the canvas system each frame).
  void Process();
  // All hits under a screen point, top-most first.
  std::vector<RaycastResult> RaycastAll(Vec2 screen) const;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);
  // True while any pointer is down and its drag has begun.
  bool IsDragging() const;
  const PointerEventData* pointer(int id) const;
  void Reset();

private:
  void Press(PointerEventData& e);
  void Drag(PointerEventData& e);
  void Release(PointerEventData& e);
  std::map<int, PointerEventData> pointers_;
  int activeFinger_ = -1;
  Weak<GameObject> selected_;
};

// Forwards pointer events of its object to callbacks registered by kind.
class EventTrigger : public UiComponent,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
  enum class Type { PointerDown, PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag, EndDrag };
  using Callback = std::function<void(PointerEventData&)>;
  void Add(Type type, Callback cb) { entries_.push_back({type, std::move(cb)}); }
  void Clear() { entries_.clear(); }

  void OnPointerDown(PointerEventData& e) override { Fire(Type::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(Type::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(Type::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Fire(Type::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(Type::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(Type::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(Type::EndDrag, e); }

private:
  void Fire(Type t, PointerEventData& e) {
    auto copy = entries_;
    for (auto& [type, cb] : copy)
      if (type == t && cb) cb(e);
  }
  std::vector<std::pair<Type, Callback>> entries_;
};

}  // namespace engine
