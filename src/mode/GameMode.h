#pragma once
// The game mode: the mode that runs while the player is on a map. It owns the
// world and the view of the map, runs the frame (window messages, map-server
// packets, schedules, fixed 16 ms logic steps, drawing, queued status raises),
// keeps the map-server connection alive, moves to another map server when the
// server says so, and takes the numbered messages that windows, actors and
// packet handlers send it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mode/GameModePorts.h"
#include "shell/Mode.h"
#include "shell/TimeScheduler.h"
#include "world/World.h"

class CMousePointer;
class CTimeScheduler;
class CView;
class WorldRenderer;

// What a game mode is made with besides the shell's mode context.
struct GameModeContext {
  WorldContext world;
  MapServerLink& link;
  GameSession& session;
  GameWindows& windows;
  MapPacketHandlers& packets;
  // The time scheduler of the run (null: no keep-alive).
  CTimeScheduler* scheduler = nullptr;
};

// The remembered camera of the run: the latitude and distance of indoor maps
// and of the others, and the outdoor maximum distance ("/zoom" widens it).
struct CameraMemory {
  float latitude = -45.0f;
  float distance = 300.0f;
  float indoorLatitude = -45.0f, indoorDistance = 300.0f;
  float outdoorLatitude = -45.0f, outdoorDistance = 300.0f;
  float minDistance = 230.0f;
  float indoorMaxDistance = 300.0f;
  float outdoorMaxDistance = 400.0f;
};

// The argument record of a map-server change.
struct MapServerChange {
  std::string mapName;
  int32_t value1 = 0;
  int32_t value2 = 0;
  uint32_t address = 0;  // IPv4, network order
  int32_t port = 0;
  std::string host;
};

class CGameMode : public CMode {
 public:
  // Logic steps run at most this many in one frame: after a long stall the
  // rest is dropped instead of being caught up (the world would otherwise
  // freeze for as long again).
  static constexpr uint32_t kMaxLogicStepsPerFrame = 60;
  static constexpr uint32_t kTimeSyncInterval = 12000;
  static constexpr uint32_t kKeepAliveAfterMs = 10000;
  static constexpr uint32_t kSilenceLimitMs = 60000;

  CGameMode(ModeContext& context, const GameModeContext& game, CameraMemory& camera);
  ~CGameMode() override;

  int OnRun() override;
  void OnInit(const char* mapName) override;
  void OnExit() override;
  void OnUpdate() override;
  intptr_t SendMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override;
  void OnChangeSubMode(int) override {}

  // One frame's logic part: the due steps (capped), each the world, the water
  // and the camera; none due still steps the world and the camera once.
  // Returns the number of steps run.
  uint32_t RunLogicSteps(uint32_t due);
  void PollNetwork();
  void SendTimeSync(bool force);
  void SendStatusRaises();
  void SetupCamera();
  void ConnectMapServer(const MapServerChange& change);
  std::string GetMapName() const { return mapName; }
  // Queues one raise of a status (0..5 -> status ids 13, 14, 18, 16, 15, 17).
  void QueueStatusRaise(int index);
  // Whether the frame draws (false while inactive in full screen).
  void SetActive(bool active) { active_ = active; }
  int32_t KeepAliveScheduleId() const { return keepAliveId_; }
  uint32_t PreviousLogicFrames() const { return previousLogicFrames_; }

  CWorld* World() const { return world_.get(); }
  CView* View() const { return view_.get(); }

  std::string mapName;
  std::string minimapBitmapName;
  CMousePointer* mousePointer = nullptr;
  int32_t leavingMap = 0;
  uint32_t leavingMapTime = 0;
  int32_t requestsBlocked = 0;
  int32_t outdoorCamera = 1;
  int32_t hasCameraRow = 0;
  int16_t cameraRow[9] = {};
  int32_t timeSyncPending = 0;
  uint32_t lastTimeSyncTime = 0;
  float indoorRotation = 0.0f;
  uint8_t statusRaiseQueue[6] = {};
  int32_t connectResult = 0;
  // What the map-server handlers set: the dead flag, the server-time answers
  // since the mode started, the last whisper the player sent.
  int32_t dead = 0;
  int32_t serverTimeAnswers = 0;
  int32_t serverTimeAnswered = 0;
  std::string lastWhisperName;
  std::string lastWhisperText;
  // Indoor maps and per-map camera rows come from the client state's tables;
  // until they are wired, every map is outdoor without a row.
  bool indoorMap = false;

 private:
  GameModeContext game_;
  CameraMemory& camera_;
  std::unique_ptr<CWorld> world_;
  std::unique_ptr<CView> view_;
  uint32_t previousLogicFrames_ = 0;
  int32_t keepAliveId_ = 0;
  bool active_ = true;
  bool dispatching_ = false;
  std::vector<uint8_t> packet_;
};

// The keep-alive of the map-server connection: ticks about every 6 seconds,
// sends 0x0B1C after 10 s without a send, drops the connection (and opens the
// disconnected notice, window 332) after 60 s without a receive.
class CPingLiveSchedule : public CSchedule {
 public:
  CPingLiveSchedule(int32_t lastRun, int32_t id, MapServerLink& link, GameWindows& windows);
  void Tick(int32_t now) override;

 private:
  MapServerLink& link_;
  GameWindows& windows_;
};

// The login packet of a map server (0x0436, 23 bytes) and the client tick (0x0360).
std::vector<uint8_t> MakeMapLoginPacket(uint32_t accountId, uint32_t charId, uint32_t loginKey, uint32_t tick,
                                        uint8_t sex);
std::vector<uint8_t> MakeTimeSyncPacket(uint32_t tick);
std::vector<uint8_t> MakeStatusRaisePacket(uint16_t statusId, uint8_t amount);
