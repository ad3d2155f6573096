#include "hud/popups/book/BookViews.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hud/popups/book/KvuBlueprintPopup.h"
#include "hud/popups/book/KvuBookPopup.h"
#include "ui/popup/KvuPopups.h"
#include "ui/app/App.h"
#include "ui/scenes/ShellScenes.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "ui/widgets/TextLocale.h"

namespace kv {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vec2;

const Color kInk = Color::FromBytes(60, 44, 30);
const Color kLight = Color::FromBytes(250, 244, 228);

engine::SpritePtr Art(const char* name) { return engine::LoadSprite("Art/UI/Unlock", name); }
engine::SpritePtr HudArt(const char* name) { return engine::LoadSprite("Art/UI/Hud", name); }

RectTransform* Rect(const std::string& name, Transform* parent, Vec2 size, Vec2 pos) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchor({0.5f, 0.5f}, size, pos);
  return rt;
}

Image* Sliced(RectTransform* rt, engine::SpritePtr sprite, float ppu, Color color = Color::White()) {
  auto* image = rt->gameObject().AddComponent<Image>();
  image->raycastTarget = false;
  image->sprite = std::move(sprite);
  image->type = Image::Type::Sliced;
  image->pixelsPerUnitMultiplier = ppu;
  image->color = color;
  return image;
}

Text* Label(Transform* parent, const std::string& name, int size, engine::TextAnchor align, Vec2 box, Vec2 pos,
            Color color, const std::string& key = {}) {
  RectTransform* rt = Rect(name, parent, box, pos);
  auto* t = rt->gameObject().AddComponent<Text>();
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  t->raycastTarget = false;
  t->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  t->verticalOverflow = engine::VerticalWrapMode::Overflow;
  if (!key.empty()) {
    auto* locale = rt->gameObject().AddComponent<TextLocale>();
    locale->key = key;
    locale->Refresh();
  }
  return t;
}

engine::Button* Button(Transform* parent, const std::string& name, Vec2 size, Vec2 pos, const std::string& label,
                       const std::string& key = {}) {
  RectTransform* rt = Rect(name, parent, size, pos);
  Sliced(rt, HudArt("button"), 2)->raycastTarget = true;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  Text* t = Label(&rt->transform(), "Label", 28, engine::TextAnchor::MiddleCenter, size, {0, 2}, kLight, key);
  if (key.empty()) t->setText(label);
  return button;
}

void BuildBlueprint(Transform* layer, KvuAlerts* alerts, BookViews& out) {
  GameObject* go = MakePopupSurface(layer, "BlueprintPopup", {560, 720}, Color::White());
  Image* panel = go->GetComponent<Image>();
  panel->sprite = HudArt("panel");
  panel->type = Image::Type::Sliced;
  panel->pixelsPerUnitMultiplier = 2;
  Transform* root = &go->transform();
  Label(root, "Title", 30, engine::TextAnchor::MiddleCenter, {500, 44}, {0, 310}, Color::FromBytes(242, 193, 78), "bp.title");
  RectTransform* sheet = Rect("Sheet", root, {300, 300}, {0, 120});
  Sliced(sheet, Art("blueprint"), 0.3f);
  auto* icon = Rect("Icon", &sheet->transform(), {220, 220}, {})->gameObject().AddComponent<Image>();
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  auto* popup = go->AddComponent<KvuBlueprintPopup>();
  popup->bgIcon = icon;
  popup->nameText = Label(root, "Name", 34, engine::TextAnchor::MiddleCenter, {500, 48}, {0, -60}, kLight);
  popup->descText = Label(root, "Desc", 22, engine::TextAnchor::UpperCenter, {500, 90}, {0, -140}, kLight);
  for (int i = 0; i < KvuBlueprintPopup::kRecipeSlots; ++i) {
    RectTransform* slot = Rect("Recipe" + std::to_string(i), root, {72, 72}, {(i - 1) * 150.f - 20, -220});
    auto* ingredient = slot->gameObject().AddComponent<Image>();
    ingredient->preserveAspect = true;
    ingredient->raycastTarget = false;
    popup->recipeIcons.push_back(ingredient);
    popup->recipeCounts.push_back(
        Label(&slot->transform(), "Count", 24, engine::TextAnchor::MiddleLeft, {70, 40}, {70, 0}, kLight));
  }
  engine::Button* close = Button(root, "Close", {220, 80}, {0, -305}, "", "ul.close");
  close->onClick.AddListener([popup] { popup->OnClickClose(); });
  popup->alerts = alerts;
  out.blueprint = popup;
}

// One guide book: a cover and papers of two pages, each page a text of the bundle.
template <class P>
KvuBookPopup* BuildBook(Transform* layer, int number, int papers) {
  const std::string name = "Book" + std::to_string(number) + "Popup";
  GameObject* go = MakePopupSurface(layer, name.c_str(), {980, 900}, Color::Clear());
  Transform* root = &go->transform();
  RectTransform* anchor = Rect("Anchor", root, {960, 720}, {0, 40});
  anchor->gameObject().AddComponent<engine::RectMask2D>();
  RectTransform* cover = Rect("Cover", &anchor->transform(), {960, 720}, {});
  Sliced(cover, Art("cover"), 0.3f);
  RectTransform* bookRt = Rect("Book", &anchor->transform(), {940, 700}, {});
  auto* curl = bookRt->gameObject().AddComponent<KvuPageCurl>();
  curl->leftSlot = Rect("Left", &bookRt->transform(), {470, 700}, {-235, 0});
  curl->rightSlot = Rect("Right", &bookRt->transform(), {470, 700}, {235, 0});
  curl->leftSlot->pivot = {1, 0.5f};
  curl->leftSlot->anchoredPosition = {0, 0};
  curl->rightSlot->pivot = {0, 0.5f};
  curl->rightSlot->anchoredPosition = {0, 0};
  for (int p = 0; p < papers * 2; ++p) {
    RectTransform* page = RectTransform::Create("Page" + std::to_string(p), &bookRt->transform());
    page->Stretch();
    Sliced(page, Art("paper"), 0.3f);
    page->gameObject().AddComponent<KvuBookPage>();
    const std::string key = "book" + std::to_string(number) + ".p" + std::to_string(p + 1);
    Label(&page->transform(), "Text", 26, engine::TextAnchor::UpperLeft, {370, 580}, {0, -20}, kInk, key);
    Label(&page->transform(), "Folio", 20, engine::TextAnchor::MiddleCenter, {100, 30}, {0, -320}, kInk)
        ->setText(std::to_string(p + 1));
    page->gameObject().SetActive(false);
    curl->pages.push_back(&page->gameObject());
  }
  auto* popup = go->AddComponent<P>();
  popup->book = curl;
  popup->anchor = anchor;
  popup->cover = cover;
  popup->bookRt = bookRt;
  Button(root, "Prev", {120, 80}, {-300, -400}, "<")->onClick.AddListener([popup] { popup->OnClickPrev(); });
  Button(root, "Next", {120, 80}, {300, -400}, ">")->onClick.AddListener([popup] { popup->OnClickNext(); });
  Button(root, "Close", {220, 80}, {0, -400}, "", "ul.close")->onClick.AddListener([popup] { popup->OnClickClose(); });
  return popup;
}

}  // namespace

BookViews BuildBookViews(KvuPopups* popups, KvuAlerts* alerts) {
  BookViews out;
  if (!popups) return out;
  Transform* layer = &popups->transform();
  BuildBlueprint(layer, alerts, out);
  out.books[0] = BuildBook<KvuBook1Popup>(layer, 1, 2);
  out.books[1] = BuildBook<KvuBook2Popup>(layer, 2, 2);
  out.books[2] = BuildBook<KvuBook3Popup>(layer, 3, 2);
  return out;
}

}  // namespace kv
