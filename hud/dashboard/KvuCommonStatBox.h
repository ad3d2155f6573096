// A column of stat lines: one pooled, self-sizing cell per line of a stat text, stacked top down, the
// box as tall as its cells.
#pragma once
#include <string>
#include <vector>

#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "hud/dashboard/KvuStatTexts.h"
#include "engine/ui/RectTransform.h"

namespace kv {

class TextOutFitterLimit;

class KvuCommonStatCell : public GoItem {
public:
  TextOutFitterLimit* textLabel = nullptr;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Display(const std::string& text);
  void SetPos(float y);
  float GetHeight() const;
};

class KvuCommonStatBox : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};

  std::string cellTemplate;
  std::vector<KvuCommonStatCell*> cells;
  KvuCommonStatPresenter presenter;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Display(const std::string& text);
  float GetHeight() const;
};

}  // namespace kv
