// A tabbed sheet: slides up from the bottom over a black panel, its pages side by side in a pager that
// snaps to whole pages, with a row of tab buttons that grow and brighten for the current page. Closing
// never refuses, and the sheet counts as open until it is off screen.
#pragma once
#include <vector>

#include "ui/sheet/KvuSingleBottomUpPopupBase.h"

namespace kv {

class KvuBodyScroll;
class KvuBottomUpTab;
class KvuBottomUpTabButton;

class KvuBottomUpPopupBase : public KvuBottomUpPopupScrollTarget, public BlackPanelObserver {
public:
  static constexpr float paddingTop = 330;

  // The tab to open comes as an int (0 without one).
  void Display(const std::any& param) override;
  void ChangeTab(int tabIdx);
  // Pages to the tab with a 0.4 s snap.
  void ShowTab(int tabIdx);
  bool Hide() override;
  void HidePanel() override { Hide(); }
  void OnClickBlackPanel() override { Hide(); }
  void OnAndroidBack() override { Hide(); }
  float QueryBlackPanelAlpha() override { return 0.8f; }
  engine::CanvasGroup* QueryBlackTargetPanel() override { return canvasGroup; }

  virtual void OnStartMoveTo(int no);
  // The two pages the pager shows while it moves.
  virtual void OnDrag(int tabIdx);
  virtual void OnEndDrag(int tabIdx);
  // Concrete sheets redraw their content here.
  virtual void RefreshUI() {}

  const std::vector<KvuBottomUpTabButton*>& GetTabButtons() const { return tabButtons; }

  std::vector<KvuBottomUpTab*> tabs;
  std::vector<KvuBottomUpTabButton*> tabButtons;  // may be shorter than tabs
  engine::CanvasGroup* canvasGroup = nullptr;
  KvuBodyScroll* bodyScroll = nullptr;
  KvuBottomUpPopupScrollBoard* anchor = nullptr;
  int lastTabIndex = 0;

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

private:
  bool woke_ = false;
};

}  // namespace kv
