#pragma once
// The chat room window (id 28): the room's title with its member counts, the
// room's chat on the left, the member list on the right and an input line.
// The map-server handlers drive it with window messages (room record, chat
// lines, members joining, leaving and changing role); what the player types
// leaves as messages to the running mode. It saves the room's chat as a text
// file, writes a report copy, and gives and takes its state for replays.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/info/InfoWindowPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

class UIChatEditCtrl;
class UIChatHisBox2;
class UIMemberListBox;
class UIResizer;
class LayoutRecord;
class UIStaticText;
class WindowRegistry;

class UIChatRoomWnd : public UIFrameWnd, public ChatRoomParts {
 public:
  static constexpr int kWindowId = WindowId::ChatRoom;
  explicit UIChatRoomWnd(ui::ChatRoomServices& services) : services_(services) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;

  // Writes the room's chat to "Chat/<title>.txt" (a counter is added while
  // the name is taken) and the report copy to "Report/<character>.txt";
  // false when nothing was saved.
  bool SaveChatLog() override;
  bool SaveReport() override;

  // The width and height a resize request ends at (280..504 by 32, 120..376 by 32).
  static void SnapSize(int* width, int* height);
  // The speaker of a chat line ("" when the line names none that fits 24 bytes).
  static std::string SpeakerOf(const std::string& text, bool rightToLeft);

  const std::string& TitleText() const { return titleLine_; }
  const ui::ChatRoomInfo& Room() const { return room_; }
  const std::map<std::string, int32_t>& Members() const { return members_; }
  UIChatEditCtrl* Input() const { return input_; }
  UIChatHisBox2* History() const { return history_; }
  UIMemberListBox* MemberList() const { return memberList_; }
  // The menu entries the last member menu collected: (message number, command).
  const std::vector<std::pair<int, int>>& MenuEntries() const { return menu_; }

 private:
  void SendInput();
  void TakeRoom(const ui::ChatRoomInfo& room);
  void AddChatLine(std::string text, uint32_t colour);
  void RebuildMembers();
  void AddMemberRow(const std::string& name, int32_t role);
  std::string SelectedMember() const;
  void OpenMenu();
  void RunMenuCommand(int index);
  void ResizeTo(int width, int height);
  void TakeLayout(LayoutRecord* layout);
  void PlayReplayState(const uint8_t* bytes, size_t size);
  bool Save(const std::string& folderName, const std::string& name, bool report);

  ui::ChatRoomServices& services_;
  ui::ChatRoomInfo room_;
  std::string titleLine_;
  UIResizer* grip_ = nullptr;
  UIChatEditCtrl* input_ = nullptr;
  UIChatHisBox2* history_ = nullptr;
  UIMemberListBox* memberList_ = nullptr;
  UIStaticText* titleLabel_ = nullptr;
  UIWindow* close_ = nullptr;
  std::map<std::string, int32_t> members_;
  std::vector<std::pair<int, int>> menu_;
  LayoutRecord* layout_ = nullptr;  // the manager's CHATROOMWNDINFO record
};

void RegisterChatRoomWindow(WindowRegistry& registry, ui::ChatRoomServices* services);
