/*
 * Builds the two OK and Cancel strips of village editing and handles their input. Each Build
 * function creates an inactive strip, adds the panel component and routes the button clicks to its
 * OnClickOK and OnClickCancel. A later Display activates the strip and stores the callbacks that
 * those handlers run. The handlers do not close the strip, so whoever called Display also has to
 * call Hide. SetOkEnable sets the interactable flag that both OK handlers test again before they
 * run anything.
 */
#include "presentation/village/KvVillagePanels.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/Bec.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

namespace {
constexpr float kDimmed = 0.5f;

// The flag blocks the press and the alpha shows it: 1 when enabled, 0.5 when not. Either pointer
// may be null and is then skipped.
void SetEnable(engine::Button* ok, engine::CanvasGroup* group, bool enable) {
  if (ok) ok->interactable = enable;
  if (group) group->alpha = enable ? 1 : kDimmed;
}
}  // namespace

void KvArchitectInputPanel::Awake() {
  canvas_ = GetComponent<engine::Canvas>();
  rt_ = GetComponent<engine::RectTransform>();
}

// The parameter is ignored and the callbacks are left alone, so a panel shown through this
// overload runs those of the Display before it.
void KvArchitectInputPanel::Display(const std::any&) {
  gameObject().SetActive(true);
  isShown_ = true;
  if (UIPresenter* ui = App::mainUI()) ui->AddPopup(this);
}

void KvArchitectInputPanel::Display(std::function<void()> ok, std::function<void()> cancel) {
  Display(std::any{});
  onOk = std::move(ok);
  onCancel = std::move(cancel);
}

// Clearing isShown_ ends WaitFroClose and makes Update ignore the keys. The callbacks are kept,
// and the result is true in every case.
bool KvArchitectInputPanel::Hide() {
  if (UIPresenter* ui = App::mainUI()) ui->RemovePopup(this);
  gameObject().SetActive(false);
  isShown_ = false;
  return true;
}

engine::Routine KvArchitectInputPanel::WaitFroClose() {
  // The panel can be destroyed while the routine is suspended, so the weak handle is tested before
  // isShown_ on each pass. Destruction ends the wait just as Hide does, and a panel that is
  // already hidden ends it without waiting a frame.
  auto self = WeakSelf<KvArchitectInputPanel>();
  while (self && self->isShown_) co_await engine::WaitFrames{1};
}

void KvArchitectInputPanel::SetOkEnable(bool enable) { SetEnable(_ok, _okCanvas, enable); }

void KvArchitectInputPanel::OnClickOK() {
  // The M key arrives here without going through the button, so the flag has to be tested here
  // too. Testing it before CanEnter means a disabled OK never gets as far as that call.
  if (!_ok || !_ok->interactable) return;
  if (!Bec::instance().CanEnter(kBuildEntry, kBuildThreshold, kBuildSound)) return;
  if (onOk) onOk();
}

void KvArchitectInputPanel::OnClickCancel() {
  if (!Bec::instance().Can("default")) return;
  if (onCancel) onCancel();
}

void KvArchitectInputPanel::Update() {
  if (!isShown_) return;
  // OK is tested first: if both keys go down in the same frame, only OK runs.
  if (engine::Input::GetKeyDown(engine::Keys::M)) {
    OnClickOK();
  } else if (engine::Input::GetKeyDown(engine::Keys::Escape)) {
    OnClickCancel();
  }
}

void KvTileWorkInputPanel::Awake() { BeanContainer::LazyDI(this); }

void KvTileWorkInputPanel::Display(int materialCode, std::function<void()> ok, std::function<void()> cancel) {
  gameObject().SetActive(true);
  onOk = std::move(ok);
  onCancel = std::move(cancel);
  // Without a pooler the icon is cleared, so it cannot go on showing the material of an earlier
  // Display.
  if (_icon) _icon->sprite = spritePooler ? spritePooler->GetMaterial(materialCode) : nullptr;
}

// Display does not touch this text. It keeps the last number, or the initial 0, until this is
// called, so a caller opening the panel should set the count as well.
void KvTileWorkInputPanel::UpdateCount(int n) {
  if (_count) _count->setText(std::to_string(n));
}

void KvTileWorkInputPanel::SetOkEnable(bool enable) { SetEnable(_ok, _okCanvas, enable); }

void KvTileWorkInputPanel::Hide() { gameObject().SetActive(false); }

void KvTileWorkInputPanel::OnClickOK() {
  // A missing button lets the call through here, whereas the placement panel refuses it.
  if (_ok && !_ok->interactable) return;
  if (onOk) onOk();
}

void KvTileWorkInputPanel::OnClickCancel() {
  if (onCancel) onCancel();
}

namespace {

using engine::Color;
using engine::DefaultControls;

// A strip near the bottom of the screen holding OK (in its own group, so it dims alone) and Cancel.
engine::GameObject* Strip(engine::Transform* layer, const char* name, engine::Button** ok, engine::CanvasGroup** okGroup,
                          engine::Button** cancel) {
  engine::Image* strip = DefaultControls::Panel(layer, {560, 130}, Color{0.1f, 0.09f, 0.12f, 0.75f}, name);
  engine::RectTransform* rt = engine::RectOf(*strip);
  // Both anchors sit at the middle of the bottom edge, so the strip keeps its 560 x 130 size at
  // any screen width and the 220 below is measured from that edge.
  rt->anchorMin = rt->anchorMax = {0.5f, 0};
  rt->anchoredPosition = {0, 220};
  engine::GameObject* okHolder = engine::GameObject::Create("OkGroup", &strip->transform());
  auto* holderRt = okHolder->AddComponent<engine::RectTransform>();
  holderRt->sizeDelta = {220, 90};
  // With centred pivots OK spans 20 to 240 and Cancel -240 to -20, which leaves a gap of 40 and
  // stays inside the strip's half width of 280.
  holderRt->anchoredPosition = {130, 0};
  *okGroup = okHolder->AddComponent<engine::CanvasGroup>();
  *ok = DefaultControls::LabeledButton(&okHolder->transform(), "OK", {220, 90}, "Ok");
  *cancel = DefaultControls::LabeledButton(&strip->transform(), "Cancel", {220, 90}, "Cancel");
  engine::RectOf(**cancel)->anchoredPosition = {-130, 0};
  strip->gameObject().SetActive(false);
  return &strip->gameObject();
}

}  // namespace

KvArchitectInputPanel* BuildArchitectInputPanel(engine::Transform* layer) {
  engine::Button *ok = nullptr, *cancel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::GameObject* go = Strip(layer, "ArchitectInput", &ok, &group, &cancel);
  auto* panel = go->AddComponent<KvArchitectInputPanel>();
  panel->_ok = ok;
  panel->_okCanvas = group;
  // The listener holds a plain pointer. That relies on the buttons being descendants of the strip
  // that carries the panel, so they go when it goes.
  ok->onClick.AddListener([panel] { panel->OnClickOK(); });
  cancel->onClick.AddListener([panel] { panel->OnClickCancel(); });
  return panel;
}

KvTileWorkInputPanel* BuildTileWorkInputPanel(engine::Transform* layer) {
  engine::Button *ok = nullptr, *cancel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::GameObject* go = Strip(layer, "TileWorkInput", &ok, &group, &cancel);
  auto* panel = go->AddComponent<KvTileWorkInputPanel>();
  panel->_ok = ok;
  panel->_okCanvas = group;
  engine::Image* icon = DefaultControls::Panel(&go->transform(), {72, 72}, Color::White(), "Icon");
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  // The strip reaches 65 above its centre. An icon of 72 centred at 110 spans 74 to 146, so it
  // floats just above the top edge.
  engine::RectOf(*icon)->anchoredPosition = {0, 110};
  engine::Text* count = DefaultControls::Label(&go->transform(), "0", 30, {120, 50}, "Count");
  count->raycastTarget = false;
  engine::RectOf(*count)->anchoredPosition = {90, 110};
  panel->_icon = icon;
  panel->_count = count;
  ok->onClick.AddListener([panel] { panel->OnClickOK(); });
  cancel->onClick.AddListener([panel] { panel->OnClickCancel(); });
  return panel;
}

}  // namespace kv
