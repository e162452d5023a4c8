#pragma once
// The session group of the map-server handlers: map entry, server time and
// server changes, restart and quit answers, the camera-information switch,
// disconnect reasons, map properties, the windows the server opens, map moves
// (airship moves among them), the replay's client events, the forced
// disconnect and the hourly play-time notice.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class GamePort;
class MapServerLink;
class SessionPort;
class StatusPort;
class TextsPort;
class WindowsPort;

struct SessionState {
  // The camera-information switch (0x0A78 action 1 flips it).
  bool cameraInfo = false;
  // The whole hours since the login the play-time notice last showed.
  uint32_t shownHours = 0;
};

struct SessionContext {
  MapServerLink& link;
  HandlerLog& log;
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  GamePort& game;
  ActorsPort& actors;
  StatusPort& status;
  SessionState state;
};

void RegisterSession(MapGroupKit& kit);
// The hourly play-time notice: once for each whole hour since the login.
void ShowPlayTime(SessionContext& c, uint32_t now);
// A window the server opens by kind (0 the attendance check, 1 ... 3 others).
void OnOpenUIWindow(SessionContext& c, int kind);
void OpenUiWindowByKind(WindowsPort& windows, MapServerLink& link, uint32_t accountId, int kind);
