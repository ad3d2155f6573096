/*
 * Fans one listener's taps and drag starts out to handlers kept in two lists, turning each
 * DragInfo into a KvPointerDrag on the way. Bind attaches two forwarding lambdas under this
 * relay's address, so the next Bind can take them off; the handler lists are the relay's own and
 * outlive a rebind. AddVillageInput puts the relay on the first listener it finds and hands it to
 * the area presenter.
 */
#include "behaviour/input/KvPointerInputRelay.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/village/VillageEditTemplates.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

void KvPointerInputRelay::Bind(KvInputListener* listener) {
  if (KvInputListener* old = listener_.Get()) {
    old->onTouch.RemoveAll(this);
    old->onBeginDrag.RemoveAll(this);
  }
  // Held weakly, so a listener destroyed before the relay reads as null in Bind and
  // CaptureDragEvent.
  listener_ = listener ? listener->WeakSelf<KvInputListener>() : engine::Weak<KvInputListener>{};
  if (!listener) return;
  // Copies: a receiver may remove itself (or add one) while it is called.
  listener->onTouch.Add(this, [this](const engine::Vec3& w, const engine::Vec3& s) {
    auto list = touches_;
    for (auto& [owner, fn] : list) fn(w, s);
  });
  listener->onBeginDrag.Add(this, [this](const DragInfo& d) {
    auto list = drags_;
    // Handlers after a captor are still called; their own CaptureDragEvent then returns false.
    for (auto& [owner, fn] : list) fn(From(d));
  });
}

void KvPointerInputRelay::AddTouch(const void* owner, TouchHandler handler) {
  touches_.emplace_back(owner, std::move(handler));
}

void KvPointerInputRelay::AddBeginDrag(const void* owner, DragHandler handler) {
  drags_.emplace_back(owner, std::move(handler));
}

void KvPointerInputRelay::RemoveAll(const void* owner) {
  std::erase_if(touches_, [owner](const auto& e) { return e.first == owner; });
  std::erase_if(drags_, [owner](const auto& e) { return e.first == owner; });
}

bool KvPointerInputRelay::CaptureDragEvent(DragHandler onDrag, DragHandler onEndDrag) {
  KvInputListener* listener = listener_.Get();
  if (!listener) return false;
  // Either handler may be empty: a receiver can ask for the moves or the end alone.
  return listener->CaptureDragEvent([onDrag](const DragInfo& d) { if (onDrag) onDrag(From(d)); },
                                    [onEndDrag](const DragInfo& d) { if (onEndDrag) onEndDrag(From(d)); });
}

// The forwarding lambdas hold a raw this, so they must leave the listener before the relay dies.
void KvPointerInputRelay::OnDestroy() { Bind(nullptr); }

void AddVillageInput(WorldSceneParts& parts) {
  if (!parts.presenter || !parts.shell || !parts.shell->defaultUI()) return;
  std::vector<KvInputListener*> listeners;
  parts.shell->defaultUI()->gameObject().GetComponentsInChildren(listeners, true);
  if (listeners.empty()) return;
  auto* relay = listeners.front()->gameObject().AddComponent<KvPointerInputRelay>();
  relay->Bind(listeners.front());
  SetVillageInput(parts.presenter->parts.areaPresenter, relay);
}

}  // namespace kv
