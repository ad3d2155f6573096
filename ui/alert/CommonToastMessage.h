// A pooled one-line toast: fades in low on the screen, holds briefly, then drifts up and fades out.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "foundation/scene/pool/GoItem.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class CommonToastMessage : public GoItem {
public:
  static constexpr const char* kTemplate = "UI/Common/CommonToastAlert";

  // Ignored while a show or hide runs.
  void Show(const std::string& text, engine::Color background, engine::Color textColor);
  // Ignored when inactive or already hiding.
  void Hide();
  void OnGettingOutPool() override;
  bool busy() const { return showRoutine.IsRunning() || hideRoutine.IsRunning(); }

  engine::Text* message = nullptr;
  engine::Image* background = nullptr;
  engine::CanvasGroup* panel = nullptr;
  engine::RoutineHandle showRoutine, hideRoutine;
  engine::RectTransform* rectTransform = nullptr;

protected:
  void Awake() override;

private:
  static engine::Routine ShowLoop(CommonToastMessage* toast);
  static engine::Routine HideLoop(CommonToastMessage* toast);
};

}  // namespace kv
