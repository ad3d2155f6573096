// The player's settings, kept as one JSON line in the settings file.
#pragma once
#include <optional>
#include <string>

#include "foundation/json/JsonRecord.h"

namespace kv {

// None is 0 in both enums, but a new Setting starts at Good (2) and Normal (1).
KV_ENUM(SettingGraphicQuality, int, None = 0, Low = 1, Good = 2, Best = 3)
KV_ENUM(SettingResolution, int, None = 0, Normal = 1, Wide = 2, Wider = 3)

struct SettingPref {
  bool termsAgreed = false;
  bool operator==(const SettingPref&) const = default;
  KV_RECORD(SettingPref, termsAgreed)
};

// A default-constructed Setting is also what the service falls back to when the file can't be
// loaded.
struct Setting {
  Setting();

  std::string language;  // the device language's code by default
  SettingGraphicQuality graphicQuality = SettingGraphicQuality::Good;
  SettingResolution resolution = SettingResolution::Normal;
  bool bgm = true;
  bool soundFx = true;
  bool localNotification = true;
  bool heroAura = true;
  bool landscape = false;
  bool shadowEffect = true;
  int padOpacity = 50;
  int vibrationIntensity = 100;
  // Optional, so a loaded record may lack it; SettingService::Load then fills in a default, with
  // termsAgreed false.
  std::optional<SettingPref> pref = SettingPref{};

  bool operator==(const Setting&) const = default;
  // The fields are listed by hand, so a new one must be added here too to be part of the record.
  KV_RECORD(Setting, language, graphicQuality, resolution, bgm, soundFx, localNotification, heroAura, landscape,
            shadowEffect, padOpacity, vibrationIntensity, pref)
};

}  // namespace kv
