// The hero screen (equipment, the first ten loose items, the hero's stat lines; the world is paused
// while it shows) and an item's details, which compare the item with the one in its slot and equip it
// (the item that held the slot is destroyed) or throw it away.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/scene/pool/GoItem.h"
#include "hud/dashboard/KvuCommonStatBox.h"
#include "hud/popups/building/KvuBuildingPopups.h"
#include "hud/popups/kit/KvuPopupContext.h"
#include "hud/popups/kit/KvuPopupForms.h"
#include "model/hero/KvHeroDAO.h"
#include "model/item/KvItemDAO.h"

namespace kv {

namespace craftui {
// Kept apart from the kit's kStatCell path: kit::Register drops a second factory for a path
// already taken, so a shared path would hand out the other cell.
inline constexpr const char* kItemCell = "UI/Craft/ItemCell";
inline constexpr const char* kStatLine = "UI/Craft/StatLine";
}  // namespace craftui

class KvuEquipCell : public engine::Component {
public:
  KvEquipSlotType slotType = KvEquipSlotType::None;
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;
  engine::GameObject* levelBox = nullptr;
  engine::Text* levelText = nullptr;
  // Shared ownership: the item stays alive at least as long as this cell holds it, even when the
  // model has let go of it.
  std::shared_ptr<KvItemDAO> item;
  std::function<void(KvuEquipCell*)> onClick;
  engine::SpritePtr defaultIcon;
  // Held by value, so this cell wires its own services and shares no wiring state with the box
  // around it.
  KvuPopupContext ctx;

  void Ready();
  void Display(std::shared_ptr<KvItemDAO> item, std::function<void(KvuEquipCell*)> onClick);
  void OnClickItem();

private:
  bool ready_ = false;
};

class KvuEquipBox : public engine::Component {
public:
  // The map doesn't own the cells. Look slots up with find: reading an absent slot through []
  // would insert a null cell that later loops would meet.
  std::map<KvEquipSlotType, KvuEquipCell*> itemCells;
  std::shared_ptr<KvHeroDAO> hero;
  KvuPopupContext ctx;

  void Refresh(std::shared_ptr<KvHeroDAO> hero);
  void RefreshUI();

protected:
  void Awake() override;
};

class KvuItemCell : public GoItem {
public:
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;
  engine::GameObject* levelBox = nullptr;
  engine::Text* levelText = nullptr;
  std::shared_ptr<KvItemDAO> item;
  std::function<void(KvuItemCell*)> onClick;
  KvuPopupContext ctx;

  void Display(std::shared_ptr<KvItemDAO> item, std::function<void(KvuItemCell*)> onClick);
  void SetPos(float x, float y);
  void OnClickItem();
};

// WiredObject is a base here because the LazyWired member below is constructed with this object as
// its owner.
class KvuItemInventory : public engine::Component, public WiredObject {
public:
  static constexpr int kCells = 10;
  LazyWired<GoPooler> goPooler{this};
  std::vector<KvuItemCell*> cells;
  KvuPopupContext ctx;

  void Refresh();
};

class KvuStatCell : public GoItem {
public:
  engine::Text* nameText = nullptr;
  engine::Text* valueText = nullptr;
  void Display(const KvuStatValue& value);
};

class KvuStatBox : public engine::Component, public WiredObject {
public:
  static constexpr float kLine = 55;
  LazyWired<GoPooler> goPooler{this};
  // KvuStatValue compares by name and value, so two of these lists can be compared whole to see
  // whether a line changed.
  std::vector<KvuStatValue> values;
  std::vector<KvuStatCell*> cells;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  KvuPopupContext ctx;

  // The hero is borrowed for the call: this box has no field to keep it in, unlike KvuEquipBox,
  // which holds a shared pointer.
  void Refresh(const KvHeroDAO& hero);
};

class KvuItemStatBody : public engine::Component {
public:
  engine::Text* title = nullptr;
  KvuItemCell* itemCell = nullptr;
  KvuCommonStatBox* statBox = nullptr;
  std::shared_ptr<KvItemDAO> item;
  KvuCommonStatPresenter presenter;

  void Display(std::shared_ptr<KvItemDAO> item);
  float GetHeight() const;
  void SetPos(float x, float y);
};

class KvuHeroPopup : public KvuVillagePopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Hero); }
  // A std::any is unpacked by exact type, so the caller must pass the very type that the override
  // casts to; a raw pointer doesn't match a shared one.
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  void Refresh() override;

  KvuEquipBox* equipBox = nullptr;
  KvuItemInventory* inventory = nullptr;
  KvuStatBox* statBox = nullptr;

private:
  // The item that changed is ignored and the whole popup is redrawn, so equipment, bag and stat
  // lines can't drift apart.
  void OnItem(KvItemDAO*) { Refresh(); }
  void OnExp() { Refresh(); }
  // Null while there is no subscription. The context's bus() gives the address of the live world's
  // bus, so this pointer is not to be used after that world is gone.
  KvEventBus* subscribed_ = nullptr;
};

class KvuItemStatPopup : public KvuVillagePopup {
public:
  static constexpr float kWidth = 520;
  int GetKey() override { return static_cast<int>(KvuPopupType::ItemStat); }
  void OnDisplay(const std::any& param) override;
  void Refresh() override;
  void OnClickEquip();
  void OnClickTrash();

  std::shared_ptr<KvItemDAO> item;
  // Not owned, and null until an item has been shown.
  const RuleItem* rule = nullptr;
  KvuItemStatBody* asIs = nullptr;
  KvuItemStatBody* toBe = nullptr;
  engine::GameObject* footer = nullptr;
  engine::Button* equipButton = nullptr;
};

void BuildHeroPopups(engine::Transform* layer);
void RegisterHeroTemplates();

}  // namespace kv
