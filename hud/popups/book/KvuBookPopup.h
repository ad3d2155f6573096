// The guide books: a paged book (a pair of pages per paper, turned with a fold) in a frame that shows
// both pages on a landscape screen and only the right one in portrait. Reading a book records its flag
// in the action history. A book cannot be closed during its first second.
#pragma once
#include <optional>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/history/KvHistoryService.h"
#include "model/rules/RuleService.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class RectTransform;
}

namespace kv {

class KvuPopups;

// The page-curl widget: papers turned one at a time, each showing a front page (right) and a back page
// (left once turned). currentPaper counts the turned papers, 0..paperCount.
class KvuPageCurl : public engine::Component {
public:
  static constexpr float kFlipTime = 0.4f;
  // Two pages per paper: front of paper i at 2i, its back at 2i + 1.
  std::vector<engine::GameObject*> pages;
  engine::RectTransform* leftSlot = nullptr;
  engine::RectTransform* rightSlot = nullptr;
  engine::RoutineHandle flipRoutine;
  int currentPaper = 0;

  int paperCount() const { return static_cast<int>(pages.size() + 1) / 2; }
  void SetCurrentPaper(int index);
  bool IsFlipping() const { return flipRoutine.IsRunning(); }
  void FlipLeftPage();
  void FlipRightPage();
  void Layout();

private:
  static engine::Routine FlipLoop(engine::Weak<KvuPageCurl> self, int to);
};

class KvuBookPopup : public PopupBaseBP, public WiredObject {
public:
  LazyWired<KvHistoryService> historyService{this};

  KvuPageCurl* book = nullptr;
  engine::RectTransform* anchor = nullptr;
  engine::RectTransform* cover = nullptr;
  engine::RectTransform* bookRt = nullptr;

  // The book a guide-book material opens (v1 of 1, 2 or 3); anything else is logged as bad data.
  static std::optional<KvuPopupType> BookFor(const RuleMaterial& material);
  // Opens that book through the registry; false (nothing opened) for bad data.
  static bool OpenFor(KvuPopups* popups, const RuleMaterial& material);

  virtual KvActionHistoryType HistoryType() const = 0;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnDisplay(const std::any& param) override;
  void Refresh() override;
  void OnClickPrev();
  void OnClickNext();
  void RefreshLocales();
  void OnClickClose();

private:
  static engine::Routine LocalesLater(engine::Weak<KvuBookPopup> self);
};

class KvuBook1Popup : public KvuBookPopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Book1); }
  KvActionHistoryType HistoryType() const override { return KvActionHistoryType::GuideBook1; }
};
class KvuBook2Popup : public KvuBookPopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Book2); }
  KvActionHistoryType HistoryType() const override { return KvActionHistoryType::GuideBook2; }
};
class KvuBook3Popup : public KvuBookPopup {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Book3); }
  KvActionHistoryType HistoryType() const override { return KvActionHistoryType::GuideBook3; }
};

// A page that folds away and back (bound to controls of the book's contents).
class KvuBookPage : public engine::Component {
public:
  engine::RoutineHandle scaleRoutine;
  void Ready();
  void Next();
  void Rewind();
};

}  // namespace kv
