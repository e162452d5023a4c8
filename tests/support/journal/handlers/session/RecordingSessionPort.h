/*
 * Answers questions about account, character, map and service from the facts, and writes the
 * session's changes as lines. Map name, map property and map key have both a setter and a
 * question, and their setters call Effect as well as RecordLine. Ping samples and the camera
 * switch are passed to Unrecorded by name only. No value is held in this class, so a setter
 * without Effect does nothing beyond its line.
 */
#pragma once
// SessionPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/session/SessionPort.h"

class RecordingSessionPort : public SessionPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  uint32_t AccountId() override { return Ask<uint32_t>("account id"); }
  uint32_t LoginTime() override { return Ask<uint32_t>("login time"); }
  bool ReplayPlaying() override { return Ask<bool>("replay playing"); }
  std::string CharName() override { return Ask<std::string>("character name"); }
  std::string MapName() override { return Ask<std::string>("map name"); }
  void SetMapName(std::string_view name) override {
    // Effect gets the bare name, and the line gets the quoted one. Keep both calls: MapName asks
    // about the same value that is set here.
    Effect("set map name", name);
    RecordLine("set map name", "map name " + journal::Quoted(name));
  }
  void SetArrivalCell(int x, int y) override {
    RecordLine("arrival cell", "arrival cell " + std::to_string(x) + "," + std::to_string(y));
  }
  // Without an answer no map is loaded: every cell is taken.
  std::pair<int, int> MapCells() override { return Ask<std::pair<int, int>>("map cells"); }
  // The arrival cell has a key and wording of its own; only the start cell carries a direction.
  void SetStartPos(int x, int y, int direction) override {
    RecordLine("start cell",
               "start cell " + std::to_string(x) + "," + std::to_string(y) + " direction " + std::to_string(direction));
  }
  // Takes a tick just as SyncServerTime does. The two are told apart by key and by wording, "base
  // from tick" against "synced to tick".
  void SetServerTimeBase(uint32_t tick) override {
    RecordLine("server time base", "server time base from tick " + std::to_string(tick));
  }
  void SyncServerTime(uint32_t tick) override {
    RecordLine("sync server time", "server time synced to tick " + std::to_string(tick));
  }
  void AddPingSample(int32_t ms) override {
    (void)ms;
    // The sample's value is dropped, so a ping of 10 ms and one of 500 ms leave the same trace.
    Unrecorded("ping sample");
  }
  void SetBalloonFont(int font) override { RecordLine("balloon font", "balloon font " + std::to_string(font)); }
  // The value keeps its full 64 bits in the text.
  void SetInstantVar(int number, int64_t value) override {
    RecordLine("instant variable", "instant variable " + std::to_string(number) + " = " + std::to_string(value));
  }
  void SetLoginStartState(int state) override {
    RecordLine("login start state", "login start state " + std::to_string(state));
  }
  void SetCameraInfo(bool on) override {
    (void)on;
    // Switching on and switching off are reported alike, because the flag is not passed on.
    Unrecorded("camera info");
  }
  int LanguageType() override { return Ask<int>("language type"); }
  int ServiceType() override { return Ask<int>("service type"); }
  int DisplayJob() override { return Ask<int>("own display job"); }
  // Effect is told of both directions, but only switching on writes a line. Map 3, property 4 and
  // true give "map 3 property 4 on"; with false the journal gets no line from here.
  void SetMapProperty(int mapKey, int property, bool on) override {
    Effect("set map property", mapKey, property, on);
    if (on)
      RecordLine("set map property", "map " + std::to_string(mapKey) + " property " + std::to_string(property) + " on");
  }
  // Asks with the same two numbers, in the same order, that SetMapProperty hands to Effect.
  bool MapProperty(int mapKey, int property) override { return Ask<bool>("map property", mapKey, property); }
  int MapKey() override { return Ask<int>("map key"); }
  void SetMapKey(int key) override {
    // Effect comes before the line, as in SetMapName and SetMapProperty.
    Effect("set map key", key);
    RecordLine("set map key", "map key " + std::to_string(key));
  }
  int MapFlag1Default() override { return Ask<int>("map flag 1 default"); }
  // Any flag number and value are written as given; no range is checked.
  void SetMapFlag(int which, int value) override {
    RecordLine("map flag", "map flag " + std::to_string(which) + " = " + std::to_string(value));
  }
  // The number names the property, not a value, and this call has no form for clearing the flag.
  void SetWorldFlag(int property) override {
    RecordLine("world flag", "world flag of property " + std::to_string(property) + " set");
  }
  void SetAirplaneLoading() override { RecordLine("airplane loading", "airplane loading picture set"); }
  void ResetStoreSearch() override { RecordLine("reset store search", "store search reset"); }
  void ReturnMailAttachments() override { RecordLine("return mail attachments", "mail attachments returned"); }
  void SetBattleFlag(int which) override {
    RecordLine("battle flag", "world battle flag " + std::to_string(which) + " set");
  }
  void SetBattleInput() override { RecordLine("battle input", "battle input flag set"); }
  void ShowOtherPlayers() override { RecordLine("show other players", "other players shown"); }
  void ClearMapProperties() override { RecordLine("clear map properties", "map properties cleared"); }
  void RestoreStatusEffects() override { RecordLine("restore status effects", "status effects restored"); }
};
