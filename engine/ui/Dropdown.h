// Dropdown: a selectable that shows its chosen option and, when tapped, opens a list of the options
// over everything on its root canvas; a tap on an option chooses it, a tap anywhere else closes the list.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
  std::vector<std::string> options;
  Weak<Text> captionText;
  UiEvent<int> onValueChanged;
  float itemHeight = 60;
  int itemFontSize = 28;
  Color listColor = Color::FromBytes(40, 40, 48);
  Color textColor = Color::White();

  int value() const { return value_; }
  void setValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void RefreshShownValue();

  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }
  // The option buttons while the list is open (top first).
  std::vector<Button*> items() const;

  void OnPointerClick(PointerEventData& e) override;

protected:
  void OnDisable() override;
  void OnDestroy() override { Hide(); }

private:
  void Set(int v, bool notify);
  int value_ = 0;
  Weak<GameObject> blocker_, list_;
};

}  // namespace engine
