// The game's entry point: window or headless, command-line options, the scene list.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Options.h"
#include "app/SceneList.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, &error);
  // Exit codes: 2 for a rejected command line, 1 when Init fails, otherwise what Run returned.
  // Help exits with 0 before any scene is registered.
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  app::RegisterScenes();
  engine::Application application;
  if (!application.Init(options->app)) return 1;
  int code = application.Run();
  // Reported only when a path was given and the run ended with 0.
  if (code == 0 && !options->app.screenshot.empty())
    engine::Debug::Log("Screenshot written: " + options->app.screenshot);
  application.Shutdown();
  return code;
}
