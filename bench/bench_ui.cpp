// Canvas cost of a scroll list of 500 cells (background, icon and a rich-text label each) in a masked
// 600 x 1000 view on a 720 x 1560 screen: the layout pass, the draw pass, and a whole scrolling frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Plain pointers into the tree that BuildList makes; the struct frees nothing.
struct List {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

// Parents are made before children, since Create takes the parent's transform. The benchmarks
// construct their HeadlessRunner before calling this.
List BuildList(int cells) {
  GameObject* canvas = CreateRootCanvas("Canvas");
  RectTransform* view = RectTransform::Create("Scroll", &canvas->transform());
  view->sizeDelta = {600, 1000};
  view->gameObject().AddComponent<Image>()->color = Color::FromBytes(30, 30, 40);
  view->gameObject().AddComponent<RectMask2D>();
  List l;
  l.scroll = view->gameObject().AddComponent<ScrollRect>();
  l.scroll->horizontal = false;
  l.content = RectTransform::Create("Content", &view->transform());
  // Anchored along the view's top edge with the pivot on its own top, so the content grows
  // downwards and a positive anchoredPosition.y brings lower cells into view.
  l.content->anchorMin = {0, 1};
  l.content->anchorMax = {1, 1};
  l.content->pivot = {0.5f, 1};
  l.content->sizeDelta = {0, 0};
  auto* group = l.content->gameObject().AddComponent<VerticalLayoutGroup>();
  group->spacing = 4;
  group->padding = {8, 8, 8, 8};
  group->childForceExpandHeight = false;
  // The fitter takes the content's height from the layout group: for 500 cells that is 500 * 72 +
  // 499 * 4 + 16 = 38012, against a view of 1000.
  l.content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  l.scroll->content = l.content->WeakSelf<RectTransform>();
  for (int i = 0; i < cells; ++i) {
    RectTransform* cell = RectTransform::Create("Cell", &l.content->transform());
    cell->gameObject().AddComponent<Image>()->color = i % 2 ? Color::FromBytes(60, 60, 80) : Color::FromBytes(70, 70, 95);
    cell->gameObject().AddComponent<LayoutElement>()->preferredH = 72;
    RectTransform* icon = RectTransform::Create("Icon", &cell->transform());
    icon->SetAnchor({0, 0.5f}, {56, 56}, {36, 0});
    icon->gameObject().AddComponent<Image>()->color = Color::FromBytes(200, 160, 40);
    RectTransform* label = RectTransform::Create("Label", &cell->transform());
    label->Stretch();
    // With a centred pivot, 96 less width leaves 48 on both sides, and the shift of 40 makes that
    // 88 on the left, past the icon, and 8 on the right.
    label->sizeDelta = {-96, 0};
    label->anchoredPosition = {40, 0};
    auto* t = label->gameObject().AddComponent<Text>();
    t->fontSize = 28;
    t->alignment = TextAnchor::MiddleLeft;
    t->setText("Item " + std::to_string(i) + " <color=#ffcc00>x" + std::to_string(i % 9 + 1) + "</color>");
  }
  return l;
}

AppOptions Screen() {
  AppOptions o;
  o.width = 720;
  o.height = 1560;
  return o;
}

void BM_UiLayout500(benchmark::State& state) {
  testing::HeadlessRunner runner(Screen());
  List l = BuildList(static_cast<int>(state.range(0)));
  // Two untimed frames, so the first pass over the newly built list stays out of the result.
  runner.Step(2);
  float y = 0;
  for (auto _ : state) {
    // The test comes before the step, so y climbs to 811 * 37 = 30007 and then returns to 0. That
    // stays inside the 38012 of content, so the view never runs past the last cell.
    y = y > 30000 ? 0 : y + 37;
    l.content->anchoredPosition = {0, y};
    UiSystem::Get().LayoutAll();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiLayout500)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_UiDraw500(benchmark::State& state) {
  testing::HeadlessRunner runner(Screen());
  List l = BuildList(static_cast<int>(state.range(0)));
  runner.Step(2);
  float y = 0;
  for (auto _ : state) {
    state.PauseTiming();
    y = y > 30000 ? 0 : y + 37;
    l.content->anchoredPosition = {0, y};
    // The moved content is laid out while the timer is paused, which leaves the draw pass alone in
    // the timed part.
    UiSystem::Get().LayoutAll();
    state.ResumeTiming();
    UiSystem::Get().Draw(runner.app().renderer());
  }
  // Read once after the loop, so this is the count of the last draw and not a mean.
  state.counters["drawCalls"] = UiSystem::Get().lastDrawCalls();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiDraw500)->Arg(500)->Unit(benchmark::kMicrosecond);

// A whole frame while a flick scrolls the list: events, scroll update, layout and drawing.
void BM_UiScrollFrame500(benchmark::State& state) {
  testing::HeadlessRunner runner(Screen());
  List l = BuildList(static_cast<int>(state.range(0)));
  runner.Step(2);
  for (auto _ : state) {
    // Starts a new flick once the last one has come to a full stop. At rest at y = 25000 it goes
    // back at -8000; at 20000 or less, as at the start, it goes on at 8000.
    if (l.scroll->velocity.y == 0) l.scroll->velocity = {0, l.content->anchoredPosition.y > 20000 ? -8000.f : 8000.f};
    runner.app().Step();
    UiSystem::Get().Draw(runner.app().renderer());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiScrollFrame500)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
