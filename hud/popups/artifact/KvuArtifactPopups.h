// The account's artifacts: one row of equipment cells per category (three usable, five once the slot
// unlock is bought, always at least five shown), the owned artifacts not worn below them, and an
// artifact's details, where it is worn into a free slot of its category or taken off. Seen from
// anywhere but the artifact popup, the details only inform.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/scene/pool/GoItem.h"
#include "hud/dashboard/KvuCommonStatBox.h"
#include "hud/popups/building/KvuBuildingPopups.h"
#include "hud/popups/kit/KvuPopupContext.h"
#include "model/artifact/KvArtifactDAO.h"

namespace kv {

namespace craftui {
inline constexpr const char* kArtifactEquipItem = "UI/Craft/ArtifactEquipItem";
inline constexpr const char* kArtifactItem = "UI/Craft/ArtifactItem";
}  // namespace craftui

class KvuArtifactEquipItem : public GoItem {
public:
  engine::Image* icon = nullptr;
  engine::GameObject* lockIcon = nullptr;
  std::shared_ptr<KvArtifactDAO> artifact;
  std::function<void(const KvArtifactDAO&)> onClick;
  KvuPopupContext ctx;

  void Display(std::shared_ptr<KvArtifactDAO> artifact, bool unlocked, KvArtifactCategory category,
               std::function<void(const KvArtifactDAO&)> onClick);
  void SetPosition(float x, float y);
  void OnClickItem();
  bool unlocked = false;
};

class KvuArtifactEquipBox : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  KvArtifactCategory category = KvArtifactCategory::None;
  std::vector<KvuArtifactEquipItem*> cells;
  KvuPopupContext ctx;

  void Display();
  std::vector<std::shared_ptr<KvArtifactDAO>> ReadyData();
  void OnClickArtifact(const KvArtifactDAO& artifact);
};

class KvuArtifactItem : public GoItem {
public:
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;
  int code = 0;
  std::function<void(int)> onClick;
  KvuPopupContext ctx;

  void Display(int code, std::function<void(int)> onClick);
  void SetPosition(float x, float y);
  void OnClickItem();
};

class KvuArtifactInventory : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  std::vector<KvuArtifactItem*> cells;
  engine::RectTransform* content = nullptr;
  KvuPopupContext ctx;

  void Display();
  std::vector<int> ReadyData();
  void OnClickArtifact(int code);
};

class KvuArtifactPopup : public KvuVillagePopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Artifact); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  void Refresh() override;

  std::vector<KvuArtifactEquipBox*> equipBoxes;
  KvuArtifactInventory* inventory = nullptr;
  engine::Text* title = nullptr;

private:
  void OnArtifact(int) { Refresh(); }
  KvEventBus* subscribed_ = nullptr;
};

class KvuArtifactStatPopup : public KvuVillagePopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::ArtifactStat); }
  void OnDisplay(const std::any& param) override;
  void Refresh() override;
  void OnClickEquip();
  void OnClickDetach();

  int code = 0;
  engine::Text* title = nullptr;
  KvuArtifactItem* artifactCell = nullptr;
  KvuCommonStatBox* statBox = nullptr;
  engine::Button* equipButton = nullptr;
  engine::Button* detachButton = nullptr;
  engine::GameObject* footerButtons = nullptr;
  engine::GameObject* footerMessage = nullptr;
};

void BuildArtifactPopups(engine::Transform* layer);
void RegisterArtifactTemplates();

}  // namespace kv
