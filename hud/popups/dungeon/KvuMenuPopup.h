// The generic list chooser: one labelled row per choice, in order; a tap reports the row's key to the
// set's handler and closes the list. Long lists are capped at the visible height and scroll.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace kv {

struct KvuMenuData {
  int key = 0;
  std::string text;
  static KvuMenuData Build(int key, std::string text) { return {key, std::move(text)}; }
};

struct KvuMenuDataSet {
  std::function<void(int)> onSelect;
  std::vector<KvuMenuData> menus;
};

class KvuMenuItem : public GoItem {
public:
  static constexpr const char* kTemplate = "UI/DungeonPop/MenuItem";
  engine::Text* text = nullptr;
  int key = 0;
  std::function<void(int)> onClick;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Display(int key, const std::string& text, std::function<void(int)> onClick);
  void SetPos(float x, float y);
  void OnClickItem();
};

class KvuMenuPopup : public PopupBaseBP, public WiredObject {
public:
  static constexpr float kItemSpacing = 85;
  static constexpr float kWidth = 520;
  static constexpr float kScreenMargin = 80;

  struct Layout {
    float height = 0;
    float contentHeight = 0;
    bool scrolls = false;
  };
  // The popup's height for that many rows on a screen of that visible height.
  static Layout LayoutFor(size_t count, float visibleHeight);

  LazyWired<GoPooler> goPooler{this};
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scrollRect = nullptr;
  KvuMenuDataSet menuSet;
  std::vector<KvuMenuItem*> items;

  int GetKey() override { return static_cast<int>(KvuPopupType::Menu); }
  void OnDisplay(const std::any& param) override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void Refresh() override;
  void OnClickItem(int key);
};

void RegisterMenuItemTemplate();
KvuMenuPopup* BuildMenuPopup(engine::Transform* layer);

}  // namespace kv
