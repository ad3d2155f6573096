/*
 * Assembles popup widgets from small builders that create a box, hang components on it and return
 * a pointer into the scene. Images and labels start out ignoring touches, and the builders of
 * buttons, scroll views and cells switch them back on for the one image that should receive them.
 * MakeFrame and MakeSheet both lay a switched-off surface and let Dress add the rim, paper, title
 * and close button. The last part makes the pooled stat line and registers it as a template.
 */
#include "hud/popups/kit/KvuPopupKit.h"

#include "engine/ui/Mask.h"
#include "hud/dashboard/KvuCommonStatBox.h"
#include "ui/widgets/TextFitters.h"
#include "ui/widgets/TextLocale.h"

namespace kv::kit {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;

void Surface(RectTransform* rt) {
  rt->gameObject().AddComponent<engine::Canvas>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::GraphicRaycaster>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::CanvasGroup>();
}

RectTransform* Box(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchor(anchor, size, pos);
  return rt;
}

RectTransform* Stretched(Transform* parent, const std::string& name) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  return rt;
}

// With no sprite the colour is always applied. The panel takes no touches, so a caller that needs
// them sets raycastTarget afterwards.
engine::Image* Panel(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, Color color) {
  return ImageOn(Box(parent, name, anchor, size, pos), nullptr, color);
}

engine::Image* ImageOn(RectTransform* rt, engine::SpritePtr sprite, Color color, bool tint) {
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->raycastTarget = false;
  image->sprite = std::move(sprite);
  // Reads image->sprite because the parameter has been moved from by now. An untinted sprite
  // leaves the image's colour at its default.
  if (tint || !image->sprite) image->color = color;
  return image;
}

// Returns the same image so that calls can be chained, as SpriteButton does.
engine::Image* Slice(engine::Image* image, float ppu) {
  image->type = engine::Image::Type::Sliced;
  image->pixelsPerUnitMultiplier = ppu;
  return image;
}

engine::Text* Label(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, int fontSize,
                    engine::TextAnchor align, Color color, engine::VerticalWrapMode vertical) {
  RectTransform* rt = Box(parent, name, anchor, size, pos);
  auto* t = rt->gameObject().AddComponent<engine::Text>();
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = color;
  t->raycastTarget = false;
  t->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  t->verticalOverflow = vertical;
  return t;
}

engine::Image* Icon(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
  // White leaves the colours of a sprite assigned later unchanged; preserveAspect keeps it from
  // being stretched to the box.
  engine::Image* image = Panel(parent, name, anchor, size, pos, Color::White());
  image->preserveAspect = true;
  return image;
}

engine::Button* TextButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos,
                           engine::Text** label) {
  engine::Image* rim = Panel(parent, name, anchor, size, pos, kWoodDark);
  // The button sits on the rim, so the rim must take the touches; the face and label above it let
  // them through.
  rim->raycastTarget = true;
  RectTransform* rt = engine::RectOf(*rim);
  // Eight units smaller each way, which leaves a rim of 4 on every side: a 56 button gets a 48
  // face.
  engine::Image* face = Panel(&rt->transform(), "Face", {0.5f, 0.5f}, {size.x - 8, size.y - 8}, {}, kWood);
  (void)face;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  engine::Text* text = Label(&rt->transform(), "Label", {0.5f, 0.5f}, {size.x - 16, size.y - 8}, {}, 26,
                             engine::TextAnchor::MiddleCenter, kLight);
  if (label) *label = text;
  return button;
}

engine::Button* SpriteButton(Transform* parent, const std::string& name, engine::SpritePtr face, Vec2 anchor, Vec2 size,
                             Vec2 pos, const std::string& key, engine::Text** label) {
  RectTransform* rt = Box(parent, name, anchor, size, pos);
  Slice(ImageOn(rt, std::move(face)), 2)->raycastTarget = true;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  engine::Text* text = Label(&rt->transform(), "Label", {0.5f, 0.5f}, size, {0, 2}, 28,
                             engine::TextAnchor::MiddleCenter, kLight, engine::VerticalWrapMode::Overflow);
  // With an empty key the label stays blank, and the caller writes it through the label pointer.
  if (!key.empty()) Localise(text, key);
  if (label) *label = text;
  return button;
}

engine::ScrollRect* Scroll(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos,
                           bool horizontal, RectTransform** content) {
  engine::Image* view = Panel(parent, name, anchor, size, pos, kPaperDark);
  // Lets a drag begin on the gaps between cells, where nothing else would catch it.
  view->raycastTarget = true;
  view->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = horizontal;
  scroll->vertical = !horizontal;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  RectTransform* c = RectTransform::Create("Content", &view->transform());
  // Pinned by its top left corner, so enlarging sizeDelta grows the content right and down while
  // cells already placed stay put.
  c->anchorMin = c->anchorMax = c->pivot = {0, 1};
  // Starts as large as the view, leaving nothing to scroll until the caller enlarges it.
  c->sizeDelta = size;
  c->anchoredPosition = {};
  scroll->content = c->WeakSelf<RectTransform>();
  scroll->viewport = engine::RectOf(*view)->WeakSelf<RectTransform>();
  if (content) *content = c;
  return scroll;
}

engine::Image* CellBack(RectTransform* rt) {
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->color = kSlot;
  image->raycastTarget = true;
  return image;
}

namespace {

// Fills in only the title and close button of the frame; the caller sets the other fields. The
// size matters just for the first layout of the title, since paper and strip follow the box.
void Dress(Frame& f, RectTransform* rt, Vec2 size) {
  auto* rim = rt->gameObject().AddComponent<engine::Image>();
  rim->color = kWoodDark;
  rim->raycastTarget = true;  // touches on the sheet never reach the backdrop behind it
  RectTransform* paper = Stretched(&rt->transform(), "Paper");
  // On a stretched box sizeDelta is relative to the parent, so -12 leaves 6 units of rim on each
  // side.
  paper->sizeDelta = {-12, -12};
  ImageOn(paper, nullptr, kPaper);
  engine::Image* strip = Panel(&rt->transform(), "TitleStrip", {0.5f, 1}, {size.x - 12, 72}, {0, -6}, kWood);
  // Panel gave the strip a fixed width. Anchoring it to both top corners makes it follow the
  // sheet, and sizeDelta must then be set again, because its x now means 12 less than the parent
  // and no longer a width.
  engine::RectOf(*strip)->anchorMin = {0, 1};
  engine::RectOf(*strip)->anchorMax = {1, 1};
  engine::RectOf(*strip)->sizeDelta = {-12, 72};
  // The title is 150 narrower than the sheet, which leaves 75 on either side and keeps long titles
  // clear of the close button.
  f.title = Label(&rt->transform(), "Title", {0.5f, 1}, {size.x - 150, 60}, {0, -12}, 32,
                  engine::TextAnchor::MiddleCenter, kLight);
  f.title->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  engine::Text* x = nullptr;
  f.close = TextButton(&rt->transform(), "Close", {1, 1}, {56, 56}, {-14, -14}, &x);
  x->setText("X");
}

}  // namespace

Frame MakeFrame(Transform* layer, const std::string& name, Vec2 size) {
  Frame f;
  RectTransform* rt = RectTransform::Create(name, layer);
  rt->SetAnchor({0.5f, 0.5f}, size, {});
  Surface(rt);
  Dress(f, rt, size);
  f.go = &rt->gameObject();
  f.rt = rt;
  // For a frame the sheet is the surface itself, so content code can use f.sheet for both kinds;
  // f.anchor stays null.
  f.sheet = rt;
  return f;
}

Frame MakeSheet(Transform* layer, const std::string& name, Vec2 size) {
  Frame f;
  RectTransform* rt = Stretched(layer, name);
  Surface(rt);
  RectTransform* anchor = Stretched(&rt->transform(), "Anchor");
  // Starts the board 1560 units down. The board hangs on the anchor's bottom edge, so moving the
  // anchor back to 0 brings it to the bottom of the surface.
  anchor->anchoredPosition = {0, -1560};
  RectTransform* board = Box(&anchor->transform(), "Board", {0.5f, 0}, size, {0, 0});
  // Dresses the board and not the full-screen surface, which is why the area around the board
  // stays unpainted.
  Dress(f, board, size);
  f.go = &rt->gameObject();
  f.rt = rt;
  f.sheet = board;
  f.anchor = anchor;
  return f;
}

// A null text is ignored. Each call adds another TextLocale, so call it once per text.
void Localise(engine::Text* text, const std::string& key) {
  if (!text) return;
  auto* locale = text->gameObject().AddComponent<TextLocale>();
  // The key has to be set before Refresh, which fills the text from it.
  locale->key = key;
  locale->Refresh();
}

engine::GameObject* MakeStatCell(Transform* parent, float width, Color color) {
  RectTransform* rt = RectTransform::Create("StatCell", parent);
  // Anchored and pivoted at the top left, like the content of Scroll, so lines can be stacked with
  // negative y.
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->sizeDelta = {width, 30};
  auto* text = rt->gameObject().AddComponent<engine::Text>();
  text->fontSize = 24;
  text->color = color;
  text->raycastTarget = false;
  auto* fitter = rt->gameObject().AddComponent<TextOutFitterLimit>();
  fitter->target = text;
  auto* cell = rt->gameObject().AddComponent<KvuCommonStatCell>();
  // The cell is given the fitter, not the bare text, so the fitter must have its target first.
  cell->textLabel = fitter;
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

void RegisterKitTemplates() {
  // Uses the default width of 440 and ink colour; a line of another width or colour needs a path
  // of its own.
  Register(kStatCell, [](Transform* parent) { return MakeStatCell(parent); });
}

void Register(const char* path, engine::Templates::Factory factory) {
  // When the path is taken the new factory is dropped silently and the first one stays, so calling
  // this repeatedly does no harm.
  if (!engine::Templates::Has(path)) engine::Templates::Register(path, std::move(factory));
}

}  // namespace kv::kit
