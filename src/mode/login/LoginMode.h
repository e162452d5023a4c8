#pragma once
// The login mode (mode type 0): a state machine from the account login through
// server and character selection to the hand-over to the map server, after
// which it asks the mode runner for the game mode. Each state (0-38) is
// entered by OnChangeSubMode; windows ask for the next state through mode
// messages (SendMsg) and the servers' packets move it on through the handler
// groups of its packet router (handlers/), which PollNetwork feeds.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mode/login/LoginPorts.h"
#include "mode/login/LoginValues.h"
#include "mode/login/handlers/LoginHandlerPorts.h"
#include "mode/login/handlers/LoginRouter.h"
#include "network/Connection.h"
#include "platform/Wiring.h"
#include "shell/Mode.h"
#include "state/FixedText.h"

class CClientState;
class CReassemblyPacketMgr;

// What the login mode receives from whoever makes it.
struct LoginModeContext {
  ModeContext& mode;
  CTovConnection& connection;
  CReassemblyPacketMgr* keys;  // null: ids leave unkeyed
  LoginWindows& windows;
  LoginConfig& config;
  LoginReplay& replay;
  CClientState& state;
  LoginServices* services = nullptr;  // the client's (a login mode made without them stops)
};

class CLoginMode : public CMode, private LoginSteps {
 public:
  CLoginMode(LoginModeContext context, LoginRunState& run);
  ~CLoginMode() override;

  int OnRun() override;
  void OnInit(const char* name) override;
  void OnExit() override;
  void OnUpdate() override;
  intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  using CMode::SendMsg;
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
  // when the id has no handler or the packet's header is broken.
  bool HandlePacket(std::span<const uint8_t> packet);
  // The packet router the handler groups are registered on, and the faults
  // its check against the packet-length table found when it was built.
  const PacketRouter& Routes() const { return router_.Routes(); }
  const std::vector<std::string>& RouterFaults() const { return router_.Faults(); }

  // ---- read by tests and windows ----
  int ServerCount() const { return servers_.count; }
  const ServerRecord& Server(int i) const { return servers_.records[static_cast<size_t>(i)]; }
  int CharCount() const { return chars_.count; }
  const CharRecord& Character(int i) const { return chars_.records[static_cast<size_t>(i)]; }
  uint32_t StateEntryTime() const { return stateTime_; }
  bool PasswordWiped() const { return password_.IsWiped(); }
  const std::vector<char>& SlotMenu() const { return slotMenu_; }
  using SlotCounts = CharacterSlotCounts;
  const SlotCounts& Slots() const { return chars_.slots; }

 private:
  // ---- packets out ----
  bool SendPacket(std::vector<uint8_t> packet);
  void SendLoginRequest();
  void SendDigestAnswer(std::span<const uint8_t> key) override;
  void SendCodedLogin();
  void Disconnect();
  bool Connect(const ServerAddress& address);
  void ResetKeys(int reset);
  void ShowWaiting(int message) override;
  int Box(const std::string& text, int style = 0);
  std::string Msg(int n);
  void Quit() override;
  void ConnectFailure(bool clearExpect);
  void Wallpaper();
  void SetWallpaperName(const std::string& name);
  void MakeListWindow(int message, const char* rowKey);
  void ShowAccountList(bool sub);
  void ClearCharacterValues(bool lists);
  void ClearCarriedItems();
  void StartReplay();
  void SyncDisplayOption() override;
  void ShowSystemErrorBox(const std::string& text) override;
  LoginServices& Services() { return platform::Wired(ctx_.services, "the login mode's services"); }

  // ---- the steps the packet handlers take ----
  void RequestState(int state) override { RequestSubMode(state); }
  void ModeMessage(LoginModeMsg message) override { SendMsg(static_cast<int>(message), 0, 0, 0, 0); }
  void SetStateTime(uint32_t time) override { stateTime_ = time; }
  void EnterMap(const std::string& map) override;

  // ---- messages ----
  void ChooseServer(int index);
  void SelectCharacter();
  void ChooseAccountEntry(int index);
  std::string PlayTimeText();

  LoginModeContext ctx_;
  LoginRunState& run_;
  LoginSettings settings_;
  std::array<int32_t, 8> makeInputs_{5, 5, 5, 5, 5, 5, 0, 1};
  std::string newCharName_;
  std::string confirmation_;
  state::SecretText<64> password_;
  std::string account_;
  std::string otpCode_;
  std::string accountClass_ = "G000";
  int selectedServer_ = -1;
  uint32_t stateTime_ = 0;
  ServerList servers_;
  CharacterList chars_;
  ZoneList zones_;
  OtpProgress otp_;
  RefusalCounts refusals_;
  std::string wallpaper_;
  uint32_t keepAliveDeadline_ = 0;
  bool hasWaitWindow_ = false;
  std::vector<char> slotMenu_;
  std::vector<AccountListEntry> accounts_;
  std::vector<AccountListEntry> subAccounts_;
  int chosenConnection_ = -1;
  int chosenSubConnection_ = -1;
  int connectResult_ = 1;
  uint64_t frames_ = 0;
  bool pictureShown_ = false;  // a frame with the login screen's pictures was shown
  std::vector<uint8_t> packetBuffer_ = std::vector<uint8_t>(kPacketBufferSize);
  // How much of it the packets of the last poll filled.
  size_t packetBufferUsed_ = 0;
  // Built last: its handler groups hold references to the values above.
  LoginRouter router_;
};
