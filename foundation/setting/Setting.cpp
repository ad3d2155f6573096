/*
 * Only language is computed at construction; other defaults are member initialisers.
 */
#include "foundation/setting/Setting.h"

#include "foundation/strings/StringBundleService.h"

namespace kv {

Setting::Setting() : language(StringBundleService::GetLanguageCode()) {}

}  // namespace kv
