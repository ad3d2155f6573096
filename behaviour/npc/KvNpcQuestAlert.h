// The small icon bouncing over an NPC: "ready" when it has a story or quest to offer, "inProgress"
// while its quest is open, "satisfied" when the quest can be handed in. Hidden otherwise.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/json/JsonRecord.h"

#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace kv {

KV_ENUM(KvNpcQuestAlertType, int, None = 0, Ready = 1, Quest = 2, QuestClear = 3)

class KvNpcQuestAlert : public engine::Component {
public:
  using Type = KvNpcQuestAlertType;
  static constexpr float kBounceHeight = 0.1f;
  static constexpr float kBounceHalf = 0.25f;

  engine::Transform* anchor = nullptr;
  engine::SpriteRenderer* icon = nullptr;
  engine::SpritePtr ready, inProgress, satisfied;
  engine::RoutineHandle bounceRoutine;
  Type shown = Type::None;

  void Show(Type type);
  void Hide();
  bool isShown() const;

protected:
  void OnDisable() override;

private:
  static engine::Routine Bounce(engine::Weak<KvNpcQuestAlert> self);
};

}  // namespace kv
