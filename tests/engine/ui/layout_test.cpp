/*
 * Checks where rectangles end up: the screen-fit arithmetic alone, the canvas scaler that applies
 * it, anchors and pivots, and the layout groups. Expected values are worked out by hand in canvas
 * units, with y growing upwards, so a top edge is y + height. Sizes that follow from anchors can
 * be read at once, but the groups and the scaler need a Step before their results show.
 * Switched-off canvases are left out of that step until they are shown or layout is forced.
 */
#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace uitest {
namespace {

TEST(LayoutFitTest, GivesTheWorkedSizes) {
  struct Case {
    const char* name;
    Vec2 screen;
    // In screen pixels, unlike the sizes below, which are in units.
    float cutout;
    bool overMax;
    // Units per pixel. In each case it is the larger of 720 / width and 1280 / height: the tablet
    // gives 720 / 1536 = 0.469 and 1280 / 2048 = 0.625, so 0.625 wins and the width grows to 960
    // units.
    float scale;
    // The origin is the whole screen in units. The crop is 720 wide and at most 1400 high, or 1480
    // with overMax, but never higher than the screen. The target is the crop less what the cutout
    // takes from its top; losing 40 there moves the centre by half, to -20, so the bottom edge
    // stays.
    Vec2 origin, crop, target, targetPos;
  };
  const Case cases[] = {
      {"1080x2340", {1080, 2340}, 0, false, 2.f / 3, {720, 1560}, {720, 1400}, {720, 1400}, {0, 0}},
      // A 150-pixel notch is 100 units: the 1400-unit layer still fits below it.
      {"small notch", {1080, 2340}, 150, false, 2.f / 3, {720, 1560}, {720, 1400}, {720, 1400}, {0, 0}},
      // 300 pixels are 200 units: 1560 - 200 leaves 1360, so the top comes down by 40.
      {"tall notch", {1080, 2340}, 300, false, 2.f / 3, {720, 1560}, {720, 1400}, {720, 1360}, {0, -20}},
      {"overMax", {1080, 2340}, 0, true, 2.f / 3, {720, 1560}, {720, 1480}, {720, 1480}, {0, 0}},
      {"16:9", {1080, 1920}, 0, false, 2.f / 3, {720, 1280}, {720, 1280}, {720, 1280}, {0, 0}},
      {"tablet 3:4", {1536, 2048}, 0, false, 0.625f, {960, 1280}, {720, 1280}, {720, 1280}, {0, 0}},
      {"design", {720, 1560}, 0, false, 1, {720, 1560}, {720, 1400}, {720, 1400}, {0, 0}},
  };
  for (const Case& c : cases) {
    LayoutFitParams p;
    p.overMax = c.overMax;
    LayoutFit f = ComputeLayoutFit(p, c.screen, c.cutout);
    EXPECT_NEAR(f.scale, c.scale, 1e-5f) << c.name;
    EXPECT_NEAR(f.originSize.x, c.origin.x, 0.01f) << c.name;
    EXPECT_NEAR(f.originSize.y, c.origin.y, 0.01f) << c.name;
    EXPECT_NEAR(f.cropSize.x, c.crop.x, 0.01f) << c.name;
    EXPECT_NEAR(f.cropSize.y, c.crop.y, 0.01f) << c.name;
    EXPECT_NEAR(f.targetSize.x, c.target.x, 0.01f) << c.name;
    EXPECT_NEAR(f.targetSize.y, c.target.y, 0.01f) << c.name;
    EXPECT_NEAR(f.targetPosition.y, c.targetPos.y, 0.01f) << c.name;
  }
  EXPECT_NEAR(ComputeLayoutFit({}, {1080, 2340}, 0).designHeight, 1560, 0.01f);
  // A screen without width gives scale 0, not a division by zero.
  EXPECT_EQ(ComputeLayoutFit({}, {0, 2340}, 0).scale, 0);
}

// The cutout is the larger of the two gaps the safe area leaves, below it (its y) and above it
// (screen height less y and height).
TEST(LayoutFitTest, CutoutComesFromTheSafeArea) {
  EXPECT_EQ(CutoutHeight({0, 0, 1080, 2340}, {1080, 2340}), 0);
  EXPECT_EQ(CutoutHeight({0, 0, 1080, 2200}, {1080, 2340}), 140);  // notch at the top
  EXPECT_EQ(CutoutHeight({0, 60, 1080, 2240}, {1080, 2340}), 60);   // bar below, 40 above: the larger
}

class ScalerTest : public UiTest {
protected:
  // Opens the larger screen in place of the default one; calling the base version as well would
  // start an application only to drop it.
  void SetUp() override { Open(1080, 2340); }
};

TEST_F(ScalerTest, CanvasOnA1080x2340ScreenUsesTheWorkedSizes) {
  auto* scaler = canvasGo->GetComponent<CanvasScaler>();
  RectTransform* layer = RectTransform::Create("DefaultUI", rootT());
  scaler->target = layer->WeakSelf<RectTransform>();
  // The target was attached after the canvas was made, so the scaler is told to work out the sizes
  // again.
  scaler->Refresh();
  run->Step();
  // Pixels per unit, 1080 / 720, the inverse of the scaler's own scale of 2 / 3.
  EXPECT_NEAR(canvas->scaleFactor, 1.5f, 1e-5f);
  EXPECT_NEAR(root->size().x, 720, 0.01f);
  EXPECT_NEAR(root->size().y, 1560, 0.01f);
  EXPECT_NEAR(scaler->GetCropSize().y, 1400, 0.01f);
  EXPECT_NEAR(scaler->GetOriginSize().y, 1560, 0.01f);
  EXPECT_NEAR(scaler->GetScale(), 2.f / 3, 1e-5f);
  Rect b = layer->ScreenBounds();
  EXPECT_NEAR(b.width, 1080, 0.01f);
  // 1400 units at 1.5 pixels each. The 240 pixels left over are split evenly, so the layer starts
  // at 120.
  EXPECT_NEAR(b.height, 2100, 0.01f);
  EXPECT_NEAR(b.y, 120, 0.01f);

  // A notch of 300 pixels appears (the safe area shrinks): the layer's top comes down, its bottom stays.
  run->app().setSafeArea({0, 0, 1080, 2040});
  // No Refresh this time: the step alone must pick up the new safe area.
  run->Step();
  b = layer->ScreenBounds();
  EXPECT_NEAR(layer->size().y, 1360, 0.01f);
  EXPECT_NEAR(b.y, 120, 0.01f);
  // 1360 * 1.5 = 2040, so the top edge falls from 2220 to 2160.
  EXPECT_NEAR(b.y + b.height, 120 + 1360 * 1.5f, 0.01f);
}

using RectTest = UiTest;

TEST_F(RectTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  RectTransform* parent = Box("Parent", rootT(), {360, 780}, {400, 200});  // x 160..560, y 680..880
  struct Case {
    const char* name;
    Vec2 amin, amax, pivot, sizeDelta, pos;
    float scale;
    Rect expected;
  };
  // Size is the parent's size times the anchor span, plus sizeDelta; the pivot then sits at the
  // anchor plus the position. For the bottom strip that is 400 * 1 + 0 wide and 0 + 40 high, with
  // its lower edge at 680 + 5 = 685. With pivot (1, 0) the box lies left of and above the parent's
  // centre (360, 780), from x 260.
  const Case cases[] = {
      {"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, 1, {310, 755, 100, 50}},
      {"stretch with inset", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, 1, {170, 690, 380, 180}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {50, 50}, {10, -10}, 1, {170, 820, 50, 50}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 5}, 1, {160, 685, 400, 40}},
      {"scaled about pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 50}, {0, 0}, 2, {310, 730, 100, 100}},
      {"pivot moves the box", {.5f, .5f}, {.5f, .5f}, {1, 0}, {100, 50}, {0, 0}, 1, {260, 780, 100, 50}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = RectTransform::Create(c.name, &parent->transform());
    rt->anchorMin = c.amin;
    rt->anchorMax = c.amax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.pos;
    rt->transform().setLocalScale({c.scale, c.scale, 1});
    run->Step();
    Rect b = rt->ScreenBounds();
    EXPECT_NEAR(b.x, c.expected.x, 0.01f) << c.name;
    EXPECT_NEAR(b.y, c.expected.y, 0.01f) << c.name;
    EXPECT_NEAR(b.width, c.expected.width, 0.01f) << c.name;
    EXPECT_NEAR(b.height, c.expected.height, 0.01f) << c.name;
    EXPECT_TRUE(rt->ContainsScreenPoint(c.expected.Center())) << c.name;
  }
}

TEST_F(RectTest, SizeFollowsTheParentAtOnceAndRotationTurnsHitTests) {
  RectTransform* parent = Box("Parent", rootT(), {360, 780}, {400, 200});
  RectTransform* child = RectTransform::Create("Child", &parent->transform());
  child->anchorMin = {0, 0};
  child->anchorMax = {0.5f, 1};
  child->sizeDelta = {10, 0};
  // Read without a step, so the size must be computed on demand: 400 * 0.5 + 10 = 210. With the
  // parent at 600 it becomes 310.
  EXPECT_EQ(child->size(), Vec2(210, 200));
  parent->sizeDelta = {600, 100};
  EXPECT_EQ(child->size(), Vec2(310, 100));
  // The anchors alone would give 300, so the call has to make up the difference of -200.
  child->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_EQ(child->size().x, 100);

  RectTransform* bar = Box("Bar", rootT(), {360, 300}, {200, 20});
  bar->transform().setLocalRotation(90);
  run->Step();
  // Turned by 90 degrees the bar covers x 350..370 and y 200..400. The first point is inside only
  // after the turn, the second only before it.
  EXPECT_TRUE(bar->ContainsScreenPoint({360, 380}));
  EXPECT_FALSE(bar->ContainsScreenPoint({440, 300}));
}

using LayoutGroupTest = UiTest;

// Adds an item with the given layout wishes; -1 states none for that measure, so the group
// decides, as it does for the widths in the vertical lists.
RectTransform* Child(Transform* parent, float prefW, float prefH, float flexW = -1) {
  RectTransform* rt = RectTransform::Create("Item", parent);
  auto* le = rt->gameObject().AddComponent<LayoutElement>();
  le->preferredW = prefW;
  le->preferredH = prefH;
  le->flexibleW = flexW;
  return rt;
}

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenAndFitterSizesToThem) {
  RectTransform* list = Box("List", rootT(), {360, 780}, {300, 10});
  // With the pivot on the top edge the fitter makes the list grow downwards.
  list->pivot = {0.5f, 1};
  auto* g = list->gameObject().AddComponent<VerticalLayoutGroup>();
  g->padding = {10, 10, 10, 10};
  g->spacing = 5;
  // Otherwise spare height would be shared out and the items would not keep their 40 and 60.
  g->childForceExpandHeight = false;
  auto* fit = list->gameObject().AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* a = Child(&list->transform(), -1, 40);
  RectTransform* skipped = Child(&list->transform(), -1, 500);
  // This item and the inactive one ask for 500 each, so counting either by mistake would show at
  // once in the total.
  skipped->gameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
  RectTransform* b = Child(&list->transform(), -1, 60);
  RectTransform* hidden = Child(&list->transform(), -1, 500);
  hidden->gameObject().SetActive(false);
  run->Step();
  // Two items count, so there is one gap: 125 in all.
  EXPECT_NEAR(list->size().y, 10 + 40 + 5 + 60 + 10, 0.01f);
  Rect lb = list->ScreenBounds(), ab = a->ScreenBounds(), bb = b->ScreenBounds();
  EXPECT_NEAR(ab.x, lb.x + 10, 0.01f);
  EXPECT_NEAR(ab.width, 280, 0.01f);
  EXPECT_NEAR(ab.y + ab.height, lb.y + lb.height - 10, 0.01f);
  EXPECT_NEAR(ab.height, 40, 0.01f);
  EXPECT_NEAR(bb.y + bb.height, ab.y - 5, 0.01f);
  EXPECT_NEAR(bb.height, 60, 0.01f);
}

TEST_F(LayoutGroupTest, HorizontalGroupGivesSurplusToFlexibleChildrenAndAlignsTheRest) {
  RectTransform* row = Box("Row", rootT(), {360, 780}, {400, 50});
  auto* g = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  g->childForceExpandWidth = false;
  RectTransform* fixed = Child(&row->transform(), 100, 50, 0);
  RectTransform* flex = Child(&row->transform(), 100, 50, 1);
  run->Step();
  EXPECT_NEAR(fixed->size().x, 100, 0.01f);
  // 400 less the preferred 100 + 100 leaves 200, and the only flexible item takes it all.
  EXPECT_NEAR(flex->size().x, 300, 0.01f);
  EXPECT_NEAR(flex->ScreenBounds().x, 160 + 100, 0.01f);

  // Without flexible space the children sit by the alignment: centred here.
  flex->gameObject().GetComponent<LayoutElement>()->flexibleW = 0;
  g->childAlignment = TextAnchor::MiddleCenter;
  run->Step();
  // The items fill 200 of 400, so half of the remaining 200 lies to the left of the first.
  EXPECT_NEAR(fixed->ScreenBounds().x, 160 + 100, 0.01f);
  EXPECT_NEAR(flex->ScreenBounds().x, 160 + 200, 0.01f);
}

TEST_F(LayoutGroupTest, GridFillsRowsByConstraint) {
  RectTransform* grid = Box("Grid", rootT(), {360, 780}, {400, 10});
  grid->pivot = {0, 1};
  auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  grid->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(RectTransform::Create("Cell", &grid->transform()));
  run->Step();
  // Seven cells in three columns need three rows, the last holding a single cell, with two gaps
  // between them.
  EXPECT_NEAR(grid->size().y, 3 * 50 + 2 * 10, 0.01f);
  Rect gb = grid->ScreenBounds();
  Rect c4 = cells[4]->ScreenBounds();  // second row, second column
  // One cell and one gap from the left, 100 + 10; the line below checks the same downwards, 50 +
  // 10 from the top.
  EXPECT_NEAR(c4.x - gb.x, 110, 0.01f);
  EXPECT_NEAR(gb.y + gb.height - (c4.y + c4.height), 60, 0.01f);
  EXPECT_EQ(cells[6]->size(), Vec2(100, 50));
}

TEST_F(LayoutGroupTest, FittedTextBoxWrapsAtItsWidthAndGrowsInHeight) {
  RectTransform* box = Box("Box", rootT(), {360, 780}, {80, 10});
  auto* g = box->gameObject().AddComponent<VerticalLayoutGroup>();
  g->childForceExpandHeight = false;
  box->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* trt = RectTransform::Create("Text", &box->transform());
  Text* t = trt->gameObject().AddComponent<Text>();
  t->fontSize = 16;
  t->setText("abcd efgh ijkl");  // 32 units a word; two fit in 80
  run->Step();
  // The third word wraps, giving two lines of 16. The shorter text below shows that the box
  // shrinks again too.
  EXPECT_NEAR(box->size().y, 32, 0.01f);
  t->setText("abcd");
  run->Step();
  EXPECT_NEAR(box->size().y, 16, 0.01f);
}

TEST_F(LayoutGroupTest, SwitchedOffSurfacesWaitForLayoutUntilShownOrForced) {
  RectTransform* popup = Box("Popup", rootT(), {360, 780}, {300, 300});
  // A canvas of its own inside the root one, so it can be switched off while the rest stays on.
  auto* surface = popup->gameObject().AddComponent<Canvas>();
  popup->gameObject().AddComponent<GraphicRaycaster>();
  surface->setEnabled(false);
  auto* g = popup->gameObject().AddComponent<VerticalLayoutGroup>();
  g->childForceExpandHeight = false;
  RectTransform* a = Child(&popup->transform(), -1, 100);
  RectTransform* b = Child(&popup->transform(), -1, 100);
  run->Step();
  EXPECT_FALSE(b->laidOut());
  // Forcing lays out even a switched-off canvas, so code can measure it before showing it.
  Canvas::ForceUpdateCanvases();
  ASSERT_TRUE(b->laidOut());
  // The popup's top is at 780 + 150 = 930, and the second item ends 200 below it.
  EXPECT_NEAR(b->ScreenBounds().y, 930 - 200, 0.01f);

  RectTransform* c = Child(&popup->transform(), -1, 100);
  run->Step();
  // The forced pass covered only what existed then; an item added later waits again until the
  // canvas is switched on.
  EXPECT_FALSE(c->laidOut());
  surface->setEnabled(true);
  run->Step();
  ASSERT_TRUE(c->laidOut());
  EXPECT_NEAR(c->ScreenBounds().y, 930 - 300, 0.01f);
  EXPECT_NEAR(a->size().x, 300, 0.01f);
}

}  // namespace
}  // namespace uitest
