/*
 * Lays out the blueprint popup and the three guide books in code and hands their pointers back in
 * one struct. Each builder makes a surface, hangs widgets under it, adds the popup component,
 * fills in that component's widget pointers and binds the buttons to its click handlers; the
 * blueprint's name, text and icons stay empty until it is displayed. The books share one template:
 * the popup class decides which book it is, the number picks its texts, and the pages start hidden
 * until the curl widget places them. The returned pointers are borrowed, since the objects hang
 * under the popup layer.
 */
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
#include "hud/popups/kit/KvuPopupKit.h"
#include "ui/popup/KvuPopups.h"
#include "ui/app/App.h"
#include "ui/scenes/ShellScenes.h"
#include "ui/scenes/WorldUIPresenter.h"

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

engine::SpritePtr Art(const char* name) { return engine::LoadSprite("Art/UI/Unlock", name); }
engine::SpritePtr HudArt(const char* name) { return engine::LoadSprite("Art/UI/Hud", name); }

// Only the title and the close button get their texts here. The building's icon, name, description
// and recipe are written by RefreshUI once a scroll code is known.
void BuildBlueprint(Transform* layer, KvuAlerts* alerts, BookViews& out) {
  GameObject* go = MakePopupSurface(layer, "BlueprintPopup", {560, 720}, Color::White());
  Image* panel = go->GetComponent<Image>();
  panel->sprite = HudArt("panel");
  kit::Slice(panel, 2);
  Transform* root = &go->transform();
  kit::Localise(kit::Label(root, "Title", {0.5f, 0.5f}, {500, 44}, {0, 310}, 30, engine::TextAnchor::MiddleCenter,
                           Color::FromBytes(242, 193, 78), engine::VerticalWrapMode::Overflow),
                "bp.title");
  RectTransform* sheet = kit::Box(root, "Sheet", {0.5f, 0.5f}, {300, 300}, {0, 120});
  kit::Slice(kit::ImageOn(sheet, Art("blueprint")), 0.3f);
  Image* icon = kit::Icon(&sheet->transform(), "Icon", {0.5f, 0.5f}, {220, 220}, {});
  auto* popup = go->AddComponent<KvuBlueprintPopup>();
  popup->bgIcon = icon;
  popup->nameText = kit::Label(root, "Name", {0.5f, 0.5f}, {500, 48}, {0, -60}, 34, engine::TextAnchor::MiddleCenter,
                               kit::kLight, engine::VerticalWrapMode::Overflow);
  popup->descText = kit::Label(root, "Desc", {0.5f, 0.5f}, {500, 90}, {0, -140}, 22, engine::TextAnchor::UpperCenter,
                               kit::kLight, engine::VerticalWrapMode::Overflow);
  // With three slots the icons start at x = -170, -20 and 130, the places RefreshUI computes for a
  // recipe of three. Shorter recipes are centred again there, but only in x, so the height of -220
  // set here stays.
  for (int i = 0; i < KvuBlueprintPopup::kRecipeSlots; ++i) {
    Image* ingredient =
        kit::Icon(root, "Recipe" + std::to_string(i), {0.5f, 0.5f}, {72, 72}, {(i - 1) * 150.f - 20, -220});
    // Icon and count are pushed together, because RefreshUI pairs them by index. The count is a
    // child of its icon, so it moves and hides with it.
    popup->recipeIcons.push_back(ingredient);
    popup->recipeCounts.push_back(kit::Label(&ingredient->transform(), "Count", {0.5f, 0.5f}, {70, 40}, {70, 0}, 24,
                                             engine::TextAnchor::MiddleLeft, kit::kLight,
                                             engine::VerticalWrapMode::Overflow));
  }
  engine::Button* close =
      kit::SpriteButton(root, "Close", HudArt("button"), {0.5f, 0.5f}, {220, 80}, {0, -305}, "ul.close");
  // The raw pointer is enough for the listener: button and popup sit in the same object tree.
  close->onClick.AddListener([popup] { popup->OnClickClose(); });
  popup->alerts = alerts;
  out.blueprint = popup;
}

// One guide book: a cover and papers of two pages, each page a text of the bundle.
template <class P>
KvuBookPopup* BuildBook(Transform* layer, int number, int papers) {
  // The number names the object and selects the text keys, while P supplies the popup key and the
  // history flag. The two have to agree, or a book would open with another book's pages.
  const std::string name = "Book" + std::to_string(number) + "Popup";
  GameObject* go = MakePopupSurface(layer, name.c_str(), {980, 900}, Color::Clear());
  Transform* root = &go->transform();
  RectTransform* anchor = kit::Box(root, "Anchor", {0.5f, 0.5f}, {960, 720}, {0, 40});
  // The mask clips to the anchor's rectangle. In portrait the popup narrows the anchor to 480 and
  // shifts cover and book by -240, so the left page falls outside and is cut off.
  anchor->gameObject().AddComponent<engine::RectMask2D>();
  RectTransform* cover = kit::Box(&anchor->transform(), "Cover", {0.5f, 0.5f}, {960, 720}, {});
  kit::Slice(kit::ImageOn(cover, Art("cover")), 0.3f);
  RectTransform* bookRt = kit::Box(&anchor->transform(), "Book", {0.5f, 0.5f}, {940, 700}, {});
  // The curl widget sits on the book's own rectangle, so its slots and pages shift along with it
  // when the popup refits to the screen.
  auto* curl = bookRt->gameObject().AddComponent<KvuPageCurl>();
  curl->leftSlot = kit::Box(&bookRt->transform(), "Left", {0.5f, 0.5f}, {470, 700}, {-235, 0});
  curl->rightSlot = kit::Box(&bookRt->transform(), "Right", {0.5f, 0.5f}, {470, 700}, {235, 0});
  // The pivots move to the edges that meet at the spine, and the position goes back to 0 to suit:
  // the left slot spans x -470 to 0, the right one 0 to 470. FlipLoop scales the slots in x, and
  // with centred pivots the pages would shrink to their own middle instead of folding to the
  // spine.
  curl->leftSlot->pivot = {1, 0.5f};
  curl->leftSlot->anchoredPosition = {0, 0};
  curl->rightSlot->pivot = {0, 0.5f};
  curl->rightSlot->anchoredPosition = {0, 0};
  // Two papers give pages 0 to 3. The order pushed into the curl is the reading order that Layout
  // relies on: even indices go to the right slot, odd ones to the left.
  for (int p = 0; p < papers * 2; ++p) {
    RectTransform* page = kit::Stretched(&bookRt->transform(), "Page" + std::to_string(p));
    kit::Slice(kit::ImageOn(page, Art("paper")), 0.3f);
    page->gameObject().AddComponent<KvuBookPage>();
    // Keys and folios count from 1, so page index 0 of book 2 reads "book2.p1" and shows the folio
    // 1.
    const std::string key = "book" + std::to_string(number) + ".p" + std::to_string(p + 1);
    kit::Localise(kit::Label(&page->transform(), "Text", {0.5f, 0.5f}, {370, 580}, {0, -20}, 26,
                             engine::TextAnchor::UpperLeft, kInk, engine::VerticalWrapMode::Overflow),
                  key);
    kit::Label(&page->transform(), "Folio", {0.5f, 0.5f}, {100, 30}, {0, -320}, 20, engine::TextAnchor::MiddleCenter,
               kInk, engine::VerticalWrapMode::Overflow)
        ->setText(std::to_string(p + 1));
    // Pages wait hidden under the book. Layout moves the visible ones into the slots and switches
    // them on.
    page->gameObject().SetActive(false);
    curl->pages.push_back(&page->gameObject());
  }
  auto* popup = go->AddComponent<P>();
  popup->book = curl;
  popup->anchor = anchor;
  popup->cover = cover;
  popup->bookRt = bookRt;
  // One pointer serves both arrow buttons, so each mark has to be written before the next
  // SpriteButton call replaces the pointer.
  engine::Text* mark = nullptr;
  kit::SpriteButton(root, "Prev", HudArt("button"), {0.5f, 0.5f}, {120, 80}, {-300, -400}, {}, &mark)
      ->onClick.AddListener([popup] { popup->OnClickPrev(); });
  mark->setText("<");
  kit::SpriteButton(root, "Next", HudArt("button"), {0.5f, 0.5f}, {120, 80}, {300, -400}, {}, &mark)
      ->onClick.AddListener([popup] { popup->OnClickNext(); });
  mark->setText(">");
  kit::SpriteButton(root, "Close", HudArt("button"), {0.5f, 0.5f}, {220, 80}, {0, -400}, "ul.close")
      ->onClick.AddListener([popup] { popup->OnClickClose(); });
  return popup;
}

}  // namespace

BookViews BuildBookViews(KvuPopups* popups, KvuAlerts* alerts) {
  BookViews out;
  // Without a popup layer the result holds only null pointers, so callers have to check them
  // before registering anything.
  if (!popups) return out;
  Transform* layer = &popups->transform();
  BuildBlueprint(layer, alerts, out);
  // Book n lands at index n - 1. The template class and the number change together, and each book
  // has two papers, which is four pages.
  out.books[0] = BuildBook<KvuBook1Popup>(layer, 1, 2);
  out.books[1] = BuildBook<KvuBook2Popup>(layer, 2, 2);
  out.books[2] = BuildBook<KvuBook3Popup>(layer, 3, 2);
  return out;
}

}  // namespace kv
