// sampleworld FOLDER: writes the sample world (a small game folder made by the
// project, not the game's data) into FOLDER. scripts/run.sh without a game
// folder makes it once and runs the client in it against the local server.
#include <cstdio>
#include <cstring>
#include <string>

#include "BuildVersion.h"
#include "SampleWorld.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(
        "usage: sampleworld FOLDER\n"
        "Writes the sample world into FOLDER: a map, its art, characters, an NPC and a\n"
        "monster drawn by the project itself (none of the game's data). Run the client\n"
        "there against tools/loginserver/loginserver.py with tools/sampleworld/server.json.\n");
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("sampleworld %s\n", TIRNAVEL_VERSION);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: sampleworld FOLDER (see sampleworld --help)\n");
    return 2;
  }
  std::string error;
  if (!sampleworld::WriteSampleWorld(argv[1], &error)) {
    std::fprintf(stderr, "sampleworld: %s\n", error.c_str());
    return 1;
  }
  std::printf("sampleworld: the sample world is in %s\n", argv[1]);
  return 0;
}
