// The hero's controls as the bodies reach them: holding them stops the hero moving and taps from
// reaching units (a land opening plays while held). The hero presenter implements it.
#pragma once

namespace kv {

class KvIHeroControl {
public:
  virtual ~KvIHeroControl() = default;
  virtual void SetHold(bool on) = 0;
  virtual bool IsHeld() const = 0;
};

}  // namespace kv
