// pathfind [--growable] [--mode N] GAMEDIR MAP X0 Y0 X1 Y1
// Loads the cell attribute grid MAP.gat through the resource layer with
// GAMEDIR as the game folder (its "data.ozm" and loose files) and prints the
// route that the client's path finder finds from cell (X0, Y0) to cell
// (X1, Y1): one "x y" line per cell from start to goal. When the finder finds
// none (start and goal the same cell included) it prints "no path" and exits
// 1; a map that cannot be loaded exits 1 with the reason on standard error.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BuildVersion.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/text/CodePage.h"
#include "resource/AttrRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "world/ground/PathFinder.h"

namespace {

constexpr const char* kUsage =
    "usage: pathfind [--growable] [--mode N] GAMEDIR MAP X0 Y0 X1 Y1\n";

constexpr const char* kHelp =
    "Prints the route that the client's path finder finds on a map's cell\n"
    "attribute grid (MAP.gat, read from GAMEDIR's archives and loose files):\n"
    "one \"x y\" line per cell from the start cell (X0, Y0) to the goal cell\n"
    "(X1, Y1). Prints \"no path\" and exits 1 when there is none (a start equal\n"
    "to the goal included).\n"
    "\n"
    "  --growable  search with one node per cell, as the navigation does; the\n"
    "              game's own finder gives up after 149 nodes\n"
    "  --mode N    the search mode (0 to 255, default 15); 12 may enter cells\n"
    "              of type 5\n"
    "  --help      this text\n"
    "\n"
    "Exit status: 0 route printed, 1 no route or the map cannot be loaded,\n"
    "2 wrong arguments.\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

bool ParseInt(const char* text, long lowest, long highest, int& out) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end || errno == ERANGE || value < lowest || value > highest) return false;
  out = int(value);
  return true;
}

// "prontera", "prontera.gat" and "prontera.rsw" all name the grid "prontera.gat".
std::string GridName(std::string map) {
  if (map.size() > 4) {
    std::string tail = map.substr(map.size() - 4);
    for (char& c : tail) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (tail == ".gat" || tail == ".rsw") map.resize(map.size() - 4);
  }
  return map + ".gat";
}

}  // namespace

int main(int argc, char** argv) {
  bool growable = false;
  int mode = CPathFinder::kModeDefault;
  std::vector<const char*> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("pathfind (tirnavel) %s\n", TIRNAVEL_VERSION);
      return 0;
    } else if (arg == "--growable") {
      growable = true;
    } else if (arg == "--mode") {
      if (i + 1 >= argc || !ParseInt(argv[++i], 0, 255, mode)) return Usage();
    } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
      return Usage();
    } else {
      positional.push_back(argv[i]);
    }
  }
  if (positional.size() != 6) return Usage();
  int cells[4];
  for (int k = 0; k < 4; ++k)
    if (!ParseInt(positional[2 + k], INT32_MIN, INT32_MAX, cells[k])) return Usage();
  const std::string gameDir = positional[0];
  const std::string map = positional[1];
  if (map.empty()) return Usage();

  if (!platform::ChangeDirectory(gameDir)) {
    std::fprintf(stderr, "pathfind: cannot enter %s\n", gameDir.c_str());
    return 1;
  }
  // Names on the command line are UTF-8; the program's own are CP949.
  const int codePage = platform::GetActiveCodePage();
  const std::string gridName = platform::Utf8ToCodePage(GridName(map), codePage);

  platform::RecordingMessageBoxSink boxes;
  CFileMgr files;
  if (platform::FileExists("data.ozm")) files.AddPak("data.ozm");
  CResMgr mgr(files);
  mgr.LoadNameTable();
  auto* attr = mgr.GetAs<C3dAttr>(gridName.c_str());
  if (!attr) {
    for (const auto& box : boxes.Boxes())
      std::fprintf(stderr, "%s\n", platform::CodePageToUtf8(box.text, codePage).c_str());
    std::fprintf(stderr, "pathfind: cannot load %s\n", platform::CodePageToUtf8(gridName, codePage).c_str());
    return 1;
  }

  CPathFinder finder;
  finder.SetGrowable(growable);
  finder.SetAttr(attr);
  CPathInfo path;
  const bool found =
      finder.FindPath(1, cells[0], cells[1], 8, 8, cells[2], cells[3], 150, path, uint8_t(mode));
  if (!found) {
    std::puts("no path");
  } else {
    for (const PathStep& step : path.Steps()) std::printf("%d %d\n", step.x, step.y);
  }
  mgr.UnloadAll();
  return found ? 0 : 1;
}
