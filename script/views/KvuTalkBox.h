// A pooled speech balloon over a unit: the speaker's name (none for objects), the line revealed one
// character per step at the given speed, a done mark, and a wait for a tap after each line. It follows
// its unit on screen every frame and stays inside the screen's width, sliding its pointer toward the
// speaker by at most 40% of its content width.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/sound/SoundService.h"
#include "model/world/WorldService.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class KvUnit;
class TextOutFitterLimit;

class KvuTalkBox : public GoItem, public WiredObject {
public:
  static constexpr const char* kTemplate = "UI/Script/TalkBox";
  // Of the pointer's slide, as a share of the content width.
  static constexpr float kPointerLimit = 0.4f;

  // Where a balloon of outer width w and content width c, wanted at centre x on a scene of width s,
  // ends up: its centre and its pointer's x.
  struct Placement {
    float centre = 0;
    float pointerX = 0;
  };
  static Placement Place(float x, float w, float c, float s);

  // Plays the whole text over the unit, then returns the balloon to its pool.
  engine::Routine Play(KvUnit* unit, std::string talkerName, std::string dialog, float speed);
  // Marks the balloon read once its line is fully shown.
  void NextTalk();

  engine::RectTransform* anchor = nullptr;
  TextOutFitterLimit* talker = nullptr;
  engine::Text* message = nullptr;
  TextOutFitterLimit* textFitter = nullptr;
  engine::Image* background = nullptr;
  engine::Image* pointer = nullptr;
  engine::Image* doneIcon = nullptr;
  engine::Color heroBgColor = engine::Color::White();
  engine::Color npcBgColor = engine::Color::White();
  engine::Color enemyBgColor = engine::Color::White();
  engine::Vec2 offset;
  bool isDone = false;
  bool isPlaying = false;
  bool read = false;
  std::function<void(KvuTalkBox*)> onReturn;
  engine::Canvas* canvas = nullptr;
  bool isShown = false;
  KvUnit* unit = nullptr;

  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};
  LazyWired<SoundService> soundService{this};

  void OnGoingIntoPool() override;

protected:
  void Awake() override;
  void LateUpdate() override;

private:
  engine::Routine PlayTalk(std::string name, std::string line, float speed);
  void SetBackgroundColor();
  void ArrangePosition();
};

}  // namespace kv
