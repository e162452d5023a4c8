#pragma once
// The values of the login road that the login mode and its packet handlers
// share: the records of the server and character lists, the lists themselves,
// the zone list, the one-time-password progress, the refusal counts, and the
// state carried from one login mode to the next.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "network/Connection.h"
#include "state/FixedText.h"

constexpr size_t kServerRecordSize = 160;
constexpr size_t kMaxServers = 100;
constexpr size_t kCharRecordSize = 175;
constexpr size_t kMaxCharacters = 68;

using ServerRecord = std::array<uint8_t, kServerRecordSize>;
using CharRecord = std::array<uint8_t, kCharRecordSize>;

// Field offsets of the character record.
namespace charrec {
constexpr size_t kCharId = 0, kJob = 84, kHairStyle = 86, kHairColor = 104, kBodyColor = 106, kName = 108,
                 kSlot = 138, kMapName = 142, kDeleteTime = 158, kSex = 174;
uint32_t U32(const CharRecord& r, size_t at);
int16_t I16(const CharRecord& r, size_t at);
void PutU32(CharRecord& r, size_t at, uint32_t v);
void PutI16(CharRecord& r, size_t at, int16_t v);
// The bounded, terminated text of a fixed-width field.
std::string Text(const CharRecord& r, size_t at, size_t width);
// The record's map name through the resource-name table (at most 15 bytes and a 0).
void FixMapName(CharRecord& r);
}  // namespace charrec

// The servers of the last login answer that carried any.
struct ServerList {
  std::array<ServerRecord, kMaxServers> records{};
  int count = 0;
};

// The slot counts of the paged list's header: normal, premium, billing,
// creatable and usable. A one-packet list carries none: 9 normal, creatable
// and usable slots stand until a paged list says otherwise.
struct CharacterSlotCounts {
  int normal = 9, premium = 0, billing = 0, creatable = 9, usable = 9;
};

// The account's characters on the chosen character server.
struct CharacterList {
  std::array<CharRecord, kMaxCharacters> records{};
  int count = 0;
  // A paged list in progress: the records received so far and their companion count.
  int pagedReceived = 0;
  int pagedCompanion = 0;
  // Set by a deletion that the next complete paged list answers.
  bool waitFlag = false;
  CharacterSlotCounts slots;
  // The play-time record of the last list (its values at 1, 5 and 9 in host order).
  std::array<uint8_t, 24> playTime{};

  // The record of the slot among the first count records; null when none.
  CharRecord* FindSlot(int slot);
  // Keeps a list's 20-byte play-time record (shorter: nothing is kept).
  void StorePlayTime(std::span<const uint8_t> record);
};

// The zones of the zone list the player may enter: their index and map name.
using ZoneList = std::vector<std::pair<uint32_t, std::string>>;

// The one-time-password exchange: the value the server sent (returned with the
// code) and the flags its timeout and answers share.
struct OtpProgress {
  uint32_t value = 0;
  bool answerPending = false;
  bool windowOpen = false;
  bool timeoutShown = false;
};

// What the account server's refusals count: the seconds of the last timed
// refusal and the wrong passwords in a row.
struct RefusalCounts {
  int32_t seconds = 0;
  int wrongPasswords = 0;
};

// The state the program entry and the game mode leave for the next login mode
// (0 warning, 1 terms, 2 account list; 3, 5, 25, 26 from the game mode). The
// composition root owns one and hands it to every login mode it builds.
struct LoginRunState {
  int initialState = 3;
  bool loginModeRan = false;
  bool loginWindowShown = false;
  bool autoLogin = false;          // the launcher's auto-login flag
  bool openingVideo = false;       // the opening movie plays when the login mode starts
  bool startupFlag = false;        // adds 10 to the connection index of 0x01FA
  std::string launcherAccount;     // the launcher's account name (at most 24 bytes)
  state::SecretText<501> launcherToken;
  // The map-server hand-over: where the game mode continues.
  ServerAddress charServer, mapServer;
  std::string serverName;
  // Set at the hand-over to the game mode; the first map entry takes it.
  bool firstMapEntry = false;
  uint32_t loginId1 = 0, loginId2 = 0;
  // When the account server accepted the login (the timer's ms; 0: not yet).
  uint32_t loginTime = 0;
  // The character server sends the 4-byte account id first: set when the
  // character-server entry goes out, cleared when the bytes were taken (by
  // the login mode, or by the game mode when it polls first).
  bool expectAccountId = false;
  int secondPasswordState = 0;
  uint32_t secondPasswordValue = 0;
  // Whether the last PIN window the character list opened set up a new PIN;
  // it lasts through the accepted states, so a PIN window opened later from
  // the character selection starts at the new PIN's row.
  bool secondPasswordNewPin = false;
  // The rename the rename window asked for: the character and its new name.
  uint32_t renameTargetId = 0;
  std::string renameName;
  CharRecord pending{};  // byte 138: the selected slot
};
