// A headless application with one root canvas. The screen is 720 x 1560 pixels unless a test asks for
// another size, so with the default scaler one canvas unit is one pixel.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
  void SetUp() override { Open(720, 1560); }
  // Before the members of derived fixtures go, since shutting down still calls their listeners.
  void TearDown() override { run.reset(); }

  void Open(int w, int h) {
    canvasGo = nullptr;
    run.reset();
    AppOptions o;
    o.width = w;
    o.height = h;
    run = std::make_unique<engine::testing::HeadlessRunner>(o);
    ASSERT_TRUE(run->ok());
    EventSystem::current().multiTouch = false;  // a process-wide setting; tests may change it
    canvasGo = CreateRootCanvas("Canvas");
    canvas = canvasGo->GetComponent<Canvas>();
    root = canvasGo->GetComponent<RectTransform>();
  }

  // A rect anchored at its parent's lower-left corner, centred on `center`.
  static RectTransform* Box(const std::string& name, Transform* parent, Vec2 center, Vec2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->anchoredPosition = center;
    return rt;
  }

  Image* Panel(const std::string& name, Transform* parent, Vec2 center, Vec2 size, Color c = Color::White()) {
    RectTransform* rt = Box(name, parent, center, size);
    Image* img = rt->gameObject().AddComponent<Image>();
    img->color = c;
    return img;
  }

  Button* MakeButton(const std::string& name, Transform* parent, Vec2 center, Vec2 size, int* clicks) {
    Image* img = Panel(name, parent, center, size);
    Button* b = img->gameObject().AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  Transform* rootT() { return &canvasGo->transform(); }

  std::unique_ptr<engine::testing::HeadlessRunner> run;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
};

}  // namespace uitest
