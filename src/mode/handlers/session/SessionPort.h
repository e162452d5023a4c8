#pragma once
// The client state's session values the map-server handlers read and write:
// who the player is, the map and the start cell, the server time, the
// language and service, the map properties and flags.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class SessionPort {
 public:
  virtual ~SessionPort() = default;
  virtual uint32_t AccountId() = 0;
  // When the account server accepted the login (the timer's ms; 0: not known).
  virtual uint32_t LoginTime() = 0;
  // A replay is being played: its packets stand in for the server's.
  virtual bool ReplayPlaying() = 0;
  virtual std::string CharName() = 0;
  virtual std::string MapName() = 0;
  virtual void SetMapName(std::string_view name) = 0;
  virtual void SetArrivalCell(int x, int y) = 0;
  // The width and height in cells of the map loaded now (0, 0 without one).
  virtual std::pair<int, int> MapCells() = 0;
  virtual void SetStartPos(int x, int y, int direction) = 0;
  virtual void SetServerTimeBase(uint32_t tick) = 0;
  virtual void SyncServerTime(uint32_t tick) = 0;
  virtual void AddPingSample(int32_t ms) = 0;
  virtual void SetBalloonFont(int font) = 0;
  virtual void SetInstantVar(int number, int64_t value) = 0;
  virtual void SetLoginStartState(int state) = 0;
  // The camera-information switch as the game mode keeps it for the run.
  virtual void SetCameraInfo(bool on) = 0;
  virtual int LanguageType() = 0;
  virtual int ServiceType() = 0;
  // The player's own display job.
  virtual int DisplayJob() = 0;
  virtual void SetMapProperty(int mapKey, int property, bool on) = 0;
  virtual bool MapProperty(int mapKey, int property) = 0;
  virtual int MapKey() = 0;
  virtual void SetMapKey(int key) = 0;
  virtual int MapFlag1Default() = 0;
  virtual void SetMapFlag(int which, int value) = 0;
  // The world's flag of a map property.
  virtual void SetWorldFlag(int property) = 0;
  // The next map entry shows the airplane loading picture (an airship move
  // to another map); the entries after it show the usual pictures.
  virtual void SetAirplaneLoading() = 0;
  virtual void ResetStoreSearch() = 0;
  virtual void ReturnMailAttachments() = 0;

  // ---- the map-type notices ----
  // The world's battle flags: 0 the PvP flag, 1 the second battle flag.
  virtual void SetBattleFlag(int which) = 0;
  // The game mode's battle input flag (the input handling also sets it).
  virtual void SetBattleInput() = 0;
  // The client state's hide-other-players setting back to off.
  virtual void ShowOtherPlayers() = 0;
  // Empties the map-property table.
  virtual void ClearMapProperties() = 0;
  // The player's status effects come back (once per map: the player keeps
  // whether they did).
  virtual void RestoreStatusEffects() = 0;
};
