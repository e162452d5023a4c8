/*
 * Backs the information, chat, companion and replay windows with fixed answers, so they can be
 * built and driven without a game behind them. Nearly all calls are stateless: setters drop their
 * argument and the matching getters keep their constant. The exception is the room record in
 * FakeChatRoomServices, which is handed out by reference and keeps what is written to it. Where a
 * result is passed back through a pointer, some methods fill it in and others leave it untouched,
 * so check each one before relying on the output.
 */
#pragma once
// The neutral answers of the ports of ui/info/InfoWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/info/InfoWindowPorts.h"

namespace ui {

class FakeBankAccount : public BankAccount {
 public:
  bool ItemServiceWindowOpen() override { return false; }
};

class FakeChatLineServices : public ChatLineServices {
 public:
  std::string CharName() override { return {}; }
  int LanguageType() override { return 0; }
  int ServerType() override { return 0; }
  bool IsEmotionCommand(const std::string& line) override { (void)line; return false; }
  // Reports no command by returning -1, yet still writes 0 to code, which therefore must not be
  // null. The three words stay as the caller passed them.
  int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) override {
    (void)line, (void)words;
    *code = 0;
    return -1;
  }
  bool FilterText(std::string& text) override { (void)text; return false; }
  std::string GameFolder() override { return "."; }
};

// The chat-line answers of FakeChatLineServices, and a room record of its own.
class FakeChatRoomServices : public ChatRoomServices {
 public:
  // These answers are written out again because the class derives from ChatRoomServices, not from
  // FakeChatLineServices; a change to one fake does not reach the other.
  std::string CharName() override { return {}; }
  int LanguageType() override { return 0; }
  int ServerType() override { return 0; }
  bool IsEmotionCommand(const std::string& line) override { (void)line; return false; }
  int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) override {
    (void)line, (void)words;
    *code = 0;
    return -1;
  }
  bool FilterText(std::string& text) override { (void)text; return false; }
  std::string GameFolder() override { return "."; }
  // Returns the member itself, not a copy, so edits by the window show up in room and the
  // reference is valid only while this fake lives.
  ChatRoomInfo& CurrentRoom() override { return room; }
  ChatRoomInfo room;
};

class FakeCompanionData : public CompanionData {
 public:
  void SetPetName(const std::string& name) override { (void)name; }
  void SetHomunName(const std::string& name) override { (void)name; }
  void SendPetAutoFeeding(bool on) override { (void)on; }
  void SendHomunAutoFeeding(bool on) override { (void)on; }
  void ClearHomunculus() override {}
  void ClearMercenary() override {}
  // The class id in decimal serves as the name, so 1002 gives "1002" and a test can see which id
  // was looked up.
  std::string JobName(int32_t classId) override { return std::to_string(classId); }
  std::string PetPicture(int32_t classId, int32_t accessory) override { (void)classId; (void)accessory; return {}; }
  int32_t ReportTarget() override { return 0; }
  std::string ActorName(int32_t actorId) override { (void)actorId; return {}; }
  bool HasForbiddenWord(const std::string& text) override { (void)text; return false; }
  bool MailWindowOpen() override { return false; }
};

class FakePetEvolution : public PetEvolution {
 public:
  // The vector is neither filled nor cleared, so entries it already held survive a false result.
  bool Targets(int32_t eggItemId, std::vector<int32_t>* targets) override { (void)eggItemId; (void)targets; return false; }
  bool IsAutoFeedingPet(int32_t eggItemId) override { (void)eggItemId; return false; }
  int32_t EggItemId() override { return 0; }
  std::string TargetName(int32_t eggId) override { return std::to_string(eggId); }
};

class FakeReplayControl : public ReplayControl {
 public:
  bool Select(int row) override { (void)row; return false; }
  int OpenSelected(ReplayHeader* header) override { (void)header; return 0; }
  void CloseFile() override {}
  int ClientServerType() override { return 0; }
  uint32_t PlayTimeMs() override { return 0; }
  uint32_t TotalTime() override { return 0; }
  uint32_t TotalTimeMs() override { return 0; }
  // Stays at 3 whatever SetSpeed receives, because the speed is not stored; a test of speed
  // changes has to override both.
  int SpeedIndex() override { return 3; }
  void SetSpeed(float speed) override { (void)speed; }
  std::string LocationText() override { return {}; }
  int State() override { return 1; }
  uint32_t RecordStartMs() override { return 0; }
  // An array parameter is really a pointer, so the 10 is not enforced: the caller must own at
  // least ten bytes, and all ten are zeroed. Bytes given to SetOptionBytes never come back here.
  void GetOptionBytes(uint8_t out[10]) override {
    for (int i = 0; i < 10; ++i) out[i] = 0;
  }
  void SetOptionBytes(const uint8_t bytes[10]) override { (void)bytes; }
  bool UserNameFlag() override { return false; }
  void SetUserNameFlag(bool on) override { (void)on; }
  bool RepeatFlag() override { return false; }
  void SetRepeatFlag(bool on) override { (void)on; }
  void SetFileName(const std::string& name) override { (void)name; }
  void StoreWindowPosition(int x, int y) override { (void)x; (void)y; }
};

}  // namespace ui
