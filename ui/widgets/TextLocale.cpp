#include "ui/widgets/TextLocale.h"

#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "ui/app/App.h"

namespace kv {

std::set<TextLocale*>& TextLocale::textLocales() {
  static std::set<TextLocale*> all;
  return all;
}

void TextLocale::Awake() {
  if (!App::ready()) return;
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  if (sb && sb->isReady) Refresh();
  textLocales().insert(this);
}

void TextLocale::OnDestroy() { textLocales().erase(this); }

void TextLocale::Refresh() {
  auto* text = GetComponent<engine::Text>();
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  if (text && sb) text->setText(sb->Get(key));
}

void TextLocale::RefreshAll() {
  for (TextLocale* t : textLocales()) t->Refresh();
}

}  // namespace kv
