/*
 * Builds the shared pieces of the paper-styled popups: title band, buttons, close button and
 * surface, plus the easer that opens one popup over another. Text goes through L, and a label made
 * from a key also carries a DpLocLabel with that key, so Relabel can walk a finished tree and
 * resolve its texts again. The world and string lookups ask BeanContainer on each call and return
 * null when the service is absent.
 */
#include "hud/popups/dungeon/DpKit.h"

#include "engine/ui/Canvas.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/PopupPanelEasers.h"
#include "ui/scenes/ShellScenes.h"

namespace kv::dpop {

using engine::Color;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vec2;

namespace {
// Rims of three art pixels, drawn about 9 units wide, as on the dashboard.
constexpr float kRimScale = 2;
}  // namespace

engine::SpritePtr Art(const char* name) { return engine::LoadSprite(kSheet, name); }

// The pointer is borrowed from the service's own holder, so ask again instead of keeping it across
// a change of world.
World* LiveWorld() {
  auto* ws = BeanContainer::GetBean<WorldService>();
  return ws ? ws->world.get() : nullptr;
}

StringBundleService* Strings() { return BeanContainer::GetBean<StringBundleService>(); }

// Without the string service the key itself is returned, so labels show a readable key instead of
// nothing.
std::string L(const std::string& key) {
  StringBundleService* sb = Strings();
  return sb ? sb->Get(key) : key;
}

void DpLocLabel::Apply() {
  if (auto* t = GetComponent<Text>()) t->setText(L(key));
}

// Visits the node first and then its children, depth first. Nodes without a DpLocLabel are passed
// over, but their children are still searched.
void Relabel(Transform* root) {
  if (!root) return;
  if (auto* label = root->gameObject().GetComponent<DpLocLabel>()) label->Apply();
  for (size_t i = 0; i < root->childCount(); ++i) Relabel(root->GetChild(i));
}

Text* Title(Transform* paper, const std::string& key, float width) {
  // The band takes 70 percent of the given width: 500 gives a band of 350 and a text box of 326.
  RectTransform* band = kit::Box(paper, "TitleBand", {0.5f, 1}, {width * 0.7f, 64}, {0, 26});
  kit::Slice(kit::ImageOn(band, Art("band"), Color::FromBytes(156, 107, 63)), kRimScale);
  Text* t = kit::Label(&band->transform(), "Title", {0.5f, 0.5f}, {width * 0.7f - 24, 56}, {0, 0}, 30,
                       engine::TextAnchor::MiddleCenter, kLight);
  // An empty key leaves the label blank and without a DpLocLabel, so text the caller sets later is
  // not overwritten by Relabel.
  if (!key.empty()) {
    t->gameObject().AddComponent<DpLocLabel>()->key = key;
    t->setText(L(key));
  }
  return t;
}

engine::Button* PaperButton(Transform* parent, const std::string& name, const std::string& key, Vec2 anchor, Vec2 size,
                            Vec2 pos, Tone tone, std::function<void()> onClick) {
  RectTransform* rt = kit::Box(parent, name, anchor, size, pos);
  // Any tone other than Green or Red falls back to the wooden button.
  const char* sprite = tone == Tone::Green ? "button_green" : tone == Tone::Red ? "button_red" : "button_wood";
  // The image must take raycasts, as it is the surface that receives the button's taps.
  kit::Slice(kit::ImageOn(rt, Art(sprite), Color::FromBytes(156, 107, 63)), kRimScale)->raycastTarget = true;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  Text* label = kit::Label(&rt->transform(), "Label", {0.5f, 0.5f}, {size.x - 16, size.y - 8}, {0, 2}, 28,
                           engine::TextAnchor::MiddleCenter, kLight);
  label->gameObject().AddComponent<DpLocLabel>()->key = key;
  label->setText(L(key));
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::Button* CloseButton(Transform* paper, std::function<void()> onClick) {
  RectTransform* rt = kit::Box(paper, "Close", {1, 1}, {64, 64}, {-14, -14});
  kit::ImageOn(rt, Art("close"), Color::FromBytes(216, 67, 58))->raycastTarget = true;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::GameObject* PaperSurface(Transform* layer, const std::string& name, Vec2 size) {
  engine::GameObject* go = MakePopupSurface(layer, name.c_str(), size, kPaper);
  if (auto* image = go->GetComponent<engine::Image>()) {
    image->sprite = Art("paper");
    // Tint, slicing and rim scale change only when the sprite was found; otherwise the surface
    // keeps the plain look MakePopupSurface gave it.
    if (image->sprite) {
      image->color = Color::White();
      image->type = engine::Image::Type::Sliced;
      image->pixelsPerUnitMultiplier = kRimScale;
    }
    // Taps on the paper stay on the paper, never reaching the black panel behind.
    image->raycastTarget = true;
  }
  return go;
}

engine::RectTransform* TopPopupRect(IPopupPanel* self) {
  UIPresenter* ui = App::mainUI();
  // A popup already on top of the stack must not be its own reference, so self counts as no popup
  // beneath.
  if (!ui || ui->popups().empty() || ui->popups().back() == self) return nullptr;
  return ui->popups().back()->rt();
}

std::unique_ptr<PopupPanelEaser> PopEaserOverTop(IPopupPanel* target) {
  return std::make_unique<PopupPanelEaserPop>(target, TopPopupRect(target));
}

}  // namespace kv::dpop
