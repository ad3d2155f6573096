// Learning skills: the candidate list (paused world) and the stat popup of the level a candidate would
// give, whose Equip learns it and closes both.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "hud/dashboard/KvuStatTexts.h"
#include "model/rules/RuleUnitRows.h"
#include "model/skill/KvSkillKey.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class KvuCommonStatBox;
class World;

// A list row that remembers one skill code and the callback to run with it. Both are plain public
// fields, so they hold 0 and an empty function until they are filled in.
class KvuSkillMenuItem : public GoItem {
public:
  static constexpr const char* kTemplate = "UI/DungeonPop/SkillItem";
  engine::Text* menuName = nullptr;
  engine::Image* icon = nullptr;
  int code = 0;
  // Calling an empty std::function throws std::bad_function_call, so test it before use.
  std::function<void(int)> onClick;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Display(int code, std::function<void(int)> onClick);
  void SetPos(float x, float y);
  void OnClickItem();
};

class KvuNewSkillPopup : public PopupBaseBP, public WiredObject {
public:
  static constexpr float kSpacing = 120;
  // Bases are constructed before members, so the WiredObject part already exists when this
  // initialiser hands over the popup's own pointer.
  LazyWired<GoPooler> goPooler{this};
  engine::RectTransform* content = nullptr;
  engine::Text* emptyLabel = nullptr;
  // Raw pointers: clearing or destroying this vector does not destroy the rows themselves.
  std::vector<KvuSkillMenuItem*> items;

  int GetKey() override { return static_cast<int>(KvuPopupType::NewSkill); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void Refresh() override;
  // The level the hero would learn of that skill: one above what it has, 1 when new.
  static int OfferedLevel(const std::map<int, KvSkillKey>& attached, int code);
  // Takes a single int, so it fits the onClick signature of the rows.
  void OnClickItem(int code);
  void OnSkillEquip();
  void OnClickHide();

private:
  // Null at first, and destroying the popup does not delete the world.
  World* world_ = nullptr;
};

class KvuSkillStatPopup : public PopupBaseBP {
public:
  static constexpr float kStatPadding = 10;
  engine::Text* title = nullptr;
  engine::Image* skillIcon = nullptr;
  KvuCommonStatBox* statBox = nullptr;
  engine::RectTransform* body = nullptr;
  // Held by value, so it lives exactly as long as the popup.
  KvuSkillStatPresenter presenter;
  // Empty until a skill is assigned, so test it before reading; dereferencing an empty optional is
  // undefined behaviour.
  std::optional<RuleSkill> skill;

  int GetKey() override { return static_cast<int>(KvuPopupType::SkillStat); }
  void OnDisplay(const std::any& param) override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void Refresh() override;
  void OnClickEquip();
  void OnClickClose();
};

void RegisterSkillItemTemplate();
KvuNewSkillPopup* BuildNewSkillPopup(engine::Transform* layer);
KvuSkillStatPopup* BuildSkillStatPopup(engine::Transform* layer);

}  // namespace kv
