// mapscript [--pieces N] SCRIPT
// Plays a script of map-server packets (hexadecimal, with facts about the
// client) through the client's own map-server dispatcher and handlers, with
// recording stand-ins for the rest of the client, and prints the journal of
// what the client did: packets sent, chat lines, windows, balloons, mode
// changes, game-mode messages and log lines. "-" reads the script from
// standard input.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "BuildVersion.h"
#include "journal/MapJournal.h"
#include "journal/MapScript.h"
#include "mode/router/MapDispatcher.h"

namespace {

constexpr const char* kUsage = "usage: mapscript [--pieces N] SCRIPT\n";

constexpr const char* kHelp =
    "Plays a script of map-server packets through the client's map-server\n"
    "dispatcher and prints the journal of what the client did, one line per\n"
    "action. SCRIPT is a file, or - for standard input.\n"
    "\n"
    "Script lines ('#' starts a comment, texts may be quoted):\n"
    "  recv HEX...            bytes received from the server\n"
    "  poll                   dispatch every whole packet received so far\n"
    "  set account N | char NAME | map NAME | language N | service N | job N\n"
    "  set chatlog on | hidden 0|1 | suppressed | autoreply TEXT | silent N\n"
    "  set whisper TARGET TEXT | state3 | pet | shop-owner N | target N\n"
    "  set status KIND VALUE | threshold PERCENT | replay\n"
    "  friend NAME | guild NAME | lookalike-friend NAME | lookalike-guild NAME\n"
    "  blocked NAME | whisper-window NAME | admin N | highlight N\n"
    "  window ID | actor ID [JOB] [OPTION] | item ID | unit ID | party ID NAME | msg N TEXT\n"
    "Message N of the message table reads \"#N\" unless the script gives it.\n"
    "\n"
    "  --pieces N  deliver the received bytes N at a time, dispatching after\n"
    "              each piece (the journal does not change)\n"
    "  --help      this text\n"
    "\n"
    "Exit status: 0 journal printed, 1 the script cannot be read, 2 wrong\n"
    "arguments.\n";

// The journal as the tool plays it: the dispatcher takes the packets one at
// a time from the journal's receive queue; no unframed bytes are taken.
class ToolJournal : public MapJournal {
 public:
  using MapJournal::MapJournal;
  size_t DispatchPackets(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) override {
    return DispatchEach(handlers, buffer, PacketTap{});
  }
  size_t DispatchTapped(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer, const PacketTap& tap) override {
    return DispatchEach(handlers, buffer, tap);
  }
  bool TakeBytes(size_t) override { return false; }
};

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long pieces = 0;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("mapscript (tirnavel) %s\n", TIRNAVEL_VERSION);
      return 0;
    } else if (arg == "--pieces") {
      if (i + 1 >= argc) return Usage();
      char* end = nullptr;
      pieces = std::strtol(argv[++i], &end, 10);
      if (*end || pieces < 1 || pieces > 65536) return Usage();
    } else if (arg != "-" && arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else if (!path) {
      path = argv[i];
    } else {
      return Usage();
    }
  }
  if (!path) return Usage();
  std::stringstream text;
  if (std::string(path) == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "mapscript: cannot read %s\n", path);
      return 1;
    }
    text << file.rdbuf();
  }
  const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  ToolJournal journal{lengths};
  MapScript script;
  std::string error;
  if (!LoadMapScript(text.str(), journal, script, error)) {
    std::fprintf(stderr, "mapscript: %s: %s\n", path, error.c_str());
    return 1;
  }
  MapPacketDispatcher dispatcher(journal.Context());
  if (pieces)
    PlayMapScriptInPieces(script, journal, dispatcher, static_cast<size_t>(pieces));
  else
    PlayMapScript(script, journal, dispatcher);
  std::fputs(journal.Text().c_str(), stdout);
  return 0;
}
