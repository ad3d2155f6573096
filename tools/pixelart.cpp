// pixelart: turns a text description of pixel-art sprites (a palette and character grids) into a PNG
// sprite sheet and its description (<name>.sheet.json: sprite rectangles, pivots, borders and
// animation clips), the files the engine's SpriteSheet and AnimationClip loaders read.
// Deterministic: the same text always gives the same bytes.
//
// Usage: pixelart <input.txt> <output-folder>   (writes <output-folder>/<input stem>.png and .sheet.json)
//
// Text format, one directive per line ('#' starts a comment):
//   ppu 16                      pixels per world unit of every sprite (default 16)
//   pivot 0.5 0                 default pivot for the sprites that follow (0..1 from bottom-left)
//   palette                     then lines "<char> <RRGGBB>" or "<char> <RRGGBBAA>"; '.' is transparent
//   sprite <name> [pivot x y] [border l b r t]   then the grid rows, top row first, one char a pixel
//   clip <name> fps <n> [loop|once]              an animation clip
//   frames <sprite> <sprite> ...                 its frames, in order
//   event <frame> <function> [key]               an event at the start of that frame index
//   include <file>              reads another description (path relative to this one) in place; a
//                               palette given after it recolours its sprites (palette variants)
//   copy <name> <source> [<from> <to>] [pivot x y]  a sprite with the source's pixels, each character
//                               of <from> replaced by the one at the same place in <to>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SpriteDef {
  std::string name;
  float px = 0.5f, py = 0.5f;
  int border[4] = {0, 0, 0, 0};
  std::vector<std::string> rows;
  int x = 0, y = 0, w = 0, h = 0;
  int line = 0;
};

struct EventDef {
  int frame;
  std::string function, key;
};

struct ClipDef {
  std::string name;
  float fps = 8;
  bool loop = true;
  std::vector<std::string> frames;
  std::vector<EventDef> events;
};

int Fail(const std::string& file, int line, const std::string& msg) {
  std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, msg.c_str());
  return 1;
}

std::string JsonText(const std::string& s) {
  std::string o = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') o += '\\';
    o += c;
  }
  return o + "\"";
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pixelart <input.txt> <output-folder>\n");
    return 2;
  }
  const std::string top = argv[1];
  std::string in = top;
  // Lines of the description with includes expanded, each with its file and line for messages.
  struct Line {
    std::string text, file;
    int no;
  };
  std::vector<Line> lines;
  std::vector<std::string> including;
  std::string readError;
  auto read = [&](auto&& self, const std::string& path) -> bool {
    if (std::find(including.begin(), including.end(), path) != including.end()) {
      readError = path + ": included in itself";
      return false;
    }
    std::ifstream f(path);
    if (!f) {
      readError = path + ": cannot read";
      return false;
    }
    including.push_back(path);
    std::string text;
    int no = 0;
    while (std::getline(f, text)) {
      ++no;
      std::istringstream ls(text);
      std::string word, file;
      if (ls >> word && word == "include") {
        if (!(ls >> file)) {
          readError = path + ":" + std::to_string(no) + ": include needs a file";
          return false;
        }
        if (!self(self, (std::filesystem::path(path).parent_path() / file).string())) return false;
        continue;
      }
      lines.push_back({text, path, no});
    }
    including.pop_back();
    return true;
  };
  if (!read(read, top)) {
    std::fprintf(stderr, "%s\n", readError.c_str());
    return 1;
  }
  std::map<char, uint32_t> palette{{'.', 0u}};
  std::vector<SpriteDef> sprites;
  std::vector<ClipDef> clips;
  float ppu = 16, dpx = 0.5f, dpy = 0.5f;
  enum { None, Palette, Grid } mode = None;
  std::string raw;
  int lineNo = 0;
  for (const Line& line : lines) {
    raw = line.text;
    lineNo = line.no;
    in = line.file;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\r' || raw.back() == '\t')) raw.pop_back();
    std::istringstream ls(raw);
    std::string word;
    if (!(ls >> word)) {
      if (mode == Grid) mode = None;
      continue;
    }
    if (word == "ppu") {
      ls >> ppu;
      mode = None;
    } else if (word == "pivot") {
      ls >> dpx >> dpy;
      mode = None;
    } else if (word == "palette") {
      mode = Palette;
    } else if (word == "sprite") {
      SpriteDef s;
      s.px = dpx;
      s.py = dpy;
      s.line = lineNo;
      if (!(ls >> s.name)) return Fail(in, lineNo, "sprite needs a name");
      std::string opt;
      while (ls >> opt) {
        if (opt == "pivot") ls >> s.px >> s.py;
        else if (opt == "border") ls >> s.border[0] >> s.border[1] >> s.border[2] >> s.border[3];
        else return Fail(in, lineNo, "unknown sprite option " + opt);
      }
      for (auto& o : sprites)
        if (o.name == s.name) return Fail(in, lineNo, "sprite defined twice: " + s.name);
      sprites.push_back(s);
      mode = Grid;
    } else if (word == "copy") {
      SpriteDef s;
      std::string source, from, to;
      if (!(ls >> s.name >> source)) return Fail(in, lineNo, "copy needs a name and a source sprite");
      const SpriteDef* src = nullptr;
      for (auto& o : sprites)
        if (o.name == source) src = &o;
      if (!src) return Fail(in, lineNo, "copy of a missing sprite " + source);
      if (src->rows.empty()) return Fail(in, lineNo, "copy of a sprite without pixels " + source);
      s.px = src->px;
      s.py = src->py;
      s.line = lineNo;
      std::copy(std::begin(src->border), std::end(src->border), std::begin(s.border));
      s.rows = src->rows;
      std::string opt;
      while (ls >> opt) {
        if (opt == "pivot") {
          ls >> s.px >> s.py;
        } else if (from.empty() && to.empty()) {
          from = opt;
          if (!(ls >> to) || to.size() != from.size()) return Fail(in, lineNo, "copy needs <from> and <to> of one length");
        } else {
          return Fail(in, lineNo, "unknown copy option " + opt);
        }
      }
      for (char c : to)
        if (!palette.count(c)) return Fail(in, lineNo, std::string("colour not in palette: ") + c);
      for (auto& row : s.rows)
        for (char& c : row)
          if (auto at = from.find(c); at != std::string::npos) c = to[at];
      for (auto& o : sprites)
        if (o.name == s.name) return Fail(in, lineNo, "sprite defined twice: " + s.name);
      sprites.push_back(s);
      mode = None;
    } else if (word == "clip") {
      ClipDef c;
      std::string opt;
      if (!(ls >> c.name)) return Fail(in, lineNo, "clip needs a name");
      while (ls >> opt) {
        if (opt == "fps") ls >> c.fps;
        else if (opt == "loop") c.loop = true;
        else if (opt == "once") c.loop = false;
        else return Fail(in, lineNo, "unknown clip option " + opt);
      }
      if (!(c.fps > 0)) return Fail(in, lineNo, "clip fps must be positive");
      clips.push_back(c);
      mode = None;
    } else if (word == "frames") {
      if (clips.empty()) return Fail(in, lineNo, "frames outside a clip");
      std::string n;
      while (ls >> n) clips.back().frames.push_back(n);
    } else if (word == "event") {
      if (clips.empty()) return Fail(in, lineNo, "event outside a clip");
      EventDef e{};
      if (!(ls >> e.frame >> e.function)) return Fail(in, lineNo, "event needs a frame and a function");
      ls >> e.key;
      clips.back().events.push_back(e);
    } else if (mode == Palette) {
      std::string hex;
      if (word.size() != 1 || !(ls >> hex) || (hex.size() != 6 && hex.size() != 8))
        return Fail(in, lineNo, "palette line must be '<char> RRGGBB[AA]'");
      uint32_t v = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
      palette[word[0]] = hex.size() == 6 ? (0xFF000000u | v) : ((v & 0xFFu) << 24) | (v >> 8);
    } else if (mode == Grid) {
      auto& s = sprites.back();
      std::string row = raw.substr(raw.find_first_not_of(" \t"));
      if (!s.rows.empty() && row.size() != s.rows[0].size())
        return Fail(in, lineNo, "row width differs in sprite " + s.name);
      for (char c : row)
        if (!palette.count(c)) return Fail(in, lineNo, std::string("colour not in palette: ") + c);
      s.rows.push_back(row);
    } else {
      return Fail(in, lineNo, "unknown directive " + word);
    }
  }
  in = top;
  if (sprites.empty()) return Fail(in, lineNo, "no sprites");
  for (auto& s : sprites) {
    if (s.rows.empty()) return Fail(in, s.line, "sprite without pixels: " + s.name);
    s.w = static_cast<int>(s.rows[0].size());
    s.h = static_cast<int>(s.rows.size());
  }
  for (auto& c : clips) {
    if (c.frames.empty()) return Fail(in, lineNo, "clip without frames: " + c.name);
    for (auto& fr : c.frames) {
      bool found = false;
      for (auto& s : sprites) found = found || s.name == fr;
      if (!found) return Fail(in, lineNo, "clip " + c.name + " names a missing sprite " + fr);
    }
    for (auto& e : c.events)
      if (e.frame < 0 || e.frame >= static_cast<int>(c.frames.size()))
        return Fail(in, lineNo, "event frame out of range in clip " + c.name);
  }

  // Shelf packing in definition order, one transparent pixel between sprites so sampling at a
  // sprite's edge never picks up its neighbour.
  constexpr int kMaxWidth = 256;
  int x = 1, y = 1, shelf = 0, width = 1;
  for (auto& s : sprites) {
    if (x + s.w + 1 > kMaxWidth && x > 1) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    s.x = x;
    s.y = y;
    x += s.w + 1;
    shelf = std::max(shelf, s.h);
    width = std::max(width, x);
  }
  int height = y + shelf + 1;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return Fail(in, 0, SDL_GetError());
  SDL_FillRect(sheet, nullptr, 0);
  for (auto& s : sprites) {
    for (int r = 0; r < s.h; ++r) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sheet->pixels) + (s.y + r) * sheet->pitch);
      for (int c = 0; c < s.w; ++c) row[s.x + c] = palette[s.rows[r][c]];
    }
  }
  std::filesystem::path outDir = argv[2];
  std::filesystem::create_directories(outDir);
  std::string stem = std::filesystem::path(top).stem().string();
  std::string png = (outDir / (stem + ".png")).string();
  if (IMG_SavePNG(sheet, png.c_str()) != 0) {
    SDL_FreeSurface(sheet);
    return Fail(png, 0, IMG_GetError());
  }
  SDL_FreeSurface(sheet);

  std::ostringstream js;
  js << "{\n  \"ppu\": " << Num(ppu) << ",\n  \"sprites\": [\n";
  for (size_t i = 0; i < sprites.size(); ++i) {
    auto& s = sprites[i];
    js << "    {\"name\": " << JsonText(s.name) << ", \"x\": " << s.x << ", \"y\": " << s.y << ", \"w\": " << s.w
       << ", \"h\": " << s.h << ", \"pivot\": [" << Num(s.px) << ", " << Num(s.py) << "]";
    if (s.border[0] || s.border[1] || s.border[2] || s.border[3])
      js << ", \"border\": [" << s.border[0] << ", " << s.border[1] << ", " << s.border[2] << ", " << s.border[3] << "]";
    js << "}" << (i + 1 < sprites.size() ? "," : "") << "\n";
  }
  js << "  ],\n  \"clips\": [\n";
  for (size_t i = 0; i < clips.size(); ++i) {
    auto& c = clips[i];
    js << "    {\"name\": " << JsonText(c.name) << ", \"fps\": " << Num(c.fps) << ", \"loop\": " << (c.loop ? "true" : "false")
       << ", \"frames\": [";
    for (size_t k = 0; k < c.frames.size(); ++k) js << (k ? ", " : "") << JsonText(c.frames[k]);
    js << "], \"events\": [";
    for (size_t k = 0; k < c.events.size(); ++k) {
      auto& e = c.events[k];
      js << (k ? ", " : "") << "{\"frame\": " << e.frame << ", \"function\": " << JsonText(e.function)
         << ", \"key\": " << JsonText(e.key) << "}";
    }
    js << "]}" << (i + 1 < clips.size() ? "," : "") << "\n";
  }
  js << "  ]\n}\n";
  std::ofstream out(outDir / (stem + ".sheet.json"), std::ios::binary);
  out << js.str();
  return out ? 0 : Fail(in, 0, "cannot write the description");
}
