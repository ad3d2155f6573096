/*
 * Turns the command line into an Options value in one left-to-right pass, then settles the
 * defaults that depend on the environment. A rejected argument ends the pass at once, with no
 * Options and a message left for the caller. When an option is repeated, the later value replaces
 * the earlier one.
 */
#include "app/Options.h"

#include <cstdlib>
#include <cstring>

#include "app/SceneList.h"

namespace app {

const char* Usage() {
  return "usage: game [--headless] [--frames N] [--screenshot FILE.png] [--data-dir DIR] [--seed S]\n"
         "            [--input SCRIPT] [--scene NAME] [--size WxH]\n"
         "  Without a display (no DISPLAY or WAYLAND_DISPLAY) the game runs headless.\n"
         "  Headless runs stop after --frames (default 600) at a fixed 1/60 s step.\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  // Set before the loop so that --scene can replace it.
  o.app.firstScene = FirstScene();
  // Lets an explicit --frames 0 stand: only a missing --frames gets the headless default below.
  bool framesGiven = false;
  auto fail = [&](const std::string& why) -> std::optional<Options> {
    if (error) *error = why;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the next argument by advancing i, so the loop does not read it again as an option.
    // At the end of the line it returns false and leaves out untouched.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.app.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) return fail("--frames needs a number");
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // strtol stops at the first character it cannot use, so "12x" leaves end at the x and is
      // refused.
      if (*end || n < 0) return fail("--frames needs a whole number: " + v);
      o.app.frames = static_cast<int>(n);
      framesGiven = true;
    } else if (a == "--screenshot") {
      if (!value(o.app.screenshot)) return fail("--screenshot needs a file");
    } else if (a == "--data-dir") {
      if (!value(o.app.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--seed") {
      if (!value(v)) return fail("--seed needs a number");
      char* end = nullptr;
      unsigned long long s = std::strtoull(v.c_str(), &end, 10);
      if (*end) return fail("--seed needs a whole number: " + v);
      o.app.seed = s;
    } else if (a == "--input") {
      if (!value(o.app.inputScript)) return fail("--input needs a file");
    } else if (a == "--scene") {
      if (!value(o.app.firstScene)) return fail("--scene needs a name");
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      int w = 0, h = 0;
      // "800x600" fills both numbers; "800" fills one and is refused, as is "15x600" for its
      // width.
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16) return fail("--size needs WxH: " + v);
      o.app.width = w;
      o.app.height = h;
    } else {
      return fail("unknown option: " + a);
    }
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  if ((!display || !*display) && (!wayland || !*wayland)) o.app.headless = true;
  // Follows the display check so that a run forced headless is also limited.
  if (o.app.headless && !framesGiven) o.app.frames = 600;
  return o;
}

}  // namespace app
