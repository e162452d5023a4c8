#pragma once
// The states of the replay object (replay::ReplayMgr::SetState stores them;
// 4 is stored as 1 and 5 as 6). The game mode, actors, effects and windows
// read the state through their ports, so it lives below all of them.
namespace replay {

enum State : int {
  kIdle = 1,  // neither recording nor playing
  kRecording = 2,
  kRecordingMapChange = 3,  // recording, between leaving one map and entering the next
  kPaused = 6,              // playback loaded or paused: the clock stands
  kPlaying = 7,             // the clock runs and records are read
  kPlayingMapChange = 8,    // playing, across a map change
};

// Whether a replay is being played back (the playback flag is on).
constexpr bool IsPlayback(int state) { return state == kPaused || state == kPlaying || state == kPlayingMapChange; }

}  // namespace replay
