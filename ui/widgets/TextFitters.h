// Boxes that size themselves to their text. The limited kind wraps at maxWidth and never goes below
// minWidth. After each resize the nearest Box above is arranged.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class Box;

class TextOutFitter : public engine::Component {
public:
  void SetText(const std::string& text);
  void RefreshSize();
  void SetColor(engine::Color color);
  engine::Vec2 GetSize() const;
  void SetPosition(float x, float y);

  engine::Vec2 padding;
  engine::RectTransform* rect = nullptr;
  engine::Text* target = nullptr;
  Box* box = nullptr;

protected:
  void Awake() override;
};

class TextOutFitterLimit : public engine::Component {
public:
  void SetText(const std::string& text);
  void RefreshSize();
  // The outer size layouts reserve: the rectangle plus padding and margin.
  engine::Vec2 GetSize() const;
  engine::Vec2 GetContentSize() const;
  void SetColor(engine::Color color);
  void SetPosition(float x, float y);
  std::string GetText() const;

  engine::Text* target = nullptr;
  engine::Vec2 padding, margin;
  float minWidth = 80, maxWidth = 360;
  engine::RectTransform* rect = nullptr;
  Box* box = nullptr;

protected:
  void Awake() override;
};

}  // namespace kv
