/*
 * Splits a stat text into lines and stacks one pooled cell for each non-empty line, then makes the
 * box as tall as their sum. Each Display first returns the previous cells to the pool.
 */
#include "hud/dashboard/KvuCommonStatBox.h"

#include "ui/widgets/TextFitters.h"

namespace kv {

void KvuCommonStatCell::Display(const std::string& text) {
  if (textLabel) textLabel->SetText(text);
}

void KvuCommonStatCell::SetPos(float y) { rt()->anchoredPosition = {0, y}; }

float KvuCommonStatCell::GetHeight() const { return textLabel ? textLabel->GetSize().y : rt()->size().y; }

void KvuCommonStatBox::Display(const std::string& text) {
  BeanContainer::LazyDI(this);
  if (goPooler) goPooler->Return(cells, true);
  cells.clear();
  float sum = 0;
  size_t start = 0;
  // For "A", a blank line and "B", two cells result, the second at minus the first one's height.
  // An empty text leaves no cells and a height of 0.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    auto* cell = goPooler ? goPooler->Get<KvuCommonStatCell>(cellTemplate, &gameObject()) : nullptr;
    if (!cell) break;
    cell->Display(line);
    cell->SetPos(-sum);
    sum += cell->GetHeight();
    cells.push_back(cell);
  }
  rt()->SetSize({rt()->size().x, sum});
}

float KvuCommonStatBox::GetHeight() const { return rt()->size().y; }

}  // namespace kv
