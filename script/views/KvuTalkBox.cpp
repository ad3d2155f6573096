/*
 * Plays a dialog over a unit as coroutines that check after each wait whether the balloon is still
 * in use. Play takes the lines in turn: PlayTalk reveals one and sets isDone, NextTalk turns
 * isDone into read, and Play waits for read before going on. Alongside, LateUpdate places the
 * balloon each frame while isPlaying is set.
 */
#include "script/views/KvuTalkBox.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/sound/GoSfx.h"
#include "model/unit/KvUnit.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/world/IWorldPresenter.h"
#include "script/views/TextReveal.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/widgets/TextFitters.h"

namespace kv {

// Pushes the balloon back inside a scene centred on 0. With s = 720, w = 300, content = 200 and c
// = -300, the left edge at -450 is 90 too far out: the centre becomes -210 and the pointer
// -min(90, 80) = -80. The left edge is tested first, so a balloon overflowing both sides is
// aligned to the left.
KvuTalkBox::Placement KvuTalkBox::Place(float c, float w, float content, float s) {
  Placement p{c, 0};
  if (c - w / 2 < -s / 2) {
    float f = -s / 2 - (c - w / 2);
    p.centre = c + f;
    p.pointerX = -std::min(f, kPointerLimit * content);
  } else if (c + w / 2 > s / 2) {
    float g = c + w / 2 - s / 2;
    p.centre = c - g;
    p.pointerX = std::min(g, kPointerLimit * content);
  }
  return p;
}

void KvuTalkBox::Awake() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  BeanContainer::LazyDI(this);
}

void KvuTalkBox::OnGoingIntoPool() {
  isPlaying = false;
  unit = nullptr;
  if (onReturn) {
    // Moved out and cleared before the call, so the callback runs once per hand-out.
    auto callback = std::move(onReturn);
    onReturn = {};
    callback(this);
  }
}

engine::Routine KvuTalkBox::Play(KvUnit* speaker, std::string talkerName, std::string dialog, float speed) {
  GoItemRef<KvuTalkBox> self(this);
  unit = speaker;
  if (talker) talker->gameObject().SetActive(!speaker || speaker->type() != KvUnitType::Object);
  std::vector<std::string> lines = SplitLines(dialog);
  isPlaying = true;
  if (message) message->setText("");
  SetBackgroundColor();
  // Hidden until LateUpdate has run its first placement, so the balloon does not flash where it
  // last stood.
  if (canvas) canvas->setEnabled(false);
  isShown = false;
  for (const std::string& line : lines) {
    // Reset per line, so the tap that ended one line does not skip the next.
    read = false;
    GoItemRef<GoSfx> sfx = soundService ? soundService->PlayFx("talk", false, 0.5f, true) : nullptr;
    co_await PlayTalk(talkerName, line, speed);
    if (!self.Get()) co_return;
    if (GoSfx* s = sfx.Get()) s->Stop();
    while (!read) {
      co_await engine::WaitFrames{1};
      // Taken back by an area start: the text is over for whoever waits on it.
      if (!self.Get()) co_return;
    }
  }
  isPlaying = false;
  if (pool) pool->Return(this);
}

engine::Routine KvuTalkBox::PlayTalk(std::string name, std::string line, float speed) {
  GoItemRef<KvuTalkBox> self(this);
  if (doneIcon) doneIcon->gameObject().SetActive(false);
  isDone = false;
  if (talker) talker->SetText(name);
  // The loop below stops one short of the end, so the "_" stays transparent but still counts in
  // the layout. "Hi" becomes four characters and takes three steps.
  std::vector<std::string> chars = SplitCharacters(line + " _");
  // Seconds per character: speed 20 gives 0.05. Zero or a negative speed gives a zero wait instead
  // of a division by zero.
  float step = speed > 0 ? 1 / speed : 0;
  for (size_t i = 0; i + 1 < chars.size(); ++i) {
    if (textFitter) {
      if (message) message->setText(RevealText(chars, i + 1));
      textFitter->RefreshSize();
    } else if (message) {
      message->setText(RevealText(chars, i + 1));
    }
    co_await engine::WaitSeconds{step};
    if (!self.Get()) co_return;
  }
  co_await engine::WaitSeconds{0.1f};
  if (!self.Get()) co_return;
  if (doneIcon) doneIcon->gameObject().SetActive(true);
  // The done mark shows 0.2 seconds before isDone is set; a tap in between has no effect.
  co_await engine::WaitSeconds{0.2f};
  if (!self.Get()) co_return;
  isDone = true;
}

void KvuTalkBox::NextTalk() {
  // A tap during the reveal is dropped; it neither speeds the line up nor is remembered.
  if (isDone) read = true;
}

void KvuTalkBox::SetBackgroundColor() {
  // No unit, and unit types other than Npc and Enemy, get the hero background with white ink.
  KvUnitType type = unit ? unit->type() : KvUnitType::Hero;
  engine::Color bg = type == KvUnitType::Npc ? npcBgColor : type == KvUnitType::Enemy ? enemyBgColor : heroBgColor;
  bool dark = type == KvUnitType::Npc || type == KvUnitType::Enemy;
  engine::Color ink = dark ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
  if (background) background->color = bg;
  if (pointer) {
    pointer->color = bg;
    for (size_t i = 0; i < pointer->transform().childCount(); ++i)
      if (auto* step = pointer->transform().GetChild(i)->gameObject().GetComponent<engine::Image>()) step->color = bg;
  }
  if (message) message->color = ink;
  if (doneIcon) doneIcon->color = ink;
}

void KvuTalkBox::LateUpdate() {
  if (!isPlaying) return;
  ArrangePosition();
  if (!isShown) {
    if (canvas) canvas->setEnabled(true);
    isShown = true;
  }
}

void KvuTalkBox::ArrangePosition() {
  UIPresenter* ui = App::mainUI();
  WorldService* service = worldService.get();
  IWorldPresenter* presenters = service ? service->presenters : nullptr;
  KvCamera* cam = presenters ? presenters->mainCam() : nullptr;
  // With any of these missing the balloon keeps its last position; LateUpdate still turns the
  // canvas on.
  if (!unit || !ui || !cam || !cam->cam || !anchor || !textFitter) return;
  engine::Vec2 px = cam->cam->WorldToScreenPoint(unit->talkBoxPos());
  engine::CameraView view = cam->cam->View();
  engine::Vec2 screen{view.width, view.height};
  if (screen.x <= 0) return;
  float s = ui->GetSceneSize().x;
  // Scene units per pixel, taken from the width and used for both axes. On a 1080 pixel screen
  // with a 720 wide scene k is 2/3, so px.x = 810 becomes (810 - 540) * 2/3 = 180 from the centre.
  float k = s / screen.x;
  float x = (px.x - screen.x / 2) * k, y = (px.y - screen.y / 2) * k;
  Placement p = Place(x + offset.x, textFitter->GetSize().x, textFitter->GetContentSize().x, s);
  if (pointer) engine::RectOf(*pointer)->anchoredPosition = {p.pointerX, 0};
  anchor->anchoredPosition = {p.centre, y + offset.y};
}

}  // namespace kv
