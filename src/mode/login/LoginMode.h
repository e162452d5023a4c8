#pragma once
// The login mode (mode type 0): a state machine from the account login through
// server and character selection to the hand-over to the map server, after
// which it asks the mode runner for the game mode. Each state (0-38) is
// entered by OnChangeSubMode; windows ask for the next state through mode
// messages (SendMsg) and the servers' packets move it on through the handlers
// of PollNetwork.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mode/login/LoginPorts.h"
#include "network/Connection.h"
#include "shell/Mode.h"
#include "state/FixedText.h"

class CClientState;
class CReassemblyPacketMgr;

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
}  // namespace charrec

// What the login mode receives from whoever makes it.
struct LoginModeContext {
  ModeContext& mode;
  CTovConnection& connection;
  CReassemblyPacketMgr* keys;  // null: ids leave unkeyed
  LoginWindows& windows;
  LoginConfig& config;
  LoginReplay& replay;
  CClientState& state;
  LoginServices* services = nullptr;  // null: the harmless defaults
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
  // The rename the rename window asked for: the character and its new name.
  uint32_t renameTargetId = 0;
  std::string renameName;
  CharRecord pending{};  // byte 138: the selected slot
};

class CLoginMode : public CMode {
 public:
  CLoginMode(LoginModeContext context, LoginRunState& run);
  ~CLoginMode() override;

  int OnRun() override;
  void OnInit(const char* name) override;
  void OnExit() override;
  void OnUpdate() override;
  intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void OnChangeSubMode(int state) override;

  void PollNetwork();
  void CheckTimeouts(int state);
  void SendKeepAlive();
  // Runs one pass of the run loop: a pending state (when no box is open), then one frame.
  void Step();
  // The highest slot byte of the character list; -1 when it is empty.
  int GetHighestSlot() const;
  bool ShowSlotMenu(char character, bool reuse);

  // Handles one whole received packet (its id selects the handler); false
  // when the id has no handler.
  bool HandlePacket(std::span<const uint8_t> packet);

  // ---- read by tests and windows ----
  int ServerCount() const { return serverCount_; }
  const ServerRecord& Server(int i) const { return servers_[static_cast<size_t>(i)]; }
  int CharCount() const { return charCount_; }
  const CharRecord& Character(int i) const { return chars_[static_cast<size_t>(i)]; }
  uint32_t StateEntryTime() const { return stateTime_; }
  bool ExpectAccountId() const { return run_.expectAccountId; }
  bool PasswordWiped() const { return password_.IsWiped(); }
  const std::vector<char>& SlotMenu() const { return slotMenu_; }
  const std::vector<std::pair<uint32_t, std::string>>& Zones() const { return zones_; }
  // The slot counts of the paged list's header: normal, premium, billing,
  // creatable and usable. A one-packet list carries none: 9 normal, creatable
  // and usable slots stand until a paged list says otherwise.
  struct SlotCounts {
    int normal = 9, premium = 0, billing = 0, creatable = 9, usable = 9;
  };
  const SlotCounts& Slots() const { return slots_; }

 private:
  // ---- packets out ----
  bool SendPacket(std::vector<uint8_t> packet);
  void SendLoginRequest();
  void SendDigestAnswer(std::span<const uint8_t> key);
  void SendCodedLogin();
  void Disconnect();
  bool Connect(const ServerAddress& address);
  void ResetKeys(int reset);
  void ShowWaiting(int message);
  int Box(const std::string& text, int style = 0);
  std::string Msg(int n);
  void Quit();
  void ConnectFailure(bool clearExpect);
  void Wallpaper();
  void SetWallpaperName(const std::string& name);
  void MakeListWindow(int message, const char* rowKey);
  void ShowAccountList(bool sub);
  void ClearCharacterValues(bool lists);
  void ClearCarriedItems();
  void StartReplay();
  void OpenPage(const std::string& address);
  void SyncDisplayOption();
  void WritePingLog();
  LoginServices& Services() { return ctx_.services ? *ctx_.services : noServices_; }

  // ---- packets in ----
  void OnLoginAnswer(std::span<const uint8_t> packet, size_t start, bool records);
  void OnRefusal(uint32_t code, const std::string& text);
  void OnClosedByServer(int code);
  void OnPlayTimeNotice(int32_t minutes, int32_t seconds);
  void OnOtpRefusal(int code, const std::string& text, bool withText);
  void OnOtpResult(uint32_t result, const std::string& text, std::span<const uint8_t> token, bool newer);
  void OnCharList(std::span<const uint8_t> packet);
  void OnCharPageStart(std::span<const uint8_t> packet);
  void OnCharPage(std::span<const uint8_t> packet);
  void OnCharRefusal(int code);
  void OnSecondPassword(std::span<const uint8_t> packet, bool newer);
  void OnSecondPasswordResult(uint16_t id, int result);
  void OnZoneList(std::span<const uint8_t> packet);
  void OnHandOver(std::span<const uint8_t> packet, bool withHost);
  void OnMapAccepted(std::span<const uint8_t> packet, bool newer);
  void OnRenameResult(int result, bool newer);
  void StorePlayTime(std::span<const uint8_t> record);
  void FixMapName(CharRecord& record);
  CharRecord* FindSlot(int slot);

  // ---- messages ----
  void ChooseServer(int index);
  void SelectCharacter();
  void ChooseAccountEntry(int index);
  std::string PlayTimeText();

  LoginModeContext ctx_;
  LoginServices noServices_;
  LoginRunState& run_;
  LoginSettings settings_;
  std::array<int32_t, 8> makeInputs_{5, 5, 5, 5, 5, 5, 0, 1};
  std::string newCharName_;
  std::string confirmation_;
  state::SecretText<64> password_;
  std::string account_;
  std::string otpCode_;
  std::string accountClass_ = "G000";
  int serverCount_ = 0;
  int selectedServer_ = -1;
  int charCount_ = 0;
  int pagedReceived_ = 0;
  int pagedCompanion_ = 0;
  bool waitFlag_ = false;
  uint32_t stateTime_ = 0;
  std::array<ServerRecord, kMaxServers> servers_{};
  std::array<CharRecord, kMaxCharacters> chars_{};
  std::string wallpaper_;
  std::array<uint8_t, 24> playTime_{};
  uint32_t keepAliveDeadline_ = 0;
  bool hasWaitWindow_ = false;
  int secondPasswordFailures_ = 0;
  std::vector<char> slotMenu_;
  uint32_t otpValue_ = 0;
  std::vector<AccountListEntry> accounts_;
  std::vector<AccountListEntry> subAccounts_;
  bool savedReplayFlag_ = false;
  int chosenConnection_ = -1;
  int chosenSubConnection_ = -1;
  std::vector<std::pair<uint32_t, std::string>> zones_;
  bool otpAnswerPending_ = false, otpWindowOpen_ = false, otpTimeoutShown_ = false;
  int32_t refusalSeconds_ = 0;
  int wrongPasswords_ = 0;
  int connectResult_ = 1;
  uint64_t frames_ = 0;
  SlotCounts slots_;
  std::vector<uint8_t> packetBuffer_ = std::vector<uint8_t>(kPacketBufferSize);
};

// The user-count band text of a count (messages 825-829).
int UserCountMessage(int count);

// The record "PingLog.txt" gets when the map server accepted: the server's
// name, the map server's address, the map and the time (ctime form).
std::string PingLogRecord(const std::string& server, const std::string& ip, const std::string& map, int64_t now);
