// uiscene: runs a scene of the UI harness and writes its picture, so that a
// person can look at a window system scene.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "harness/Scenario.h"
#include "harness/Sweep.h"
#include "harness/UiHarness.h"

namespace {

// The caller picks the stream: stdout when help was asked for, stderr when the arguments were
// wrong.
void Usage(FILE* out) {
  std::fprintf(out,
               "usage: uiscene --list\n"
               "       uiscene NAME --png OUT [--tree] [--quads] [--size WxH] [--box-font] [--language TYPE]\n"
               "               [--world DIR [--missing]]\n"
               "       uiscene --sweep --world DIR [--png-dir OUT] [--language TYPE] NAME...\n"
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
               "              box in the client)\n"
               "  --language TYPE  the language (service) type the windows see (0, the home edition, by\n"
               "              default; the sample world's is 1)\n"
               "  --sweep     runs each scene NAME over DIR, its empty messages marked, and prints a line\n"
               "              \"SCENE<tab>KIND<tab>WINDOW<tab>DETAIL<tab>WHERE\" for each blank label\n"
               "              (empty-message), \"NO MSG\" (no-msg), raw identifier (raw-name), unfilled\n"
               "              format (raw-format) and text that leaves its window (leaves-control),\n"
               "              the text's bytes outside printable ASCII written as \\xNN;\n"
               "              with --png-dir it writes OUT/NAME.png of each scene as the client shows it\n");
}

// Parses a language type; false when it is not one.
bool ParseLanguage(const char* text, int* type) {
  // The extra %c catches anything left after the number: "1" converts one item and passes, "1x"
  // converts two and fails, and "x" converts none. The number may already be stored when the range
  // test fails, so callers must not use it after false.
  char end = 0;
  return std::sscanf(text, "%d%c", type, &end) == 1 && *type >= 0 && *type < 100;
}

// The text with every byte outside printable ASCII (and the backslash) as
// "\xNN", so that a finding reads the same whatever the code page.
std::string Escaped(const std::string& text) {
  std::string out;
  // The unsigned type keeps bytes from 0x80 up positive, so they fail the range test and print as
  // two hex digits: 0xC0 becomes \xC0. A backslash becomes \x5C, which keeps real text apart from
  // an escape. Tabs and line breaks are escaped as well, so a detail cannot split its output line.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// uiscene --sweep: every scene named, run over the folder in one process.
int Sweep(int argc, char** argv) {
  std::string world, pngDir;
  int language = 0;
  std::vector<const uiharness::Scenario*> scenes;
  // Arguments 0 and 1 are the program and --sweep, so parsing starts at 2. Options and scene names
  // may be mixed in any order.
  for (int i = 2; i < argc; ++i) {
    // An option that takes a value matches only when another argument follows. A trailing --world
    // therefore falls through to the '-' branch, which prints the usage and returns 2.
    if (!std::strcmp(argv[i], "--world") && i + 1 < argc) {
      world = argv[++i];
    } else if (!std::strcmp(argv[i], "--png-dir") && i + 1 < argc) {
      pngDir = argv[++i];
    } else if (!std::strcmp(argv[i], "--language") && i + 1 < argc) {
      if (!ParseLanguage(argv[++i], &language)) {
        std::fprintf(stderr, "uiscene: bad language type '%s'\n", argv[i]);
        return 2;
      }
    } else if (argv[i][0] == '-') {
      Usage(stderr);
      return 2;
    } else if (const uiharness::Scenario* scenario = uiharness::FindScenario(argv[i])) {
      scenes.push_back(scenario);
    } else {
      std::fprintf(stderr, "uiscene: no scene named '%s' (see --list)\n", argv[i]);
      return 2;
    }
  }
  if (world.empty() || scenes.empty()) {
    std::fprintf(stderr, "uiscene: --sweep needs --world DIR and at least one scene\n");
    return 2;
  }
  int findings = 0;
  for (const uiharness::Scenario* scenario : scenes) {
    {
      // The inner block destroys this marked harness before the unmarked one below is built for
      // the same scene.
      uiharness::UiHarness harness(scenario->width, scenario->height, uiharness::Glyphs::kFonts);
      harness.SetLanguageType(language);
      if (!harness.UseWorld(world)) {
        std::fprintf(stderr, "uiscene: %s holds no data/msgStringTable.txt\n", world.c_str());
        return 2;
      }
      // Marking and text keeping are switched on before the scene runs, and SweepTexts reads the
      // harness afterwards.
      harness.MarkEmptyMessages();
      harness.KeepTexts();
      scenario->run(harness);
      for (const uiharness::SweepFinding& f : uiharness::SweepTexts(harness, uiharness::DrawsLatinCodePage(language))) {
        std::printf("%s\t%s\t%s\t%s\t%s\n", scenario->name.c_str(), f.kind.c_str(), f.window.c_str(),
                    Escaped(f.detail).c_str(), f.where.c_str());
        ++findings;
      }
    }
    // Without --png-dir the second run is skipped, so each scene runs once. With it, each scene
    // runs twice in the same process, so any static data in a scene function must be reset there.
    if (pngDir.empty()) continue;
    // The picture without the marks: what the client shows in the folder.
    uiharness::UiHarness harness(scenario->width, scenario->height, uiharness::Glyphs::kFonts);
    harness.SetLanguageType(language);
    // The result is not checked here because the same folder was already accepted by the first
    // harness of this round.
    harness.UseWorld(world);
    scenario->run(harness);
    const std::string png = pngDir + "/" + scenario->name + ".png";
    // A failed write ends the sweep at once with 1, while bad arguments or a bad folder give 2.
    // Findings printed up to then stay on stdout, and later scenes are not run.
    if (!harness.WritePng(png)) {
      std::fprintf(stderr, "uiscene: cannot write %s\n", png.c_str());
      return 1;
    }
  }
  // The summary goes to stderr so that stdout carries nothing but the tab-separated findings.
  // Findings do not change the exit code: a sweep that ran to its end returns 0.
  std::fprintf(stderr, "uiscene: swept %zu scenes, %d findings\n", scenes.size(), findings);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is not read when it is absent. No arguments counts as an
  // error (2), a request for help as success (0).
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    Usage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  if (!std::strcmp(argv[1], "--sweep")) return Sweep(argc, argv);
  if (!std::strcmp(argv[1], "--list")) {
    for (const uiharness::Scenario& s : uiharness::Scenarios())
      std::printf("%-18s %4dx%-4d %s\n", s.name.c_str(), s.width, s.height, s.description.c_str());
    return 0;
  }
  // Past the special modes, the first argument has to be the scene name; options are read only
  // after it.
  const uiharness::Scenario* scenario = uiharness::FindScenario(argv[1]);
  if (!scenario) {
    std::fprintf(stderr, "uiscene: no scene named '%s' (see --list)\n", argv[1]);
    return 2;
  }
  std::string png, world;
  bool tree = false, quads = false, missing = false;
  uiharness::Glyphs glyphs = uiharness::Glyphs::kFonts;
  int width = scenario->width, height = scenario->height, language = 0;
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
    } else if (!std::strcmp(argv[i], "--language") && i + 1 < argc) {
      if (!ParseLanguage(argv[++i], &language)) {
        std::fprintf(stderr, "uiscene: bad language type '%s'\n", argv[i]);
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--box-font")) {
      glyphs = uiharness::Glyphs::kBox;
    } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
      // Both numbers must convert: "800x600" gives 2 and passes this test, "800" gives 1 and is
      // refused. Each side must lie between 1 and 4096.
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
  // Built only after all options are read, since size and glyph kind are constructor arguments.
  // Language and world are then set before the scene runs.
  uiharness::UiHarness harness(width, height, glyphs);
  harness.SetLanguageType(language);
  if (!world.empty() && !harness.UseWorld(world)) {
    std::fprintf(stderr, "uiscene: %s holds no data/msgStringTable.txt\n", world.c_str());
    return 2;
  }
  // The reports below describe the state this run leaves behind, so they must stay after it.
  scenario->run(harness);
  if (tree)
    std::printf("%s\nz-order: %s\n%s\n", harness.Tree().c_str(), harness.ZOrder().c_str(),
                harness.InputState().c_str());
  if (quads) std::printf("%s", harness.DrawList().c_str());
  // Without a world there is no list of missing pictures, so --missing alone prints nothing.
  if (missing && harness.World())
    for (const std::string& name : harness.World()->Missing()) std::printf("missing %s\n", name.c_str());
  // --png is optional here: without it the scene still runs and the chosen reports are printed.
  if (!png.empty() && !harness.WritePng(png)) {
    std::fprintf(stderr, "uiscene: cannot write %s\n", png.c_str());
    return 1;
  }
  return 0;
}
