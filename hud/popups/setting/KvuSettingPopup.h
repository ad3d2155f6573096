// The settings popup: switches and selects over the live settings record, the signed-in account, and a
// hidden tap code that opens the developer password popup. The world is paused while it is open;
// choices that change how the scene is built are saved and restart the application through the intro.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "hud/dev/KvuDevGate.h"
#include "hud/popups/setting/KvuMenuSet.h"
#include "foundation/setting/Setting.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Text;
}

namespace kv {

class KvuPopups;
class Radio;
class StringBundleService;

// A row that shows the current value and opens the list chooser with its choices.
class KvuSettingSelect : public engine::Component {
public:
  void Display(const std::string& value, KvuMenuDataSet set);
  void SetValue(const std::string& value);
  void OnClickItem();

  engine::Text* valueText = nullptr;
  KvuMenuDataSet menuSet;
  KvuPopups* popups = nullptr;
};

class KvuSettingPopup : public PopupBaseBP {
public:
  // The language codes by menu key; key 0 and any key out of range mean English.
  static const std::vector<std::string>& LangCodes();
  static std::string LangCodeForKey(int key);
  static SettingGraphicQuality GraphicForKey(int key);
  static SettingResolution ResolutionForKey(int key);
  static std::string Percent(int value) { return std::to_string(value) + "%"; }
  // The twelve language entries, sorted by their shown text.
  static std::vector<KvuMenuData> GetLangMenus(const StringBundleService& sb);
  // The shown name of a stored code, English when the bundles hold no texts for it.
  static std::string LangText(const StringBundleService& sb, const std::string& code);

  int GetKey() override { return static_cast<int>(KvuPopupType::Setting); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnClickHide();
  void OnClickDevKey(int key) { AddDev(key); }
  void AddDev(int key);

  // Switch handlers.
  void OnBgm(bool on);
  void OnSoundFx(bool on);
  void OnLandscape(bool on);
  void OnHeroAura(bool on);
  void OnShadow(bool on);
  // Select handlers (the chosen menu key).
  void OnSelectLang(int key);
  void OnSelectGraphic(int key);
  void OnSelectResolution(int key);
  void OnSelectPadOpacity(int key);
  void OnSelectVibration(int key);

  Radio *bgm = nullptr, *soundFx = nullptr, *landscape = nullptr, *heroAura = nullptr, *shadowEffect = nullptr;
  engine::GameObject* landscapeBox = nullptr;
  KvuSettingSelect *langSelect = nullptr, *graphicSelect = nullptr, *resolutionSelect = nullptr,
                   *padOpacity = nullptr, *vibrationIntensity = nullptr;
  engine::Text* oauthId = nullptr;
  KvuPopups* popups = nullptr;
  KvuDevTapQueue devQueue;

  // How a restart through the intro is made; tests count it instead.
  std::function<void()> restart;

private:
  void Save();
  void Restart();
};

}  // namespace kv
