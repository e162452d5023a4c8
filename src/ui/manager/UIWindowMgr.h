#pragma once
// The window manager: it owns the top-level windows in one z-ordered list
// (drawn front to back, hit-tested back to front), finds windows by id, makes
// them through the factory's registry of rows, routes the frame's mouse and the
// keys, deletes closed windows one frame later, runs modal message boxes,
// writes chat and system lines to the chat window and draws every shown
// top-level window through the renderer once a frame.
//
// The composition root makes one manager over the window system's context and
// hands it to the modes; windows receive the context from the manager that
// adopts them. Every reference the manager keeps to a window (input pointers,
// id map, named pointers, whisper and split-off maps) is dropped when that
// window is destroyed, so none ever yields a deleted window.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/manager/SnapMgr.h"
#include "ui/core/UIWindow.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowFactory.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

class CBitmapRes;
class CMouse;
class PixelPool;
class CSurface;
class LayoutRecord;
struct TagLinkActions;
class ItemTagHost;
namespace ui {
class ItemNames;
struct CandidateMsg;
}
namespace platform {
class SettingsStore;
}

// Modal answers.
enum ModalAnswer : int32_t { kAnswerOk = 179, kAnswerCancel = 180, kAnswerYes = 182, kAnswerNo = 183 };

// The saved place of a window.
struct WndInfo {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// The hot-key behaviours of the key router's last step.
class HotKeyLayer {
 public:
  virtual ~HotKeyLayer() = default;
  // The key combination of TranslateKey (kind, key code, modifier); true when handled.
  virtual bool RunHotKey(UIWindowMgr& manager, int kind, uint32_t key, uint32_t modifier) = 0;
};

// Per-window extras the manager runs when it closes a window by id: before
// the window is posted, and afterwards (the window's own subsystem registers them).
struct CloseHooks {
  std::function<void(UIWindowMgr&)> before;
  std::function<void(UIWindowMgr&)> after;
};

// The window manager's own messages (UIWindowMgr::SendMsg: a text and three
// pointer-sized values). The numbers are fixed: windows and the modes send them.
enum class WindowMgrMsg : int {
  ChatLine = 1,             // text, a1 colour, a2 kind, a3 extra text
  ChatText = 2,             // the chat input's text
  RaiseChat = 3,            // the chat window to the front
  LoadingProgress = 4,      // the loading window's progress: the text slot carries the value
  ChatRoomLine = 5,         // text, a1 colour
  SaveChatLogs = 6,         // the chat window writes its logs
  SaveChatRoomLog = 7,      // the chat room writes its talk
  CandidateText = 8,        // a1 the page of candidates (const ui::CandidateMsg*): the IME candidate window
  CandidateTextAgain = 9,   // as CandidateText
  CloseCandidates = 10,     // the IME candidate window goes
  OpenWhisper = 14,         // text the name, a1 tag text, a2 code text
  SaveChatRoomReport = 18,  // the chat room writes its report
  SecondChatLine = 19,      // as ChatLine, in the chat window's second list
  WhisperNotice = 154,      // text to every whisper window
};

class UIWindowMgr {
 public:
  static constexpr int kBehaviorIdCount = 10007;  // ids 0..10006
  static constexpr int kChatWindowHeight = 98;    // M_CHATWNDHEIGHT's preset

  explicit UIWindowMgr(const ui::WindowContext& context);
  ~UIWindowMgr();
  UIWindowMgr(const UIWindowMgr&) = delete;
  UIWindowMgr& operator=(const UIWindowMgr&) = delete;

  const ui::WindowContext& Context() const { return context_; }
  // The text of a message number from the client state's message table.
  const char* MsgText(int number) const;
  // The mouse position of the last input step (screen pixels).
  int LastMouseX() const { return lastMouseX_; }
  int LastMouseY() const { return lastMouseY_; }
  WindowRegistry& Registry() { return registry_; }
  void SetHotKeyLayer(HotKeyLayer* layer) { hotKeys_ = layer; }
  void SetCloseHooks(int id, CloseHooks hooks) { closeHooks_[id] = std::move(hooks); }
  // The large pixel buffers the windows' surfaces take and give back (kept
  // until the manager goes).
  const std::shared_ptr<PixelPool>& SurfacePixels() const { return surfacePixels_; }

  // --- windows and the z-order ---
  // Makes the window (and its subtree) belong to this manager.
  void Adopt(UIWindow* window);
  void AddWindow(UIWindow* window);
  void AddWindowAtBottom(UIWindow* window);
  UIWindow* BringToTop(UIWindow* window);
  // The first open window of those that keep every other window down (the
  // character-make windows 278 and 4, the second-password windows 199 and
  // 200), or null. While one is open no window rises and the cash shop does
  // not open.
  UIWindow* BlockingWindow();
  UIWindow* GetWindow(int id);
  void PostDeleteWindow(UIWindow* window);
  void RemoveWindow(UIWindow* window);
  void OnProcess();
  void ForgetWindow(UIWindow* window);
  void QueueInvalidate(UIWindow* window);
  void FlushInvalidates();
  void CancelInvalidate(UIWindow* window);
  void SaveWindowRect(int id);
  void RemoveRecentWindow(int id);
  void DeleteChatSubWnd(int index);
  // Numbers the split-off chat windows 0..n-1 again in key order; setIndex
  // tells each window its new number.
  void RenumberChatSubWnds(const std::function<void(UIWindow*, int)>& setIndex);
  // Stable sort of the window list by window class value.
  void SortByWindowClass();
  const std::list<UIWindow*>& Windows() const { return windows_; }
  const std::vector<UIWindow*>& DeleteList() const { return deleteList_; }
  const std::list<int>& RecentWindows() const { return recent_; }
  // The place map entry of an id (null when none).
  const WndInfo* GetWndInfo(int id) const;
  // Whether the window is one of the manager's top-level windows.
  bool IsTopLevel(const UIWindow* window) const;

  // --- the factory ---
  UIWindow* MakeWindow(int id);
  UIWindow* MakeScriptPlacedWindow(int id);
  // What the factory reads of the program (unset: nothing is known).
  void SetFactoryFacts(WindowFactoryFacts* facts) { facts_ = facts; }
  WindowFactoryFacts& FactoryFacts() const;
  // The mini-party window being dragged (null none).
  UIWindow* draggedMiniParty_ = nullptr;
  // Program-wide flags the factory sets: the memorial-dungeon window and the
  // store search were opened; the navigation flag byte.
  uint8_t memorialDungeonOpen = 0, storeSearchOpen = 0, navigationFlag = 1;
  void ResetWindowPointers();
  // The named pointer of an id (null when unset), and setting it.
  UIWindow* NamedWindow(int id) const;
  void SetNamedWindow(int id, UIWindow* window);
  // Enters a window in the id map (what the factory's registration does).
  void RegisterWindowId(int id, UIWindow* window);
  // A standard factory row: the open window shown again, or a new one of the
  // class created at width x height, moved to (x, y) and added; show -1 keeps
  // the constructor's shown flag.
  UIWindow* RunStandardRow(int id, const std::function<UIWindow*()>& construct, int width, int height, int x, int y,
                           int show);
  // Whether the id keeps its window in a named pointer.
  bool HasNamedPointer(int id) const;

  // --- the render pass ---
  void Render();
  void RenderWallpaper();
  void SetWallpaper(const CBitmapRes* bitmap);
  void FreeWallpaper();
  void DrawGameGradeNotice(const CMouse& mouse);
  void DrawLoginFooterText();
  bool HasWallpaper() const { return wallpaper_ != nullptr; }
  // The display option that lets part 5 of the notice art be moved.
  int32_t gradeNoticeOption = 0;

  // --- message boxes ---
  int ShowMessageBox(const std::string& text, int buttons, bool defaultButton, bool appendWhenBusy, int countdownMs,
                     const std::string& caption, int width, int height, uint8_t start);
  // The usual yes/no question (caption "메시지", 280 x 120).
  int AskYesNo(const std::string& text);
  void PushMessageBox(const std::string& text, int buttons, bool defaultButton, int countdownMs,
                      const std::string& caption, int width, int height);
  // A box that only informs, raised by what a server sent while the game
  // goes on: shown beside the frames with no modal loop (the focus, the
  // capture and the chat line's typing stay where they are; its OK closes
  // it), and answered OK at once. A text already up in a box is not raised
  // again, nor a notice past the few up at once: such a text goes to the chat
  // window's list instead.
  int ShowNotice(const std::string& text, const std::string& caption);
  // The notices up now.
  size_t NoticesUp();
  int ShowEmailAddressBox();
  int ShowAutoReturnMessageBox(const std::string& text, intptr_t value);
  int RunModalWindow(UIWindow* window);
  int RunModal(UIWindow* window);
  int32_t GetModalResult() const { return modalResult_; }
  void SetModalResult(int32_t result) { modalResult_ = result; }
  UIWindow* GetModalWindow() const { return modal_; }
  UIWindow* CurrentMessageBox() const { return autoReturnBox_; }
  size_t MessageBoxStackSize() const { return messageBoxCount_; }
  UIWindow* SavedCaptureRoot() const { return savedCaptureRoot_; }
  bool KeptFlag() const { return keptFlag_; }
  // The game mode's pass after a modal loop: posts the kept capture root.
  void PostKeptCaptureRoot();

  // --- manager messages and chat output ---
  // A manager message: the named operations below; OpenWhisper answers 1 only
  // for a newly opened whisper window, every other message 0.
  intptr_t SendMsg(WindowMgrMsg type, const char* text = nullptr, intptr_t value1 = 0, intptr_t value2 = 0,
                   intptr_t value3 = 0);
  // A chat line in a colour (0: white) of a kind, with an extra text; dropped
  // while a replay without its chat is played back and for "No Msg".
  void ChatLine(const char* text, intptr_t colour = 0, intptr_t kind = 0, intptr_t extra = 0);
  void ChatLine(const std::string& text, intptr_t colour = 0, intptr_t kind = 0, intptr_t extra = 0) {
    ChatLine(text.c_str(), colour, kind, extra);
  }
  // A chat line of the second kind (the chat window's second list).
  void SecondChatLine(const char* text, intptr_t colour = 0, intptr_t kind = 0, intptr_t extra = 0);
  void ChatText(const char* text);
  // Shows the chat window (made when missing) and raises it, then tells it.
  void RaiseChat();
  void LoadingProgress(intptr_t value);
  void ChatRoomLine(const char* text, intptr_t colour);
  void SaveChatLogs();
  void SaveChatRoomLog();
  void SaveChatRoomReport();
  // Makes the candidate window (51) and gives it the page (null: nothing given).
  void CandidateText(const ui::CandidateMsg* shown);
  void CloseCandidates();
  // Opens the whisper window of a name (label and second text may be null);
  // false when the name has one already.
  bool OpenWhisper(const char* name, const char* label = nullptr, const char* second = nullptr);
  void WhisperNotice(const char* text);
  int RouteWhisper(const std::string& sender, const std::string& text, uint32_t colour, uint32_t number);
  void NotifyWhisperWnd(const std::string& name);
  void RemoveWhisperWnd(const std::string& name);
  void SetWhisperWnd(const std::string& name, UIWindow* window);
  UIWindow* FindWhisperWnd(const std::string& name) const;
  size_t WhisperCount() const { return whispers_.size(); }
  void AddChatListText(const std::string& name);
  void SelectChatListText(const char* name);
  // The text a whisper or a chat command sends (set by the chat windows
  // before they ask the mode to send).
  void SetLastChatText(const std::string& text) { lastChatText_ = text; }
  // The last chat and system lines shown through ChatLine and SecondChatLine
  // (oldest first), kept whether or not the chat window is open.
  struct RecentChatLine {
    std::string text;
    uint32_t colour = 0;
  };
  static constexpr size_t kRecentChatLines = 100;
  const std::deque<RecentChatLine>& RecentChatLines() const { return recentChat_; }
  const std::string& GetLastChatText() const { return lastChatText_; }
  void ClearLastChatText() { lastChatText_.clear(); }
  // The language type of the client (read when asked), and the flag of the
  // Arabic interface: on language type 19 chat rows align right and speaker
  // names read backwards while it is set.
  std::function<int()> languageType = [] { return 0; };
  // Chat labels that show the placeholder for a maker's name ask to be told
  // when that character's name arrives (the client state keeps the ids).
  std::function<void(uint32_t characterId)> awaitMakerName;
  uint8_t rightToLeft = 1;
  bool RightToLeft() const { return rightToLeft && languageType && languageType() == 19; }
  // The saved whisper-window place ("WHISPERWNDINFO").
  WndInfo whisperPlace{0, 0, 280, 120};
  // The chat window's shown flag and saved place.
  int32_t chatShown = 1;
  int32_t chatX = 0, chatY = 0, chatHeight = kChatWindowHeight;

  // --- mouse routing, focus and capture ---
  int ProcessInput(const CMouse& mouse);
  UIWindow* HitTestWindows(int x, int y);
  UIWindow* GetCapture() const { return capture_; }
  void SetCapture(UIWindow* window) { capture_ = window; }
  void ReleaseCapture() { capture_ = nullptr; }
  UIWindow* GetFocusEdit() const { return focus_; }
  void SetFocusEdit(UIWindow* control);
  void FocusFirstEdit();
  void FocusLastEdit();
  void FocusNextEdit();
  void FocusPrevEdit();
  void RestoreFocus();
  void NotifyFocusLost();
  bool IsFirstEdit(UIWindow* control) const;
  bool IsLastEdit(UIWindow* control) const;
  bool IsEditingInWindow();
  UIWindow* GetHover() const { return hover_; }
  uint32_t HoverSerial() const { return hoverSerial_; }
  UIWindow* LastClickedRoot() const { return lastClickedRoot_; }
  void SetActiveRoot(UIWindow* window) { lastClickedRoot_ = window; }
  void PushRecentWindow(int id);
  bool IsFixedWindow(int id);
  // Any window (top-level or below) with that serial.
  UIWindow* FindWindowBySerial(uint32_t serial) const;
  // Places the input method's composition box under the focused control.
  void PlaceComposition();
  // The skill tree's mode value: while it is not 0 the skill list (window 37)
  // is not redrawn every frame (the skill window's subsystem sets it; unset: 0).
  std::function<int32_t()> skillTreeMode;

  // --- keyboard routing ---
  bool OnKeyInput(uint32_t key, intptr_t keyData, bool firstPress);
  int TranslateKey(uint32_t key, intptr_t keyData);
  bool OnBasicKey(uint32_t key, bool firstPress);
  static bool IsHotKeyCandidate(uint32_t key);
  void RefreshChatEdit() {}
  bool KeysToEdit() const { return keysToEdit_ != 0; }
  uint32_t KeyCode() const { return keyCode_; }
  uint32_t KeyModifier() const { return modifier_; }
  // The current mail compose window and NPC text dialog, whose editors carry
  // item links (each window sets itself while it exists; null when none).
  ItemTagHost* mailCompose = nullptr;
  ItemTagHost* npcTextDialog = nullptr;
  uint8_t chatInput = 0;         // 1 while the chat window's input line is on
  uint8_t chatInputEnabled = 1;  // Escape may switch chat input off only while 1
  // While not 0 the modes do not apply a pending sub-mode change.
  int32_t holdFlag = 0;

  // --- closing windows and map changes ---
  bool DeleteWindow(int id);
  bool CloseWindow(int id);
  void RemoveAllWindows();
  void RemoveWindowsOnMapChange();
  void CollectReopenIds();
  const std::vector<int>& ReopenIds() const { return reopen_; }
  // Forgets the windows the last map change left to open again.
  void ClearReopenIds() { reopen_.clear(); }
  // Whether windows 57, 271 and 305 are to reopen on the next map (the
  // options and achievement tracing decide; unset: no).
  std::function<bool(int id)> reopenWanted;
  bool SetWindowShow(int id, bool show);
  void ShowWindowsById(int id, bool show);
  void SetShopTitlesShown(bool show);
  void ShowShopTitles(bool show);
  bool RunDefaultAction();
  // The layout values other code keeps in the manager ("ITEMWNDINFO.SHOW" ...).
  int32_t GetLayoutValue(const std::string& name) const;
  void SetLayoutValue(const std::string& name, int32_t value);
  // The minimap's zoom factor, kept in the saved value "m_minimapZoomWnd"
  // (the float's bits) so that it survives from one run to the next; held
  // within 1 to 4 (a stored value that is no number reads as 1).
  float MinimapZoom() const;
  void SetMinimapZoom(float zoom);
  // --- saved layouts ---
  // Reads the saved layouts under the program key's "\UIRectInfo" (the
  // defaults when the key is missing); a message when the stored values were
  // refused (then the defaults are used), else empty.
  std::string ReadLayout(platform::SettingsStore& store, const std::string& programKey);
  // Writes every layout value; false when the key cannot be made.
  bool WriteLayout(platform::SettingsStore& store, const std::string& programKey);
  // Fills every record with its default (once per run).
  void SetDefaultLayout();
  // The record of a window kind (made on first use; the address stays).
  LayoutRecord* GetLayoutRecord(const std::string& name);
  // Whether an address is one of the manager's layout records.
  bool HoldsLayoutRecord(const void* address) const;
  int16_t macroReporterFlag = 0;
  uint8_t shopTitleFlag = 1;
  int32_t interfaceStyle = 1;

  // --- helpers ---
  void InitBehaviorFlags();
  int GetBehaviorFlag(int flag, int id);
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void InvalidateAllWindows();
  void RefreshCharacterWnds();
  int GetWindowIds(int32_t* out) const;
  bool IsNpcDialogOpen();
  bool IsBarterWndOpen();
  UIWindow* GetOpenGuildWnd();
  void RefreshGuildWnds();
  void RefreshClanWnd();
  void RefreshRouletteWnd();
  bool IsFriend(const std::string& name) const;
  // Game mode message 292 when the game mode runs (windows 255 and 256 closing).
  void NotifyWindowClosed();
  UIWindow* MakeSubChatWnd(int index, int x, int y, int width, int height);
  void HideChatWnd();
  const std::map<int, UIWindow*>& ChatSubWindows() const { return chatSubs_; }
  // Sends window message 6 with the control id to window `id` when it exists.
  bool PressControl(int id, int control);
  // The serial counter of the windows this manager adopts.
  uint32_t NextSerial() { return ++serialCounter_; }
  // Called by every window's destructor.
  void WindowDestroyed(UIWindow* window);

  // --- mini-party windows and further services ---
  // The docking areas: the position of an area key, and the cells sorting
  // hands out in order over a region (left, top, right, bottom) of the screen,
  // each an area key with the place the sort puts its window (unset: none).
  struct MiniPartySortCell {
    int32_t areaKey = 0;
    int x = 0, y = 0;
  };
  std::function<bool(int32_t areaKey, int* x, int* y)> miniPartyAreaPlace;
  std::function<std::vector<MiniPartySortCell>(int left, int top, int right, int bottom)> miniPartyAreas;
  static constexpr int32_t kMiniPartySpacing = 43;
  void AddMiniPartyWnd(UIWindow* window);
  void ArrangeMiniPartyWnds();
  void SortMiniPartyWnds();
  // The region the mini-party areas cover: left, top, right, bottom.
  std::array<int, 4> GetMiniPartyArea();
  void SetDragMiniPartyWnd(UIWindow* window);
  void MoveDragMiniPartyWnd(int x, int y);
  void CloseDragMiniPartyWnd();
  bool IsMiniPartyDragActive() const;
  // Queues the windows of the member for closing at the next sweep.
  void RemoveMiniPartyMember(uint32_t key);
  UIWindow* FindMiniPartyWndById(uint32_t key) const;
  const std::vector<UIWindow*>& MiniPartyWindows() const { return miniParty_; }
  void UpdateMiniPartyWnd(uint32_t key, intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  void UpdateMiniPartyWndButton(uint32_t key, intptr_t a, intptr_t b);
  void RefreshMiniPartyWnd(uint32_t key, intptr_t record);
  // Drops a held object on the window under the screen point; false over nothing.
  bool DropOnWindow(int x, int y, intptr_t object);
  // Key data of a key-down message: a shortcut slot by scan code (always false).
  bool OnShortcutScanCode(intptr_t keyData, bool optionOn, bool optionOff);
  void SendRefreshToInfoWnds();
  void ApplyInterfaceStyle();
  // The chat window's input line takes the focus (null when it has none).
  void FocusChatInput();
  // At login: the saved shown flags of the equipment, status, quest, item,
  // messenger, skill list, option and shortened item windows are cleared;
  // the shortcut bar's and the chat window's come from the settings record.
  void ResetShowFlags(uint8_t shortcutShown, uint8_t chatShownFlag);
  // A picture on the screen at (x, y), the key colour transparent (the
  // picture of a bitmap button, or one by resource name).
  void DrawBitmapButtonAt(int x, int y, const UIWindow* button);
  void DrawBitmapAt(int x, int y, const std::string& name);
  // Asks the player of the name to be a friend.
  void SendNamePacket(const std::string& name);
  // A walk by mouse (the game mode's walk click): control 197 (its compact
  // view) to the navigation window when the navigation flag is 0 and the
  // window says a walk compacts it.
  void AutoCompactNavigation();

  // --- window events in replays ---
  void RecordReplayEvent908(int id, int32_t message, int32_t value, const std::string& text);
  void RecordReplayEvent913(int id, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t message);
  void RecordWindowOpen(int id);
  void RecordWindowClose(int id);
  std::vector<uint8_t> WriteReplaySettings();
  std::vector<uint8_t> WriteReplayEmptyBlock();
  std::vector<uint8_t> WriteReplayWindowStates();
  // Bytes taken, or -1 without the block's start record.
  long ReadReplaySettings(std::span<const uint8_t> bytes);
  long SkipReplayEmptyBlock(std::span<const uint8_t> bytes);
  long ReadReplayWindowStates(std::span<const uint8_t> bytes);

  // --- snapping ---
  CSnapMgr& SnapMgr() { return *snap_; }
  // The offset that pulls the window onto the screen borders or onto another
  // window's edges within 10 pixels (the screen first; then the snap map in
  // order); group mode leaves out the windows of the docking group.
  void GetSnapOffset(UIWindow* window, int* dx, int* dy, bool groupMode);
  // Refreshes (while snapping between windows is on) and answers the
  // window's snapping record.
  SnapRect GetWindowSnapInfo(UIWindow* window);
  void RemoveWindowSnapInfo(UIWindow* window);
  size_t SnapMapSize() const { return snapMap_.size(); }
  // The window-snapping option: while 0 the snap map is neither filled nor
  // refreshed nor pruned (the screen borders still attract windows).
  int32_t windowSnapping = 0;
  // The id of the frame window last pressed (-1 none).
  int32_t lastPressedFrameId = -1;
  // The item-comparison switch (the inventory's comparison check box): while
  // on, a clicked item link also opens the comparison with the worn item.
  uint8_t itemComparison = 0;
  // The script function "GetBeHaviorOfWindow" (d>s): the text it gives for
  // a window id; false when the call fails (unset: it fails).
  std::function<bool(int windowId, std::string* text)> behaviorOfWindow;
  // The manners filter over texts that players wrote (unset: texts stay).
  std::function<std::string(const std::string&)> filterWords;
  // The shop-title click switch (a slash command toggles it) and the client
  // state's CClientState::ClearOtherShop (unset: nothing).
  uint8_t shopTitleClick = 0;
  std::function<void()> clearOtherShop;
  // The first text of a hot key (group, index) as the hot-key scripts give
  // it (unset or a failed call: empty).
  std::function<std::string(int group, int index)> hotKeyText;
  // The names of item kinds for item markers in texts (null: markers add no name).
  ui::ItemNames* itemNames = nullptr;
  // What the links of text viewers start outside the window system.
  TagLinkActions* linkActions = nullptr;
  // Deletes every in-game browser and the single browser (unset: nothing);
  // RemoveAllWindows runs it, the browsers' page windows going with the game's.
  std::function<void()> removeBrowsers;

 private:
  // What a special row changes in the standard steps.
  friend class ui_factory::FactoryCall;
  UIWindow* RunFactory(int id, bool* registerIt);
  UIWindow* RunTableRow(const ui_factory::FactoryRow& row, int id, const ui_factory::RowSteps& steps);
  void AfterShown(const ui_factory::FactoryRow& row, UIWindow* window, bool isNew);
  UIWindow* ConstructClass(const std::string& name, int argument);
  UIWindow* MakeStoreSubWindow(int id, int index);
  UIWindow* MakeBasicInfoWindow();
  bool IsFactoryKept(int id) const;
  int32_t* BoundLayoutField(const std::string& name);

  bool IsReplayPlaying() { return context_.replay.IsPlayingBack(); }
  // While a replay is played back with its chat option off, chat lines are
  // dropped and the chat window is not raised.
  bool ChatBlocked();
  // Runs fn over a snapshot of the window list (bottom to top, or reversed),
  // skipping windows deleted meanwhile. The walks are called with their
  // lambdas (no std::function made for each), and the snapshot is held in a
  // buffer kept for the next walk at the same depth (fn may walk again).
  template <class Fn>
  void ForEachWindow(bool topDown, Fn&& fn) {
    const WindowWalk walk(*this, topDown);
    for (const auto& [window, serial] : walk.windows)
      if (walk.Listed(window, serial)) fn(window);
  }
  using WalkSnapshot = std::vector<std::pair<UIWindow*, uint32_t>>;
  class WindowWalk {
   public:
    WindowWalk(UIWindowMgr& manager, bool topDown)
        : windows(manager.BeginWalk(topDown)), manager_(manager), removed_(manager.windowsRemoved_) {}
    ~WindowWalk() { --manager_.walkDepth_; }
    WindowWalk(const WindowWalk&) = delete;
    WindowWalk& operator=(const WindowWalk&) = delete;
    // Whether the window of the snapshot is still in the list. Until a
    // window leaves the list every one of the snapshot is still there: the
    // search of the list for each of them, which made a walk over n windows
    // n * n steps long, is left out.
    bool Listed(UIWindow* window, uint32_t serial) const {
      return manager_.windowsRemoved_ == removed_ || (manager_.IsTopLevel(window) && window->GetSerial() == serial);
    }
    const WalkSnapshot& windows;

   private:
    UIWindowMgr& manager_;
    const uint64_t removed_;
  };
  // The snapshot of the list for a walk one deeper than those running.
  WalkSnapshot& BeginWalk(bool topDown);
  void SweepDeleted();
  void ClearPointersInto(UIWindow* window);
  bool CloseById(int id);
  void DeleteWindowNow(UIWindow* window);
  void EscapeOrder();
  void CaptureBranch(const CMouse& mouse, int ex, int ey);
  int FreeBranch(const CMouse& mouse);
  void SyncTextInput();
  ChatWindowParts* ChatParts();
  bool FocusInChatLine();
  void SendRequest(std::span<const uint8_t> packet);
  void StoreMemorialDungeonPlace(UIWindow* window);
  void MoveFocusTo(UIWindow* control);
  // The first (or last) sibling of the focus that can take the focus.
  UIWindow* FocusEnd(bool first);

  const ui::WindowContext& context_;
  std::shared_ptr<PixelPool> surfacePixels_;
  WindowRegistry registry_;
  std::unique_ptr<CSnapMgr> snap_;
  // Snapping records by window serial (the order of making).
  std::map<uint32_t, std::pair<UIWindow*, SnapRect>> snapMap_;
  HotKeyLayer* hotKeys_ = nullptr;
  std::map<int, CloseHooks> closeHooks_;
  uint32_t serialCounter_ = 0;

  std::map<int, UIWindow*> idMap_;
  std::map<int, UIWindow*> named_;
  // The item-store sub-windows 146 to 152 (entry id - 146).
  std::array<UIWindow*, 7> storeSubs_{};
  // Pictures drawn at screen points, by name: the renderer draws their
  // queued quads later, so each stays until the manager goes.
  std::map<std::string, std::unique_ptr<CDCBitmap>> pictures_;
  uint32_t keyCode_ = 0, modifier_ = 0;
  std::list<int> recent_;
  std::map<int, UIWindow*> chatSubs_;
  UIWindow* savedCaptureRoot_ = nullptr;
  bool keptFlag_ = false;
  std::list<UIWindow*> windows_;  // owned
  // Where each window of windows_ stands in it: a top-level window is told
  // and taken out at once (the actors' balloons and gauges ask for theirs
  // every frame and come and go with them, thousands in a crowd).
  std::unordered_map<const UIWindow*, std::list<UIWindow*>::iterator> topLevel_;
  void Unlist(const UIWindow* window);
  // Counts the times windows left windows_: while it stands still, every
  // window of a snapshot of the list is still listed.
  uint64_t windowsRemoved_ = 0;
  // The snapshots of the walks over the windows, one for each depth of walks
  // within walks (a deque: a deeper walk does not move the ones above it).
  std::deque<WalkSnapshot> walkSnapshots_;
  size_t walkDepth_ = 0;
  std::vector<UIWindow*> deleteList_;
  std::vector<UIWindow*> invalidateList_;
  UIWindow* capture_ = nullptr;
  UIWindow* focus_ = nullptr;
  UIWindow* modal_ = nullptr;
  UIWindow* hover_ = nullptr;
  int32_t modalResult_ = 0;
  CSurface* wallpaper_ = nullptr;  // owned through the renderer
  int screenWidth_ = 0, screenHeight_ = 0;
  bool refreshPassDone_ = false;
  std::map<std::string, UIWindow*> whispers_;
  size_t messageBoxCount_ = 0;  // boxes pushed since the last reset
  // The notices shown (serial and text; those gone are dropped when read)
  // and the text of the modal box up (empty with none).
  std::vector<std::pair<uint32_t, std::string>> notices_;
  std::string modalBoxText_;
  std::vector<std::array<int32_t, 8>> behaviorFlags_;
  UIWindow* autoReturnBox_ = nullptr;
  UIWindow* lastMadeRoot_ = nullptr;
  std::map<int, WndInfo> places_;
  std::vector<UIWindow*> miniParty_;
  std::vector<int> reopen_;
  std::vector<uint32_t> miniPartyCloseQueue_;
  void FlushMiniPartyCloseQueue();
  std::map<std::string, int32_t> layoutValues_;
  std::map<std::string, std::unique_ptr<LayoutRecord>> layoutRecords_;
  bool defaultLayoutDone_ = false;
  WindowFactoryFacts* facts_ = nullptr;
  int constructingId_ = -1;
  std::set<int> keptIds_;

  // Mouse routing state.
  uint32_t prevHoverSerial_ = 0, hoverSerial_ = 0;
  int lastMouseX_ = 0, lastMouseY_ = 0;
  std::string lastChatText_;
  std::deque<RecentChatLine> recentChat_;
  UIWindow* lastClickedRoot_ = nullptr;
  uint8_t keysToEdit_ = 1;
  bool enterDefaultRan_ = false;  // this key press already ran the Enter default action

  // Login art placement.
  int16_t artOffsets_[10] = {};
  uint8_t artSelected_ = 0;
  int32_t gradeWidth_ = 203, gradeHeight_ = 115, gradeX_ = 0, gradeY_ = 0;
};
