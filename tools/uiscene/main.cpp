// uiscene: runs a scene of the UI harness and writes its picture, so that a
// person can look at a window system scene.
#include <cstdio>
#include <cstring>
#include <string>

#include "harness/Scenario.h"
#include "harness/UiHarness.h"

namespace {

void Usage(FILE* out) {
  std::fprintf(out,
               "usage: uiscene --list\n"
               "       uiscene NAME --png OUT [--tree] [--quads] [--size WxH] [--box-font] [--world DIR [--missing]]\n"
               "Runs the scene NAME on the UI harness and writes the last frame as a PNG.\n"
               "Text is drawn in real glyphs, through the client's fonts (FreeType, fontconfig).\n"
               "  --list      prints the scene names, their screen sizes and what they show\n"
               "  --tree      prints the window tree, the z-order and the input pointers\n"
               "  --quads     prints the last frame's quad list\n"
               "  --size WxH  the screen size (by default the scene's own, which holds its windows)\n"
               "  --box-font  draws every character as a solid box of the fixed-metric test font\n"
               "  --world DIR draws only the pictures and message texts of the game folder DIR (the\n"
               "              sample world, for one), leaving the scene's own art and texts out\n"
               "  --missing   prints the pictures the windows asked DIR for and did not find (each a\n"
               "              box in the client)\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    Usage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  if (!std::strcmp(argv[1], "--list")) {
    for (const uiharness::Scenario& s : uiharness::Scenarios())
      std::printf("%-18s %4dx%-4d %s\n", s.name.c_str(), s.width, s.height, s.description.c_str());
    return 0;
  }
  const uiharness::Scenario* scenario = uiharness::FindScenario(argv[1]);
  if (!scenario) {
    std::fprintf(stderr, "uiscene: no scene named '%s' (see --list)\n", argv[1]);
    return 2;
  }
  std::string png, world;
  bool tree = false, quads = false, missing = false;
  uiharness::Glyphs glyphs = uiharness::Glyphs::kFonts;
  int width = scenario->width, height = scenario->height;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--png") && i + 1 < argc) {
      png = argv[++i];
    } else if (!std::strcmp(argv[i], "--tree")) {
      tree = true;
    } else if (!std::strcmp(argv[i], "--missing")) {
      missing = true;
    } else if (!std::strcmp(argv[i], "--quads")) {
      quads = true;
    } else if (!std::strcmp(argv[i], "--world") && i + 1 < argc) {
      world = argv[++i];
    } else if (!std::strcmp(argv[i], "--box-font")) {
      glyphs = uiharness::Glyphs::kBox;
    } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 || width > 4096 ||
          height > 4096) {
        std::fprintf(stderr, "uiscene: bad size '%s'\n", argv[i]);
        return 2;
      }
    } else {
      Usage(stderr);
      return 2;
    }
  }
  uiharness::UiHarness harness(width, height, glyphs);
  if (!world.empty() && !harness.UseWorld(world)) {
    std::fprintf(stderr, "uiscene: %s holds no data/msgStringTable.txt\n", world.c_str());
    return 2;
  }
  scenario->run(harness);
  if (tree)
    std::printf("%s\nz-order: %s\n%s\n", harness.Tree().c_str(), harness.ZOrder().c_str(),
                harness.InputState().c_str());
  if (quads) std::printf("%s", harness.DrawList().c_str());
  if (missing && harness.World())
    for (const std::string& name : harness.World()->Missing()) std::printf("missing %s\n", name.c_str());
  if (!png.empty() && !harness.WritePng(png)) {
    std::fprintf(stderr, "uiscene: cannot write %s\n", png.c_str());
    return 1;
  }
  return 0;
}
