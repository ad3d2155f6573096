/*
 * Builds the tube puzzle's two popups in code and plugs them into the world scene.
 * RegisterPuzzleScenes adds an extension; when the world scene is built, AddPuzzle finds the popup
 * and alert registries and BuildPuzzlePopups puts the puzzle and the clear popup under the popup
 * layer. The tubes and liquid bands are not made there: only their templates are registered, by
 * path. Art comes from one sheet, and an image whose sprite is missing is drawn in a flat fallback
 * colour instead.
 */
#include "puzzle/PuzzleScenes.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "puzzle/model/PzTubeBoard.h"
#include "puzzle/view/PzuTubePopup.h"
#include "puzzle/view/PzuTubeViews.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/ShellScenes.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;

constexpr const char* kSheet = "Art/UI/Tube";
// The glass's art pixels are drawn this many units wide.
constexpr float kArtScale = 8;
const Color kBackdrop = Color::FromBytes(26, 30, 52);
const Color kBackdropStripe = Color::FromBytes(34, 40, 68);

engine::SpritePtr Art(const std::string& name) { return engine::LoadSprite(kSheet, name); }

RectTransform* Rect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchor(anchor, size, pos);
  return rt;
}

// The fallback colour applies only when there is no sprite, so passing nullptr on purpose gives a
// plain coloured rectangle. Touches are off by default; a caller that needs clicks turns
// raycastTarget on again.
Image* ImageOn(RectTransform* rt, engine::SpritePtr sprite, Color fallback = Color::White()) {
  auto* image = rt->gameObject().AddComponent<Image>();
  image->raycastTarget = false;
  image->sprite = std::move(sprite);
  if (!image->sprite) image->color = fallback;
  return image;
}

// A 112-unit square button. face hands out its image for callers that change the sprite later, as
// the undo button needs.
engine::Button* FaceButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, const char* sprite,
                           Image** face = nullptr) {
  RectTransform* rt = Rect(name, parent, anchor, {112, 112}, pos);
  Image* image = ImageOn(rt, Art(sprite), Color::FromBytes(156, 107, 63));
  image->raycastTarget = true;
  if (face) *face = image;
  return rt->gameObject().AddComponent<engine::Button>();
}

// The template of one band of liquid. Pivot and anchors sit at the bottom centre, so a band is
// placed by its lower edge and a change of height grows it upward.
GameObject* MakeLiquid(Transform* parent) {
  RectTransform* rt = RectTransform::Create("TubeLiquid", parent);
  rt->pivot = {0.5f, 0};
  rt->anchorMin = rt->anchorMax = {0.5f, 0};
  // Far wider than the 64 units of a tube's Body (80 - 16), whose RectMask2D cuts off what sticks
  // out of it.
  rt->sizeDelta = {1000, PzuTube::kBandHeight};
  auto* band = rt->gameObject().AddComponent<PzuTubeLiquid>();
  band->rt = rt;
  band->image = ImageOn(rt, nullptr);
  // The template stays inactive, so it is not shown itself.
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// The template of one tube: a clear rectangle that takes the clicks, and inside it the glass with
// a masked body for the liquid and a rim in front.
GameObject* MakeTube(Transform* parent) {
  RectTransform* rt = RectTransform::Create("Tube", parent);
  rt->sizeDelta = {PzTubeBoard::kTubeWidth, PzuTube::kGlassHeight + 20};
  // The click receiver: the whole rectangle, drawn clear.
  Image* hit = ImageOn(rt, nullptr, Color::Clear());
  // A fully clear image still receives the click, so the player can hit the whole rectangle and
  // not just the drawn glass.
  hit->raycastTarget = true;
  auto* tube = rt->gameObject().AddComponent<PzuTube>();
  tube->rt = rt;
  tube->raycast = hit;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([tube] { tube->OnClickTube(); });

  RectTransform* glass = Rect("Glass", &rt->transform(), {0.5f, 0.5f}, {PzTubeBoard::kTubeWidth, PzuTube::kGlassHeight},
                              {-30, PzuTube::kGlassHeight / 2});
  // Puts the turning point at the top, 10 units in from the left edge (0.125 * 80). Together with
  // x = -30 the left edge lies at -40, so the glass is still centred at rest; change the pivot and
  // the offset together.
  glass->pivot = {0.125f, 1};
  // Leaves 8 units free at each side and below, and 14 above, so the liquid stays within the walls
  // of the glass.
  RectTransform* body = Rect("Body", &glass->transform(), {0.5f, 0}, {PzTubeBoard::kTubeWidth - 16, PzuTube::kGlassHeight - 22}, {0, 8});
  body->pivot = {0.5f, 0};
  body->gameObject().AddComponent<engine::RectMask2D>();
  // Made after Body, so it is drawn over the liquid.
  RectTransform* front = RectTransform::Create("Front", &glass->transform());
  front->Stretch();
  Image* rim = ImageOn(front, Art("glass"), Color(0.85f, 0.95f, 1, 0.35f));
  rim->type = Image::Type::Sliced;
  rim->pixelsPerUnitMultiplier = 1;
  tube->glass = glass;
  tube->body = body;
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// Keeps the first registration of a path, so this can run again each time the world scene is
// built.
void Register(const char* path, engine::Templates::Factory factory) {
  if (!engine::Templates::Has(path)) engine::Templates::Register(path, std::move(factory));
}

void AddPuzzle(WorldSceneParts& parts) {
  if (!parts.presenter || !parts.presenter->parts.ui) return;
  KvuUIPresenter* ui = parts.presenter->parts.ui;
  // The registries held by the world's interface come first, the shell's are the fall-back. If no
  // popup registry is found, BuildPuzzlePopups does nothing.
  KvuAlerts* alerts = ui->alerts ? ui->alerts : (parts.shell ? parts.shell->kvuAlerts : nullptr);
  KvuPopups* popups = ui->popups ? ui->popups : (parts.shell ? parts.shell->kvuPopups : nullptr);
  BuildPuzzlePopups(popups, alerts);
}

}  // namespace

void RegisterPuzzleTemplates() {
  Register(PzuTube::kTemplate, MakeTube);
  Register(PzuTubeLiquid::kTemplate, MakeLiquid);
}

// Without a popup layer both returned pointers are null, and the templates are not registered
// either.
PuzzlePopups BuildPuzzlePopups(KvuPopups* popups, KvuAlerts* alerts) {
  PuzzlePopups out;
  if (!popups) return out;
  RegisterPuzzleTemplates();
  Transform* layer = &popups->transform();

  // The puzzle: a full-screen surface over the world.
  GameObject* go = MakePopupSurface(layer, "TubePopup", {720, 1560}, Color::Clear());
  // Replaces the fixed 720 by 1560 size: the surface now follows its layer.
  RectOf(*go->GetComponent<Image>())->Stretch();
  // Past the layer's safe area, so no world shows above or below the puzzle.
  RectTransform* backdrop = RectTransform::Create("Backdrop", &go->transform());
  backdrop->Stretch();
  // On a stretched rectangle this is added to the parent's size: 200 more on the left and right,
  // 300 more above and below. A 720 by 1560 parent gives 1120 by 2160.
  backdrop->sizeDelta = {400, 600};
  ImageOn(backdrop, nullptr, kBackdrop);
  RectTransform* bg = RectTransform::Create("Background", &go->transform());
  bg->Stretch();
  for (int i = 0; i < 8; ++i) {
    // Eight stripes, 200 apart, from y = -700 to 700. Their 2000 length keeps the ends outside the
    // view once they are turned by 20 degrees.
    RectTransform* stripe = Rect("Stripe", &bg->transform(), {0.5f, 0.5f}, {2000, 90}, {0, -700.f + 200.f * i});
    stripe->transform().setLocalRotation(20);
    ImageOn(stripe, nullptr, kBackdropStripe);
  }
  bg->gameObject().SetActive(false);
  RectTransform* anchorRt = RectTransform::Create("Anchor", &go->transform());
  anchorRt->Stretch();
  auto* anchor = anchorRt->gameObject().AddComponent<engine::CanvasGroup>();
  // Shelves under the rows of tubes.
  for (float y : {PzTubeBoard::kUpperRowY, PzTubeBoard::kLowerRowY}) {
    // A glass centred on y ends at y - kGlassHeight / 2; half the shelf's 16 units below that, the
    // shelf's top edge just touches it. At 600 it is 20 wider than the tube strip on each side.
    RectTransform* shelf = Rect("Shelf", &anchorRt->transform(), {0.5f, 0.5f}, {600, 16},
                                {0, y - PzuTube::kGlassHeight / 2 - 8});
    ImageOn(shelf, nullptr, Color::FromBytes(94, 61, 34));
  }
  anchorRt->gameObject().SetActive(false);

  auto* popup = go->AddComponent<PzuTubePopup>();
  popup->background = &bg->gameObject();
  popup->anchor = anchor;
  popup->popups = popups;
  popup->alerts = alerts;
  // Index i holds "undo_i" for 0 to 5, matching the board's kStartUndo of 5; the button below
  // starts with "undo_5". An absent sprite still takes its slot, so the indices stay aligned.
  for (int i = 0; i <= 5; ++i) popup->undoSprites.push_back(Art("undo_" + std::to_string(i)));
  engine::Button* undo = FaceButton(&go->transform(), "Undo", {0.5f, 0}, {-140, 160}, "undo_5", &popup->undoBtn);
  undo->onClick.AddListener([popup] { popup->OnClickUndo(); });
  engine::Button* reset = FaceButton(&go->transform(), "Reset", {0.5f, 0}, {140, 160}, "reset");
  reset->onClick.AddListener([popup] { popup->OnClickReset(); });
  // Hangs from the top right corner; the face's edges are 34 units in from it (90 - 56).
  engine::Button* close = FaceButton(&go->transform(), "Close", {1, 1}, {-90, -90}, "close");
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  out.tube = popup;

  // The clear popup: the sorted tube picture slides in over a dimmed screen.
  GameObject* clearGo = MakePopupSurface(layer, "TubeClearPopup", {720, 1560}, Color(0, 0, 0, 0.6f));
  RectOf(*clearGo->GetComponent<Image>())->Stretch();
  // The picture is 12 by 24 art pixels, drawn at twice the glass's scale: 192 by 384 units.
  RectTransform* icon = Rect("TubeIcon", &clearGo->transform(), {0.5f, 0.5f}, {12 * kArtScale * 2, 24 * kArtScale * 2}, {0, 0});
  ImageOn(icon, Art("picture"), Color::FromBytes(20, 126, 176));
  auto* clear = clearGo->AddComponent<PzuTubeClearPopup>();
  clear->tubeIcon = icon;
  clear->alerts = alerts;
  out.clear = clear;

  // Comes last, once both popups are children of the layer and their fields are set.
  popups->RegisterChildren();
  return out;
}

// No factory step is given, because BuildPuzzlePopups registers the templates itself.
void RegisterPuzzleScenes() { AddWorldSceneExtension({"puzzle", AddPuzzle, nullptr}); }

}  // namespace kv
