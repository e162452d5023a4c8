#pragma once
// The chat window (id 1): chat and system lines in tabs, each tab with its own
// history box that shows the line kinds its 22 flags select, and the chat
// input line (whisper-name edit, chat edit, recipient, size and group
// buttons). Its size runs in steps: step 0 shows only the input line, steps
// 1-15 add a tab strip and (step + 3) rows of history. The typed line leaves
// as a whisper (mode message 11) when a whisper name is entered, else through
// the chat-command parser as mode message 42. The tabs live in the client
// state's tab lists; the window writes them to "SaveData\ChatWndInfo_U.lua"
// when it is destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/chat/ChatWindowPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox;
class UIResizer;
class UITabControl;
class UIWhisperEditCtrl;
class WindowRegistry;

class UINewChatWnd : public UIFrameWnd, public ChatWindowParts {
 public:
  static constexpr int kWindowId = WindowId::Chat;
  // a1 a name the whisper list forgets.
  static constexpr WindowMsg kForgetWhisperName = WindowMsg(70);
  static constexpr int kMaxTabs = 10;
  static constexpr int kTabStripHeight = 16;
  static constexpr int kInputHeight = 24;
  static constexpr int kDefaultWidth = 600;
  // The name of the one tab a client without any chat layout makes.
  static constexpr const char* kLoneTabName = "Chat";

  explicit UINewChatWnd(ui::ChatWindowServices& services);
  ~UINewChatWnd() override;

  void Resize(int width, int height) override;
  void Move(int x, int y) override;
  void StoreLayout() override;
  void SetShow(bool show) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  bool GetOverlayRect(WindowRect* out) override;
  void DrawOverlay() override;

  // --- ChatWindowParts ---
  bool IsInputLine(const UIWindow* window) const override;
  UIWindow* TabControl() override;
  std::vector<std::string>& WhisperNames() override;
  int32_t& WhisperNamePos() override;
  UIWindow* WhisperNameList() override;
  void LayoutInputLine() override;
  void ToggleChatInput() override;
  UIWindow* InputEdit() override;
  void SaveChatLogs() override { SaveAllChatLogs(); }
  int SendGroup() const override { return sendGroup_; }

  // Writes every tab's lines to "Chat_<tab name>.txt" in the chat log folder
  // (docked tabs in order, then the split-off windows), never over an
  // existing log: a taken name gets "_001" ... "_999"; each save or failure is
  // reported in the chat. The number of logs written.
  int SaveAllChatLogs();
  static constexpr int kLastLogNumber = 999;

  void ApplyArtSet();
  void LayoutTopButtons();
  void ShowCurrentTab(bool show);
  void SetSizeStep(int step);
  void SetTabFrame(bool on);
  // The display text of a text with links: its first map link shown, then
  // every history box's item-link captions.
  std::string DecodeLinkText(const std::string& text);

  // The text of "SaveData\ChatWndInfo_U.lua" for the tab lists and the lock.
  static std::string WriteTabLayout(const script::SubChatTabList& docked, const script::SubChatTabList& split,
                                    int32_t lock);
  // Writes the tab layout through the services (the destructor calls it).
  bool SaveChatWndInfo();

  int SizeStep() const { return sizeStep_; }
  int CurrentTab() const { return currentTab_; }
  const std::vector<UIChatHisBox*>& HistoryBoxes() const { return boxes_; }
  UIChatEditCtrl* ChatEdit() const { return chatEdit_; }
  UIWhisperEditCtrl* WhisperEdit() const { return whisperEdit_; }
  UITabControl* Tabs() const { return tabs_; }

 private:
  bool ChatInputOn() const;
  void SetChatInput(bool on);
  void SendTypedLine();
  void AddChatLine(const char* text, uint32_t colour, int kind, const char* speaker);
  void AddTab();
  void DeleteTab();
  void SplitOffTab(UIWindow* sender, int tabPosition);
  void DockTab(UIWindow* sender);
  UIChatHisBox* MakeHistoryBox();
  void RecomputeTabWidth();
  void RenumberDocked();
  void OpenWhisperList();
  void OpenGroupList();
  void ChooseListRow(int row);
  void ForgetWhisperName(const std::string& name);
  void PrintLine(const std::string& text, uint32_t colour);
  bool SaveTabLog(const std::string& tabName, const UIChatHisBox& box);
  // Says once that a split-off window could not be made, and what became of its tab.
  void SayNoSplitWindow(const char* outcome);
  std::string ArtFolder() const;

  ui::ChatWindowServices& services_;
  int32_t sizeStep_ = 0;
  int32_t savedStep_ = 1;
  int32_t currentTab_ = 0;
  int32_t tabWidth_ = 0;
  int32_t lockIconX_ = 0;
  int32_t chatModeIconX_ = 0;
  int32_t dropDownKind_ = 0;
  int32_t sendGroup_ = 0;
  bool tabFrame_ = true;
  bool splitSaid_ = false;
  WindowRect overlay_;
  const uint32_t overlayColour_ = 0x66000000;

  UIResizer* bottomGrip_ = nullptr;
  UIResizer* topGrip_ = nullptr;
  UIChatEditCtrl* chatEdit_ = nullptr;
  UIWhisperEditCtrl* whisperEdit_ = nullptr;
  UIBitmapButton* recipientButton_ = nullptr;
  UIBitmapButton* sizeButton_ = nullptr;
  UIBitmapButton* groupButton_ = nullptr;
  UIBitmapButton* addTabButton_ = nullptr;
  UIBitmapButton* deleteTabButton_ = nullptr;
  UIBitmapButton* splitButton_ = nullptr;
  UIBitmapButton* optionButton_ = nullptr;
  UITabControl* tabs_ = nullptr;
  std::vector<UIChatHisBox*> boxes_;
  // Used only before the whisper edit exists.
  std::vector<std::string> noNames_;
  int32_t noPosition_ = 0;
};

// The text cut to at most maxBytes bytes at a whole character of the code page.
std::string CutAtCharBoundary(const std::string& text, size_t maxBytes, int codePage);

void RegisterChatWindow(WindowRegistry& registry, ui::ChatWindowServices* services);
