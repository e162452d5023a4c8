#pragma once
// What the bank, companion, monster and replay windows read of the game and
// of the replay object. The composition root hands one of each to the window
// classes when it registers them; tests hand in their own.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/WindowContext.h"

namespace ui {

// The amounts of the bank window.
class BankAccount : public WindowPort {
 public:
  virtual uint32_t AccountId() = 0;
  virtual int32_t Money() = 0;
  virtual int64_t BankBalance() = 0;
  // CGameMode::IsItemServiceWndOpen (windows 290, 302, 348, 347).
  virtual bool ItemServiceWindowOpen() = 0;
};

struct PetView {
  std::string name;
  int32_t classId = -1;
  int32_t accessory = 0;
  int32_t level = 0;
  int32_t hunger = 0;
  int32_t intimacy = 0;
  int32_t displayJob = 0;  // the player's displayed job
  uint8_t autoFeeding = 0;
};

struct CompanionView {
  std::string name;
  int32_t status[7] = {};
  int32_t delay = 2000;  // the eighth value d, shown as (2000 - d) / 10
  int32_t classId = -1;
  int32_t level = 0;
  int32_t first[2] = {};   // current, maximum
  int32_t second[2] = {};  // current, maximum
  // The homunculus.
  int32_t intimacy = 0;
  int64_t experience[2] = {};
  int32_t hunger[2] = {};
  uint8_t autoFeeding = 0;
  // The mercenary.
  int32_t counters[3] = {};
  int64_t contractEnd = 0;
};

// The player's pet, homunculus and mercenary, and the monster report target.
class CompanionData : public WindowPort {
 public:
  virtual PetView Pet() = 0;
  virtual CompanionView Homunculus() = 0;
  virtual CompanionView Mercenary() = 0;
  virtual void SetPetName(const std::string& name) = 0;
  virtual void SetHomunName(const std::string& name) = 0;
  virtual void SendPetAutoFeeding(bool on) = 0;
  virtual void SendHomunAutoFeeding(bool on) = 0;
  // A unit given up: its window values cleared and its present flag off.
  virtual void ClearHomunculus() = 0;
  virtual void ClearMercenary() = 0;
  // The name of a job/class id (CClientState::GetJobName).
  virtual std::string JobName(int32_t classId) = 0;
  // The picture of a pet (class and accessory) as a UI art name; empty when none.
  virtual std::string PetPicture(int32_t classId, int32_t accessory) = 0;
  // The actor the player last used the monster report skill on, and an actor's name.
  virtual int32_t ReportTarget() = 0;
  virtual std::string ActorName(int32_t actorId) = 0;
  // Whether a text holds a forbidden word.
  virtual bool HasForbiddenWord(const std::string& text) = 0;
  // Whether the mail window is open (the pet may not be fed meanwhile).
  virtual bool MailWindowOpen() = 0;
};

// The header of a replay file as the selection window shows it.
struct ReplayHeader {
  int32_t serverType = 0;  // recorded value (10000 + the server type)
  std::string character;
  std::string map;
  uint32_t date = 0;  // year bits 0-15, month 16-23, day 24-31
  uint32_t time = 0;  // hour bits 8-15, minute 16-23, second 24-31
  uint32_t totalTime = 0;  // hours bits 0-15, minutes 16-23, seconds 24-31
};

// The replay object and its file list, as the replay windows use them.
class ReplayControl : public WindowPort {
 public:
  // --- the file list ---
  virtual bool Select(int row) = 0;
  // Opens the selected file for playback (kind 32): 1 when opened, with its header.
  virtual int OpenSelected(ReplayHeader* header) = 0;
  virtual void CloseFile() = 0;
  // The client's own server type (Part of the client info).
  virtual int ClientServerType() = 0;
  // --- playback ---
  virtual uint32_t PlayTimeMs() = 0;
  virtual uint32_t TotalTime() = 0;  // packed as in ReplayHeader::totalTime
  virtual uint32_t TotalTimeMs() = 0;
  virtual int SpeedIndex() = 0;
  virtual void SetSpeed(float speed) = 0;
  // Where the player stands in the running map: "Location: <map> ( x , y )".
  virtual std::string LocationText() = 0;
  // --- recording ---
  // 1 idle, 2 recording, 3 recording across a map change, 6 paused, 7/8 playing.
  virtual int State() = 0;
  virtual uint32_t RecordStartMs() = 0;
  virtual void GetOptionBytes(uint8_t out[10]) = 0;
  virtual void SetOptionBytes(const uint8_t bytes[10]) = 0;
  virtual bool UserNameFlag() = 0;
  virtual void SetUserNameFlag(bool on) = 0;
  virtual bool RepeatFlag() = 0;
  virtual void SetRepeatFlag(bool on) = 0;
  // The file name of the next recording: always a safe plain name.
  virtual void SetFileName(const std::string& name) = 0;
  virtual void StoreWindowPosition(int x, int y) = 0;
};

}  // namespace ui

namespace ui {

// The pet evolution tables (evolution targets of an egg, automatic feeding).
class PetEvolution : public WindowPort {
 public:
  // The target egg ids of an egg's item id; false when the egg has none.
  virtual bool Targets(int32_t eggItemId, std::vector<int32_t>* targets) = 0;
  virtual bool IsAutoFeedingPet(int32_t eggItemId) = 0;
  // The item id of the pet's egg and the pet name of a target egg.
  virtual int32_t EggItemId() = 0;
  virtual std::string TargetName(int32_t eggId) = 0;
};

}  // namespace ui

namespace ui {

// The room record of the chat room the player is in (kept by the game mode
// while the room lasts; the window copies it).
struct ChatRoomInfo {
  std::string title;
  std::string password;  // kept and recorded for replays, never shown
  int32_t publicFlag = 0;
  int32_t memberCount = 0;
  int32_t memberLimit = 0;
  int32_t roomId = 0;
};

// What a window with a typed chat line (the chat room, a whisper window)
// reads and asks outside the window system.
class ChatLineServices : public WindowPort {
 public:
  virtual std::string CharName() = 0;
  virtual int LanguageType() = 0;
  virtual int ServerType() = 0;
  virtual bool IsEmotionCommand(const std::string& line) = 0;
  // A typed line's command code and up to three words; the offset of the
  // message text in the line (-1 when there is none).
  virtual int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) = 0;
  // Replaces forbidden words; true when the text held one.
  virtual bool FilterText(std::string& text) = 0;
  // The game folder (the log folders "Chat", "Whisper" and "Report" are made under it).
  virtual std::string GameFolder() = 0;
};

// What the chat-room window reads and asks outside the window system.
class ChatRoomServices : public ChatLineServices {
 public:
  // The room record of the current room.
  virtual ChatRoomInfo& CurrentRoom() = 0;
};

}  // namespace ui
