#include "ui/widgets/TextFitters.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/Box.h"

namespace kv {

void TextOutFitter::Awake() {
  rect = GetComponent<engine::RectTransform>();
  target = GetComponent<engine::Text>();
  box = FindBoxAbove(*this);
  if (target) {
    target->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    target->verticalOverflow = engine::VerticalWrapMode::Overflow;
  }
}

void TextOutFitter::SetText(const std::string& text) {
  if (target) target->setText(text);
  RefreshSize();
}

void TextOutFitter::RefreshSize() {
  if (!target || !rect) return;
  engine::RectTransform* textRect = RectOf(*target);
  textRect->SetSize({720, 400});
  float w = target->preferredWidth(), h = target->preferredHeight();
  rect->SetSize({w + padding.x, h + padding.y});
  // The text shares the object here, so the own size wins; a separate text rectangle takes the text's.
  if (textRect != rect) textRect->SetSize({w + 0.001f, h});
  if (box) box->Arrange();
}

void TextOutFitter::SetColor(engine::Color color) {
  if (target) target->color = color;
}
engine::Vec2 TextOutFitter::GetSize() const { return rect ? rect->size() : engine::Vec2{}; }
void TextOutFitter::SetPosition(float x, float y) {
  if (rect) rect->anchoredPosition = {x, y};
}

void TextOutFitterLimit::Awake() {
  rect = GetComponent<engine::RectTransform>();
  box = FindBoxAbove(*this);
}

void TextOutFitterLimit::SetText(const std::string& text) {
  if (target) target->setText(text);
  RefreshSize();
}

void TextOutFitterLimit::RefreshSize() {
  if (!target || !rect) return;
  engine::RectTransform* textRect = RectOf(*target);
  textRect->SetSize({720, 400});
  float w = std::max(minWidth, target->preferredWidth());
  float h = target->preferredHeight();
  if (w > maxWidth) {
    textRect->SetSize({maxWidth, h});
    w = maxWidth;
    h = target->preferredHeight();
  }
  engine::Vec3 s = target->transform().localScale();
  textRect->SetSize({w + 0.001f, h + 0.001f});
  rect->SetSize({w * s.x + padding.x, h * s.y + padding.y});
  if (box) box->Arrange();
}

engine::Vec2 TextOutFitterLimit::GetSize() const {
  engine::Vec2 size = GetContentSize();
  return {size.x + padding.x + margin.x, size.y + padding.y + margin.y};
}
engine::Vec2 TextOutFitterLimit::GetContentSize() const { return rect ? rect->size() : engine::Vec2{}; }
void TextOutFitterLimit::SetColor(engine::Color color) {
  if (target) target->color = color;
}
void TextOutFitterLimit::SetPosition(float x, float y) {
  if (rect) rect->anchoredPosition = {x, y};
}
std::string TextOutFitterLimit::GetText() const { return target ? target->text() : std::string(); }

}  // namespace kv
