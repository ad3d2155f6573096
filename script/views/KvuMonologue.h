// The screen-wide monologue box: no speaker, lines revealed two characters per step, each waiting for
// a tap (or a joystick move) once fully shown.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/sound/SoundService.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace kv {

class TextOutFitterLimit;

class KvuMonologue : public engine::Component, public WiredObject {
public:
  // Characters added per reveal step.
  static constexpr size_t kStep = 2;

  engine::Routine Play(std::string dialog, float speed);
  void Read();

  engine::Text* message = nullptr;
  TextOutFitterLimit* textFitter = nullptr;
  engine::Image* doneIcon = nullptr;
  bool isDone = false;
  bool isPlaying = false;
  bool read = false;
  engine::Canvas* canvas = nullptr;
  LazyWired<SoundService> soundService{this};

  // Reveal steps for a line of that many characters (the " _" appended included).
  static int StepCount(size_t length);

protected:
  void Awake() override;

private:
  engine::Routine PlayTalk(std::string line, float speed);
};

}  // namespace kv
