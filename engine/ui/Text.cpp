/*
 * Lays out a string with LayoutText, keeps the result in two cache slots and draws the visible
 * lines as textured quads. Preferred sizes, line counting, caret placement and drawing share those
 * slots, so a slot is rebuilt when one of its inputs differs. Layout stays in canvas units, and
 * pixel sizes enter only while drawing. Awake takes a hold on the UiSystem singleton, which
 * OnDestroy gives back.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/FontCache.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::Awake() {
  UiSystem::Get().Retain();
  retained_ = true;
}

void Text::OnDestroy() {
  // The flag keeps the hold count balanced when the object is destroyed without Awake having run.
  if (retained_) UiSystem::Get().Release();
  retained_ = false;
}

float Text::WrapWidth() const {
  if (horizontalOverflow != HorizontalWrapMode::Wrap) return 0;
  auto* rt = rectTransform();
  // A zero-width box still wraps (every word on its own line), unlike "no wrapping".
  return rt ? std::max(0.001f, rt->size().x) : 0;
}

const TextLayout& Text::Layout(Cached& c, float wrap) {
  // The slot starts with size -1 and wrap -2, and callers pass a wrap of 0 or at least 0.001, so
  // the first call has to build the layout.
  if (c.text != text_ || c.size != fontSize || c.wrap != wrap || c.rich != richText || c.spacing != lineSpacing) {
    c.text = text_;
    c.size = fontSize;
    c.wrap = wrap;
    c.rich = richText;
    c.spacing = lineSpacing;
    c.layout = LayoutText(text_, fontSize, wrap, richText, lineSpacing);
  }
  return c.layout;
}

float Text::preferredWidth() { return Layout(unwrapped_, 0).width; }

float Text::preferredHeight() { return Layout(wrapped_, WrapWidth()).height(); }

Vec2 Text::Measure(float wrapWidth) {
  // Bypasses both slots, so probing arbitrary widths does not evict the layout used for drawing.
  TextLayout l = LayoutText(text_, fontSize, wrapWidth, richText, lineSpacing);
  return {l.width, l.height()};
}

const TextLayout& Text::currentLayout() {
  float wrap = WrapWidth();
  return wrap > 0 ? Layout(wrapped_, wrap) : Layout(unwrapped_, 0);
}

int Text::visibleLineCount() {
  const TextLayout& l = currentLayout();
  int n = static_cast<int>(l.lines.size());
  if (verticalOverflow == VerticalWrapMode::Overflow || l.lineHeight <= 0) return n;
  auto* rt = rectTransform();
  float h = rt ? rt->size().y : 0;
  // The 0.01 absorbs rounding: with a line height of 32, a box of 63.995 still shows 2 lines, and
  // one of 70 shows 2 as well.
  int fit = static_cast<int>(std::floor((h + 0.01f) / l.lineHeight));
  return std::max(0, std::min(n, fit));
}

Vec2 Text::CaretPosition(size_t byteIndex) {
  std::string prefix = text_.substr(0, std::min(byteIndex, text_.size()));
  size_t nl = prefix.rfind('\n');
  int line = 0;
  for (char ch : prefix) line += ch == '\n';
  std::string last = nl == std::string::npos ? prefix : prefix.substr(nl + 1);
  const TextLayout& l = currentLayout();
  auto* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  float x = static_cast<float>(FontCache::Measure(fontSize, last));
  float lineWidth = line < static_cast<int>(l.lines.size()) ? l.lines[static_cast<size_t>(line)].width : 0;
  // The anchor's number is read as row * 3 + column. Value 5 gives hAlign 1 and vAlign 0.5.
  float hAlign = static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
  float vAlign = static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
  float block = static_cast<float>(std::max<size_t>(1, l.lines.size())) * l.lineHeight;
  // Y grows upwards. With a height of 100, a block of 40 and vAlign 0.5, the first line starts 30
  // below the box's upper edge.
  float top = r.y + r.height - (r.height - block) * vAlign;
  return {r.x + (r.width - lineWidth) * hAlign + x, top - static_cast<float>(line) * l.lineHeight};
}

void Text::Draw(UiRenderer& r, float alpha) {
  auto* rt = rectTransform();
  if (!rt || text_.empty()) return;
  const TextLayout& l = currentLayout();
  int visible = visibleLineCount();
  if (visible == 0) return;
  Rect box = rt->laidRect();
  const Affine2& m = rt->localToScreen();
  if (m.UniformScale() <= 0) return;
  // Glyphs render at the canvas's pixel size; passing scales (a popup easing in) stretch them instead
  // of opening a font and rendering lines for every intermediate size.
  int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * r.canvasScale)));
  // Converts texture pixels back to canvas units: size 28 at canvas scale 1.5 renders at 42 px, so
  // one texel covers 2/3 of a unit.
  float unitsPerTexel = static_cast<float>(fontSize) / static_cast<float>(px);
  float hAlign = static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
  float vAlign = static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
  float block = static_cast<float>(visible) * l.lineHeight;
  float top = box.y + box.height - (box.height - block) * vAlign;
  // At the canvas's own scale, unrotated: blit texel for pixel at whole-pixel positions.
  bool exact = m.AxisAligned() && std::fabs(m.a - r.canvasScale) < 1e-4f && std::fabs(m.d - r.canvasScale) < 1e-4f;
  for (int i = 0; i < visible; ++i) {
    const TextLine& line = l.lines[static_cast<size_t>(i)];
    float lineTop = top - static_cast<float>(i) * l.lineHeight;
    float left = box.x + (box.width - line.width) * hAlign;
    // Skip lines wholly outside the clip before touching the texture cache.
    Vec2 a = m.Apply({left, lineTop}), b = m.Apply({left + line.width, lineTop - l.lineHeight});
    // Two opposite corners are enough for an unrotated line; min and fabs keep the rectangle valid
    // whichever way the axes point.
    if (r.Culled({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x) + 1, std::fabs(b.y - a.y) + 1})) continue;
    for (const TextRun& run : line.runs) {
      int w = 0, h = 0;
      SDL_Texture* tex = FontCache::LineTexture(r.sdl(), px, run.text, &w, &h);
      if (!tex) continue;
      Color c = run.color.value_or(color);
      c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
      float fw = static_cast<float>(w), fh = static_cast<float>(h);
      if (exact) {
        // The corner is already in screen pixels here, so the quad takes no further transform.
        Vec2 tl = m.Apply({left + run.x, lineTop});
        tl = {std::round(tl.x), std::round(tl.y)};
        r.Quad(Affine2{}, {tl.x, tl.y - fh, fw, fh}, c, tex);
      } else {
        r.Quad(m, {left + run.x, lineTop - fh * unitsPerTexel, fw * unitsPerTexel, fh * unitsPerTexel}, c, tex);
      }
    }
  }
}

}  // namespace engine
