#pragma once
// Replays in the running client: the one replay object and its file list,
// the ports of the replay windows and of the windows' playback checks, the
// map-server link that records what arrives while recording and hands out the
// file's packets while playing, and what the login and game modes do to start
// and stop recordings and playbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mode/game/GameModePorts.h"
#include "mode/login/LoginPorts.h"
#include "network/PacketLengthTable.h"
#include "replay/NaviReplayBlock.h"
#include "replay/ReplayFileList.h"
#include "replay/ReplayMgr.h"
#include "shell/Ports.h"
#include "state/StateNotify.h"
#include "ui/core/WindowContext.h"
#include "ui/info/InfoWindowPorts.h"

class CClientState;
class CGameMode;
class UIWindowMgr;

// What a recording's start and a playback's load read and restore: the client
// state, the running game mode and the window manager (each null while there
// is none).
struct ReplaySources {
  std::function<CClientState*()> state;
  std::function<CGameMode*()> game;
  std::function<UIWindowMgr*()> windows;
  // The client's server type (the client-info file's).
  std::function<int()> serverType;
};

class ClientReplay {
 public:
  ClientReplay();
  void SetSources(ReplaySources sources) { sources_ = std::move(sources); }

  replay::ReplayMgr& Mgr() { return mgr_; }
  replay::ReplayFileList& Files() { return files_; }
  // The navigation manager's side (none: the navigation chunk is neither
  // written nor read).
  void SetNavigation(std::unique_ptr<replay::NavigationReplayState> navigation) {
    navigation_ = std::move(navigation);
  }
  int ServerType() const { return sources_.serverType ? sources_.serverType() : 0; }

  // --- the game mode's messages ---
  // Opens the next file and, when it opened, takes the recording's info:
  // 1, 0 (not opened) or -2 (the given name exists).
  int StartRecording();
  // The chunks of the navigation, the client state, the game mode and the
  // window manager, the info and the packets' start (state 2 is set).
  void WriteRecordingChunks();
  // Ends a recording: the packed total time.
  uint32_t StopRecording();
  float ChangeSpeed(int step);
  // The current directory and the path of the recording (the stop's chat line).
  std::string RecordedPathText() const;

  // --- the login mode ---
  std::vector<std::string> ScanFiles();
  bool OpenSelected();
  ReplayStartHeader RecordedHeader() const;
  // State 6, the item lists, equipment and party lists emptied, and chunk 3.
  void RestoreLoadedState();
  // The client-state chunks the game mode's init gives back, in their order
  // (6, 4, 8, 9, 7, 10, 12, 13); the game mode's player takes the mount value.
  void ApplyStateChunks(CGameMode* game);
  // The chunks the game mode's init applies in playback: on the first frame
  // of a game mode with its world after a load (false while there is none).
  bool ApplyGameChunks();
  bool GameChunksPending() const { return gameChunksPending_; }

  // A received packet while this poll records (and the kept map-property
  // packets): whether it went into the recording.
  bool OnReceived(std::span<const uint8_t> packet);

  // --- the map change ---
  // The map-change packets: a recording pauses (state 2 to 3; its control
  // window keeps its place in the replay object and closes), a playback
  // moves from 7 to 8.
  void HandOver();
  // Each poll: once the game mode runs its new map with its world, the
  // recording goes on (3 to 2, its control window again where it was) or the
  // playback (8 to 7, the playback control window open).
  void FollowMapEntry();
  // Each poll, by the state read once before its packets: a playback's
  // control window shows the play time anew; a recording writes its periodic
  // checkpoint, then its control window counts the frame (blinking mark and
  // recording time).
  void TickControls();
  // The playback control turns to its paused look (the recording has ended).
  void ShowPlaybackPaused();

 private:
  PacketLengthTable lengths_ = PacketLengthTable::BuiltIn();
  replay::ReplayMgr mgr_{lengths_};
  replay::ReplayFileList files_;
  std::unique_ptr<replay::NavigationReplayState> navigation_;
  ReplaySources sources_;
  bool gameChunksPending_ = false;
  bool handOver_ = false;
};

// The client state's view of the replay: the playback flag, and option byte
// 2, without which storage items of played packets are not listed.
class ClientStateReplay : public state::StateReplay {
 public:
  explicit ClientStateReplay(ClientReplay& replay) : replay_(replay) {}
  bool IsPlayingBack() override { return replay_.Mgr().PlaybackFlag(); }
  bool StorageFlag() override { return replay_.Mgr().Option(2) == 1; }

 private:
  ClientReplay& replay_;
};

// The shell's hold on the replay object: the start-up sets its state to 1
// (neither recording nor playing).
class ReplayStateControl : public ReplayControl {
 public:
  explicit ReplayStateControl(ClientReplay& replay) : replay_(replay) {}
  void SetReplayState(int state) override { replay_.Mgr().SetState(state); }

 private:
  ClientReplay& replay_;
};

// The playback checks of the windows.
class ReplayWindowStatus : public ui::ReplayStatus {
 public:
  explicit ReplayWindowStatus(ClientReplay& replay) : replay_(replay) {}
  bool IsPlayingBack() override { return replay_.Mgr().PlaybackFlag(); }
  bool IsRecording() override { return replay_.Mgr().State() == replay::kRecording; }
  bool IsIdle() override { return replay_.Mgr().State() == replay::kIdle; }
  uint32_t PlaybackClockMs() override { return uint32_t(replay_.Mgr().ClockMs()); }
  uint8_t Option(int n) override { return replay_.Mgr().Option(n); }
  bool IsControlBlocked(int controlId) override { return replay_.Mgr().IsMenuActionBlocked(controlId); }
  void RecordEvent(const std::vector<uint8_t>& event, bool stamped) override;

 private:
  ClientReplay& replay_;
};

// The replay windows' port: the file list, the playback's clock and speed,
// the recording's options, and where the player stands in the running game.
class ReplayWindowData : public ui::ReplayControl {
 public:
  ReplayWindowData(ClientReplay& replay, std::function<CGameMode*()> game)
      : replay_(replay), game_(std::move(game)) {}
  bool Select(int row) override { return replay_.Files().Select(row); }
  int OpenSelected(ui::ReplayHeader* header) override;
  void CloseFile() override { replay_.Mgr().CloseFile(); }
  int ClientServerType() override;
  uint32_t PlayTimeMs() override { return uint32_t(replay_.Mgr().ClockMs()); }
  uint32_t TotalTime() override { return replay_.Mgr().PackedTotalTime(); }
  uint32_t TotalTimeMs() override { return replay_.Mgr().TotalTimeMs(); }
  int SpeedIndex() override { return replay_.Mgr().SpeedIndex(); }
  void SetSpeed(float speed) override { replay_.Mgr().SetSpeed(speed); }
  std::string LocationText() override;
  int State() override { return replay_.Mgr().State(); }
  uint32_t RecordStartMs() override { return replay_.Mgr().StartTime(); }
  void GetOptionBytes(uint8_t out[10]) override;
  void SetOptionBytes(const uint8_t bytes[10]) override;
  bool UserNameFlag() override { return replay_.Files().useGivenName; }
  void SetUserNameFlag(bool on) override { replay_.Files().useGivenName = on; }
  bool RepeatFlag() override { return replay_.Files().refuseExistingName; }
  void SetRepeatFlag(bool on) override { replay_.Files().refuseExistingName = on; }
  void SetFileName(const std::string& name) override { replay_.Files().SetGivenName(name); }
  void StoreWindowPosition(int x, int y) override;

 private:
  ClientReplay& replay_;
  std::function<CGameMode*()> game_;
};

// The login mode's replay road.
class ClientLoginReplay : public LoginReplay {
 public:
  explicit ClientLoginReplay(ClientReplay& replay) : replay_(replay) {}
  void SetReplayState(int state) override { replay_.Mgr().SetState(state); }
  std::vector<std::string> ScanFiles() override { return replay_.ScanFiles(); }
  bool OpenSelected() override { return replay_.OpenSelected(); }
  ReplayStartHeader RecordedHeader() override { return replay_.RecordedHeader(); }
  void RestoreRecordedState() override { replay_.RestoreLoadedState(); }

 private:
  ClientReplay& replay_;
};

// The map-server link as the game mode sees it: while a replay plays, the
// file's packets arrive in their time and nothing goes out; while recording,
// every packet that arrives is also written into the file.
class ReplayLink : public MapServerLink {
 public:
  ReplayLink(MapServerLink& link, ClientReplay& replay)
      : link_(link), replay_(replay), tap_{replay.Mgr().PassingIds(), false, &ReplayLink::Pass, this} {}
  // The tap names the link itself.
  ReplayLink(const ReplayLink&) = delete;
  ReplayLink& operator=(const ReplayLink&) = delete;
  bool Send(const uint8_t* packet, size_t length) override;
  bool Poll() override;
  bool ReceivePacket(std::vector<uint8_t>& packet) override;
  // While playing, the file's packets due now; else the server link's batch,
  // each packet kept and recorded (and told to the watch) on its way.
  size_t DispatchPackets(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) override;
  bool IsOpen() const override { return link_.IsOpen(); }
  void Disconnect() override { link_.Disconnect(); }
  bool Connect(const ServerAddress& address) override;
  void ResetPacketKeys() override { link_.ResetPacketKeys(); }
  void SetHoldSend(bool hold) override { link_.SetHoldSend(hold); }
  void ClearHeldSends() override { link_.ClearHeldSends(); }
  void SetSendNotBefore(uint32_t timeMs) override { link_.SetSendNotBefore(timeMs); }
  const PacketLengthTable& Lengths() const override { return link_.Lengths(); }
  uint32_t LastSendTime() const override { return link_.LastSendTime(); }
  uint32_t LastReceiveTime() const override { return link_.LastReceiveTime(); }
  void ResetQueues() override { link_.ResetQueues(); }
  bool TakeBytes(size_t n) override { return link_.TakeBytes(n); }

  // Told of every packet handed to the game mode: its id and whether it came
  // from the file being played (else from the server; recorded says whether
  // it went into the recording).
  struct Handed {
    uint16_t id = 0;
    bool played = false;
    bool recorded = false;
  };
  void SetWatch(std::function<void(const Handed&)> watch) {
    watch_ = std::move(watch);
    tap_.every = static_cast<bool>(watch_);
  }
  ClientReplay& Replay() { return replay_; }

 private:
  bool Playing() { return replay_.Mgr().PlaybackFlag(); }
  // The tap of the server's packets: keeps, records and tells the watch.
  static void Pass(void* self, std::span<const uint8_t> packet);
  MapServerLink& link_;
  ClientReplay& replay_;
  // The tap of the server's packets on their way to the handlers, in place:
  // each the replay must see (every one while recording, the kept ones else:
  // the replay's own id table, which follows its state) and all of them for
  // a watch.
  PacketTap tap_;
  std::function<void(const Handed&)> watch_;
 public:
  size_t DispatchTapped(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer, const PacketTap& tap) override {
    return DispatchEach(handlers, buffer, tap);
  }
};
