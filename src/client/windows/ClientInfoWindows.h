#pragma once
// What the bank, companion, monster and replay windows read of the running
// client. The client state keeps the account, the money and the pet's
// feeding values and the bank balance, and the companions' records the
// map-server handlers fill; the pet windows read the game folder's evolution
// tables (every answer is "none" without a table). The replay windows read the
// client's replay object.
#include <functional>
#include <string>
#include <vector>

#include "client/Later.h"
#include "client/pets/ClientPetWindows.h"
#include "client/replay/ClientReplay.h"
#include "client/windows/ClientWindowFamilies.h"
#include "ui/chat/ChatWindowPorts.h"
#include "ui/info/InfoWindowPorts.h"

class CClientState;
class CGameMode;
class UIWindowMgr;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;

class ClientBankAccount : public ui::BankAccount {
 public:
  // The window manager is made later (none until then).
  ClientBankAccount(CClientState& state, const Later<UIWindowMgr>& windows) : state_(state), windows_(windows) {}
  uint32_t AccountId() override;
  int32_t Money() override;
  int64_t BankBalance() override;
  // Window 290, 302, 347 or 348 (synthesis box, upgrade box, enchant, item reform) is open.
  bool ItemServiceWindowOpen() override;

 private:
  CClientState& state_;
  const Later<UIWindowMgr>& windows_;
};

class ClientCompanionData : public ui::CompanionData {
 public:
  // The window manager (made later: none until then) and the running game
  // mode (null when none), whose name cards name the actors.
  ClientCompanionData(CClientState& state, const Later<UIWindowMgr>& windows, std::function<CGameMode*()> game)
      : state_(state), windows_(windows), game_(std::move(game)) {}
  ui::PetView Pet() override;
  ui::CompanionView Homunculus() override;
  ui::CompanionView Mercenary() override;
  void SetPetName(const std::string& name) override;
  void SetHomunName(const std::string& name) override;
  void SendPetAutoFeeding(bool on) override;
  void SendHomunAutoFeeding(bool on) override;
  void ClearHomunculus() override;
  void ClearMercenary() override;
  std::string JobName(int32_t classId) override;
  // The pet script's picture of the class ("GetPetIllustName_V3"; its no-image
  // picture when the script has none).
  std::string PetPicture(int32_t classId, int32_t accessory) override;
  // The actor the player last used the monster report skill on (the skills
  // record keeps it when the skill goes out).
  int32_t ReportTarget() override;
  // The game mode's name card of the actor (empty outside the game mode).
  std::string ActorName(int32_t actorId) override;
  // The client state's forbidden-word filter.
  bool HasForbiddenWord(const std::string& text) override;
  // The mail compose window (264) is open.
  bool MailWindowOpen() override;

 private:
  CClientState& state_;
  const Later<UIWindowMgr>& windows_;
  std::function<CGameMode*()> game_;
};

// A chat line window's view of the client (the chat room's, a whisper
// window's): the client state's character, chat parser and emotion words,
// the forbidden-word filter; the logs go under the game folder.
template <class Services>
class ClientChatLines : public Services {
 public:
  explicit ClientChatLines(CClientState& state) : state_(state) {}
  std::string CharName() override;
  int LanguageType() override;
  int ServerType() override;
  bool IsEmotionCommand(const std::string& line) override;
  int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) override;
  bool FilterText(std::string& text) override;

 protected:
  CClientState& state_;
 public:
  std::string GameFolder() override { return "."; }
};

// The chat room window's view: the lines' services and the room record the
// map-server handlers keep.
class ClientChatRoom : public ClientChatLines<ui::ChatRoomServices> {
 public:
  using ClientChatLines::ClientChatLines;
  // The room the player is in, as the running game mode keeps it (the record
  // of the last one seen without a game mode).
  ui::ChatRoomInfo& CurrentRoom() override;
  std::function<CGameMode*()> game;

 private:
  ui::ChatRoomInfo room_;
};

// The chat window's view of the client: the client state's character, chat
// parser, emotion words, tab lists and drag lock, the look and chat-mode
// options; its tab layout goes to "SaveData\ChatWndInfo_U.lua".
class ClientChatWindow : public ui::ChatWindowServices {
 public:
  explicit ClientChatWindow(CClientState& state) : state_(state) {}
  std::string CharName() override;
  int ServiceType() override;
  bool IsEmotionCommand(const std::string& line) override;
  int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) override;
  script::SubChatTabList& DockedTabs() override;
  script::SubChatTabList& SplitTabs() override;
  int32_t& DragLock() override;
  bool RenewalLook() override;
  bool ChangeChatMode() override;
  bool SaveTabLayout(const std::string& text) override;

 private:
  CClientState& state_;
 public:
  // The chat logs are kept in the folder "Chat" beside the program.
  std::string ChatLogFolder() override { return "Chat"; }
};

// The ports of the information windows and their registration.
struct ClientInfoWindows : ClientWindowFamilyFacts {
  ClientInfoWindows(CClientState& state, ClientReplay& replays, const Later<UIWindowMgr>& windows,
                    std::function<CGameMode*()> game)
      : bank(state, windows),
        companions(state, windows, game),
        evolution(state),
        replay(replays, game),
        chatRoom(state),
        chat(state) {}
  void Register(WindowRegistry& registry);

  ClientBankAccount bank;
  ClientCompanionData companions;
  ClientPetEvolution evolution;
  ReplayWindowData replay;
  ClientChatRoom chatRoom;
  ClientChatWindow chat;
};

// The information windows' row in the client's window families: makes their
// ports over the root's client state and registers the windows.
std::unique_ptr<ClientWindowFamilyFacts> RegisterInfoWindows(RunRecord& run, ServicesRecord& services,
                                                             WindowRegistry& registry);
