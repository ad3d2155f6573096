// Builds the settings, developer, tutorial and ending popups into the world scene's popup layer and
// hands the developer menu to the dashboard. Registered once as a world scene extension, after the HUD.
#pragma once

namespace engine {
class GameObject;
}

namespace kv {

class KvuAboutPopup;
class KvuAlerts;
class KvuCreditPopup;
class KvuDeckAdsPopup;
class KvuDevMenu;
class KvuDevPasswordPopup;
class KvuEndingPopup;
class KvuPopups;
class KvuSettingPopup;
class KvuTutorialMessagePopup;
class KvuTutorialPopup;

struct KvuSettingPopupParts {
  KvuSettingPopup* setting = nullptr;
  KvuDevPasswordPopup* password = nullptr;
  KvuDevMenu* devMenu = nullptr;
  KvuTutorialPopup* tutorial = nullptr;
  KvuTutorialMessagePopup* tutorialMessage = nullptr;
  KvuEndingPopup* ending = nullptr;
  KvuAboutPopup* about = nullptr;
  KvuCreditPopup* credit = nullptr;
  KvuDeckAdsPopup* deck = nullptr;
};

// Builds the popups under the registry's layer and registers them; fps is the developer-mode marker.
KvuSettingPopupParts BuildSettingPopups(KvuPopups* popups, KvuAlerts* alerts, engine::GameObject* fps);
void RegisterSettingPopups();

}  // namespace kv
