/*
 * Fills the settings rows from the live settings record and writes each choice straight back into
 * it. OnDisplay gives every row its current value and a callback; the callback looks the record up
 * again, changes one field and, for selects, updates the shown text. Most handlers save at once,
 * while the music and sound effect switches rely on the save in OnHide. Landscape, language,
 * graphics and resolution also restart after saving. Menu keys link the lists built in OnDisplay
 * to the ForKey tables, so both sides must change together.
 */
#include "hud/popups/setting/KvuSettingPopup.h"

#include <algorithm>

#include "areagen/paint/KvAreaPainter.h"
#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/Bec.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "online/account/AccountService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/world/IWorldPresenter.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"
#include "ui/widgets/SmallControls.h"

namespace kv {

namespace {

World* CurrentWorld() {
  auto* ws = BeanContainer::GetBean<WorldService>();
  return ws ? ws->world.get() : nullptr;
}

// Without the string service the key itself is returned, so a row shows its key instead of staying
// blank.
std::string Str(const std::string& key) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  return sb ? sb->Get(key) : key;
}

// Points into the service's own record, so writing through it changes the live settings. Handlers
// fetch it on each call and return or skip the write when it is null.
Setting* LiveSetting() {
  auto* s = BeanContainer::GetBean<SettingService>();
  return s ? &s->value() : nullptr;
}

}  // namespace

// ---- select row

void KvuSettingSelect::Display(const std::string& value, KvuMenuDataSet set) {
  SetValue(value);
  menuSet = std::move(set);
}

// Changes only the shown text. The stored menu set stays, so the row offers the same choices
// afterwards.
void KvuSettingSelect::SetValue(const std::string& value) {
  if (valueText) valueText->setText(value);
}

void KvuSettingSelect::OnClickItem() {
  if (!popups) {
    log::error("No popup registry for the setting menu");
    return;
  }
  // The set is passed without being moved out, so the row can be opened again.
  popups->OpenPopup(KvuPopupType::Menu, menuSet);
}

// ---- tables

const std::vector<std::string>& KvuSettingPopup::LangCodes() {
  // A position in this list is the menu key that LangCodeForKey reads back, so the order matters
  // within a session. The settings store the code, not the position.
  static const std::vector<std::string> codes{"en", "ko", "ja", "ru", "fr", "zh-hant",
                                              "es", "de", "th", "id", "vi", "pt"};
  return codes;
}

std::string KvuSettingPopup::LangCodeForKey(int key) {
  const auto& codes = LangCodes();
  // With twelve codes, keys 1 to 11 index the list: 2 gives "ja", while 0, 12 and -1 give "en".
  // The range is tested before the cast to size_t, which would turn a negative key into a huge
  // index.
  if (key < 1 || key >= static_cast<int>(codes.size())) return "en";
  return codes[static_cast<size_t>(key)];
}

SettingGraphicQuality KvuSettingPopup::GraphicForKey(int key) {
  if (key == 1) return SettingGraphicQuality::Low;
  if (key == 3) return SettingGraphicQuality::Best;
  // Covers menu key 2 as well as any unknown key.
  return SettingGraphicQuality::Good;
}

SettingResolution KvuSettingPopup::ResolutionForKey(int key) {
  // The key is cast directly, so the numeric values of SettingResolution must stay in step with
  // the menu keys.
  if (key >= 1 && key <= 3) return static_cast<SettingResolution>(key);
  return SettingResolution::None;
}

std::vector<KvuMenuData> KvuSettingPopup::GetLangMenus(const StringBundleService& sb) {
  std::vector<KvuMenuData> menus;
  const auto& codes = LangCodes();
  // The key is fixed to the list position before sorting, so the sort changes only the display
  // order and a choice still maps to the right code.
  for (size_t i = 0; i < codes.size(); ++i) menus.push_back(KvuMenuData::Build(static_cast<int>(i), sb.Get("lang." + codes[i])));
  // Code point order of the shown names; stable, so equal names keep the key order.
  std::stable_sort(menus.begin(), menus.end(), [](const KvuMenuData& a, const KvuMenuData& b) { return a.text < b.text; });
  return menus;
}

std::string KvuSettingPopup::LangText(const StringBundleService& sb, const std::string& code) {
  const bool known = sb.supportLangs.count(code) > 0;
  return sb.Get("lang." + (known ? code : std::string("en")));
}

// ---- popup

std::unique_ptr<PopupPanelEaser> KvuSettingPopup::GetPopupEaser() {
  // The popup on top may already be this one; it must not be its own animation source, so null is
  // passed in that case.
  IPopupPanel* top = popups ? popups->GetTop() : nullptr;
  return std::make_unique<PopupPanelEaserPop>(this, top && top != this ? top->rt() : nullptr);
}

void KvuSettingPopup::OnDisplay(const std::any& param) {
  // Pausing comes before the settings check, so the world is also paused when the rows cannot be
  // filled. OnHide sets it back to Play either way.
  if (World* w = CurrentWorld()) w->SetState(WorldState::Pause);
  PopupBaseBP::OnDisplay(param);
  Setting* s = LiveSetting();
  if (!s) {
    log::error("Settings are not ready");
    return;
  }
  if (bgm) bgm->Display(s->bgm, [this](bool on) { OnBgm(on); });
  if (soundFx) soundFx->Display(s->soundFx, [this](bool on) { OnSoundFx(on); });
  if (landscape) landscape->Display(s->landscape, [this](bool on) { OnLandscape(on); });
  if (heroAura) heroAura->Display(s->heroAura, [this](bool on) { OnHeroAura(on); });
  if (shadowEffect) shadowEffect->Display(s->shadowEffect, [this](bool on) { OnShadow(on); });
  // No device counts as a tablet here.
  if (landscapeBox) landscapeBox->SetActive(false);

  auto* sb = BeanContainer::GetBean<StringBundleService>();
  if (langSelect && sb) langSelect->Display(LangText(*sb, s->language), {[this](int k) { OnSelectLang(k); }, GetLangMenus(*sb)});
  // The keys 1, 2 and 3 here must match GraphicForKey, which turns the chosen key back into a
  // quality.
  if (graphicSelect)
    graphicSelect->Display(Str(std::string("setting.graphic.") + EnumName(s->graphicQuality)),
                           {[this](int k) { OnSelectGraphic(k); },
                            {KvuMenuData::Build(1, Str("setting.graphic.Low")), KvuMenuData::Build(2, Str("setting.graphic.Good")),
                             KvuMenuData::Build(3, Str("setting.graphic.Best"))}});
  if (resolutionSelect)
    resolutionSelect->Display(Str(std::string("setting.resolution.") + EnumName(s->resolution)),
                              {[this](int k) { OnSelectResolution(k); },
                               {KvuMenuData::Build(1, Str("setting.resolution.Normal")),
                                KvuMenuData::Build(2, Str("setting.resolution.wide"))}});
  if (padOpacity) {
    // Here the menu key is the percentage itself: choosing "25%" calls the handler with 25, which
    // is stored unchanged. The vibration list below works the same way.
    KvuMenuDataSet set{[this](int k) { OnSelectPadOpacity(k); }, {}};
    for (int v : {50, 25, 10, 5, 0}) set.menus.push_back(KvuMenuData::Build(v, Percent(v)));
    padOpacity->Display(Percent(s->padOpacity), std::move(set));
  }
  if (vibrationIntensity) {
    KvuMenuDataSet set{[this](int k) { OnSelectVibration(k); }, {}};
    for (int v : {100, 75, 50, 25, 0}) set.menus.push_back(KvuMenuData::Build(v, Percent(v)));
    vibrationIntensity->Display(Percent(s->vibrationIntensity), std::move(set));
  }
  if (oauthId) {
    auto* account = BeanContainer::GetBean<AccountService>();
    // A missing account service and an empty id lead to the same fallback text.
    const std::string id = account ? account->account.oauthId : std::string();
    oauthId->setText(id.empty() ? Str("setting.acocunt.none") : id);
  }
  // Taps left from an earlier opening must not count towards the code.
  devQueue.Clear();
}

void KvuSettingPopup::OnHide() {
  // This is where changes from OnBgm and OnSoundFx get saved, since those handlers do not save
  // themselves.
  Save();
  if (World* w = CurrentWorld()) w->SetState(WorldState::Play);
}

void KvuSettingPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

void KvuSettingPopup::AddDev(int key) {
  // Each tap goes into the queue, and the password popup opens only on a tap for which Add returns
  // true.
  if (!devQueue.Add(key, KvuDevConfig::instance().tapCode)) return;
  if (popups) popups->OpenPopup(KvuPopupType::DevPassword);
}

void KvuSettingPopup::Save() {
  if (auto* s = BeanContainer::GetBean<SettingService>()) s->Sync();
}

void KvuSettingPopup::Restart() {
  // A restart function that has been set replaces the scene switch completely. Without one, and
  // without a main UI, nothing happens.
  if (restart) {
    restart();
    return;
  }
  if (UIPresenter* ui = App::mainUI()) AsyncRunner::RunAsync(ui->SwitchScene(SceneType::Intro));
}

void KvuSettingPopup::OnBgm(bool on) {
  Setting* s = LiveSetting();
  if (!s) return;
  s->bgm = on;
  auto* sound = BeanContainer::GetBean<SoundService>();
  if (!sound) return;
  if (!on) {
    sound->StopBGM();
    return;
  }
  // Switching music on has to find the track again, from the current area's painter. With no area,
  // no painter or an empty path, the setting is stored but nothing starts playing.
  auto* ws = BeanContainer::GetBean<WorldService>();
  KvAreaPresenter* area = ws && ws->presenters ? ws->presenters->areaPresenter() : nullptr;
  const std::string path = area && area->painter ? area->painter->GetBgm() : std::string();
  if (!path.empty()) sound->PlayBGM(path, 0.1f);
}

void KvuSettingPopup::OnSoundFx(bool on) {
  if (Setting* s = LiveSetting()) s->soundFx = on;
}

void KvuSettingPopup::OnLandscape(bool on) {
  if (Setting* s = LiveSetting()) s->landscape = on;
  // Saved before the restart, so the new value is stored before the scene switch begins.
  Save();
  Restart();
}

void KvuSettingPopup::OnHeroAura(bool on) {
  Setting* s = LiveSetting();
  if (!s) return;
  s->heroAura = on;
  // Fired after the field is written, so listeners that read the setting see the new value.
  if (World* w = CurrentWorld()) w->eventBus().onHeroAuraUpdated.Fire();
  Save();
}

void KvuSettingPopup::OnShadow(bool on) {
  if (Setting* s = LiveSetting()) s->shadowEffect = on;
  Save();
}

void KvuSettingPopup::OnSelectLang(int key) {
  Setting* s = LiveSetting();
  if (!s) return;
  const std::string code = LangCodeForKey(key);
  if (langSelect) langSelect->SetValue(Str("lang." + code));
  s->language = code;
  Save();
  Restart();
}

void KvuSettingPopup::OnSelectGraphic(int key) {
  Setting* s = LiveSetting();
  if (!s) return;
  s->graphicQuality = GraphicForKey(key);
  // The text comes from the stored quality, not from the key: key 3 stores Best and shows the Best
  // text, and an unknown key shows Good, which is what was stored.
  if (graphicSelect) graphicSelect->SetValue(Str(std::string("setting.graphic.") + EnumName(s->graphicQuality)));
  Save();
  Restart();
}

void KvuSettingPopup::OnSelectResolution(int key) {
  Setting* s = LiveSetting();
  if (!s) return;
  s->resolution = ResolutionForKey(key);
  if (resolutionSelect) resolutionSelect->SetValue(Str(std::string("setting.resolution.") + EnumName(s->resolution)));
  Save();
  Restart();
}

void KvuSettingPopup::OnSelectPadOpacity(int key) {
  Setting* s = LiveSetting();
  if (!s) return;
  // The key is already the percentage, so no table is needed; the menu offers 0 to 50. This takes
  // effect without a restart.
  s->padOpacity = key;
  if (padOpacity) padOpacity->SetValue(Percent(key));
  Save();
}

void KvuSettingPopup::OnSelectVibration(int key) {
  Setting* s = LiveSetting();
  if (!s) return;
  s->vibrationIntensity = key;
  if (vibrationIntensity) vibrationIntensity->SetValue(Percent(key));
  Save();
}

}  // namespace kv
