#pragma once
// The sample world: a small game folder made by the project itself (none of
// the game's own data), with which a person can start the client against the
// scripted local server (tools/loginserver) and walk, chat, talk to an NPC and
// meet another player and a monster. Everything in it is drawn by code here: a
// textured map with a few models, the cursor and ground shadow, walking
// figures in every direction, the start-up files (the embedded fonts' names,
// for which the system's fonts stand in, and an item table) and the saved
// options of an 800 x 600 window.
#include <string>

namespace sampleworld {

// Writes the sample world into folder (made when missing; files already there
// are written over). False, with a reason in error, when a file cannot be
// written.
bool WriteSampleWorld(const std::string& folder, std::string* error = nullptr);

// The map the sample's character stands on ("sample.gat"), its size in cells
// and the cell it starts on.
constexpr const char* kSampleMap = "sample.gat";
constexpr int kSampleCells = 48;
constexpr int kStartX = 24, kStartY = 24;
// The same map under another name that "etcinfo.txt" gives snow
// ("sample_snow.gat"; the local server's "!weather" goes there).
constexpr const char* kSnowMapStem = "sample_snow";

}  // namespace sampleworld
