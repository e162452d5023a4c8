#pragma once
// The client state's session values the map-server handlers read and write:
// who the player is, the map and the start cell, the server time, the
// language and service, the map properties and flags.
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

class SessionPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual uint32_t AccountId() { return Ask<uint32_t>("account id"); }
  // When the account server accepted the login (the timer's ms; 0: not known).
  virtual uint32_t LoginTime() { return Ask<uint32_t>("login time"); }
  virtual std::string CharName() { return Ask<std::string>("character name"); }
  virtual std::string MapName() { return Ask<std::string>("map name"); }
  virtual void SetMapName(std::string_view name) {
    Effect("set map name", name);
    RecordLine("set map name", "map name " + journal::Quoted(name));
  }
  virtual void SetArrivalCell(int x, int y) {
    RecordLine("arrival cell", "arrival cell " + std::to_string(x) + "," + std::to_string(y));
  }
  virtual void SetStartPos(int x, int y, int direction) {
    RecordLine("start cell", "start cell " + std::to_string(x) + "," + std::to_string(y) + " direction " +
                                 std::to_string(direction));
  }
  virtual void SetServerTimeBase(uint32_t tick) {
    RecordLine("server time base", "server time base from tick " + std::to_string(tick));
  }
  virtual void SyncServerTime(uint32_t tick) {
    RecordLine("sync server time", "server time synced to tick " + std::to_string(tick));
  }
  virtual void AddPingSample(int32_t ms) {
    (void)ms;
    Unrecorded("ping sample");
  }
  virtual void SetBalloonFont(int font) { RecordLine("balloon font", "balloon font " + std::to_string(font)); }
  virtual void SetInstantVar(int number, int64_t value) {
    RecordLine("instant variable", "instant variable " + std::to_string(number) + " = " + std::to_string(value));
  }
  virtual void SetLoginStartState(int state) {
    RecordLine("login start state", "login start state " + std::to_string(state));
  }
  // The camera-information switch as the game mode keeps it for the run.
  virtual void SetCameraInfo(bool on) {
    (void)on;
    Unrecorded("camera info");
  }
  virtual int LanguageType() { return Ask<int>("language type"); }
  virtual int ServiceType() { return Ask<int>("service type"); }
  // The player's own display job.
  virtual int DisplayJob() { return Ask<int>("own display job"); }
  virtual void SetMapProperty(int mapKey, int property, bool on) {
    Effect("set map property", mapKey, property, on);
    if (on)
      RecordLine("set map property",
                 "map " + std::to_string(mapKey) + " property " + std::to_string(property) + " on");
  }
  virtual bool MapProperty(int mapKey, int property) { return Ask<bool>("map property", mapKey, property); }
  virtual int MapKey() { return Ask<int>("map key"); }
  virtual void SetMapKey(int key) {
    Effect("set map key", key);
    RecordLine("set map key", "map key " + std::to_string(key));
  }
  virtual int MapFlag1Default() { return Ask<int>("map flag 1 default"); }
  virtual void SetMapFlag(int which, int value) {
    RecordLine("map flag", "map flag " + std::to_string(which) + " = " + std::to_string(value));
  }
  // The world's flag of a map property.
  virtual void SetWorldFlag(int property) {
    RecordLine("world flag", "world flag of property " + std::to_string(property) + " set");
  }
  // The next map entry shows the airplane loading picture (an airship move
  // to another map); the entries after it show the usual pictures.
  virtual void SetAirplaneLoading() { RecordLine("airplane loading", "airplane loading picture set"); }
  virtual void ResetStoreSearch() { RecordLine("reset store search", "store search reset"); }
  virtual void ReturnMailAttachments() { RecordLine("return mail attachments", "mail attachments returned"); }

  // ---- the map-type notices ----
  // The world's battle flags: 0 the PvP flag, 1 the second battle flag.
  virtual void SetBattleFlag(int which) { RecordLine("battle flag", "world battle flag " + std::to_string(which) + " set"); }
  // The game mode's battle input flag (the input handling also sets it).
  virtual void SetBattleInput() { RecordLine("battle input", "battle input flag set"); }
  // The client state's hide-other-players setting back to off.
  virtual void ShowOtherPlayers() { RecordLine("show other players", "other players shown"); }
  // Empties the map-property table.
  virtual void ClearMapProperties() { RecordLine("clear map properties", "map properties cleared"); }
  // The player's status effects come back (once per map: the player keeps
  // whether they did).
  virtual void RestoreStatusEffects() { RecordLine("restore status effects", "status effects restored"); }
};
