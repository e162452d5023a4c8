#pragma once
// The windows of a talk with a scripted NPC: the text window (16) with its
// "next" or "close" button, the menu of answers (17), the number (56) and text
// (100) prompts, and the choice of a warp destination (39). The server drives
// them through packets; the player's answers go to the game mode, which sends
// them back.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls/UIItemTag.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UIEditCtrl;
class UIListBox;
class UIStaticText;
class UITagTextViewer;
class WindowRegistry;

namespace ui {
class NpcTalkServices;
}

// The longest text a replay state block restores (longer ones are cut).
constexpr size_t kNpcReplayTextLimit = 259;

// The NPC's lines and its one button.
class UISayDialogWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SayDialog;
  static constexpr int kButtonId = 213;
  explicit UISayDialogWnd(ui::NpcTalkServices& services) : services_(services) {}
  ~UISayDialogWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void Resize(int width, int height) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;

  UITagTextViewer* Viewer() const { return viewer_; }
  const std::vector<UIBitmapButton*>& Buttons() const { return buttons_; }
  int32_t ModeMessage() const { return modeMessage_; }
  int32_t NpcId() const { return npcId_; }
  bool PageBreak() const { return pageBreak_ != 0; }

 private:
  void Command(int32_t control, intptr_t v1, intptr_t v2, intptr_t v3);
  void AddButton(int32_t id, const std::string& stem);
  void RemoveButton(int32_t id);
  void RestoreState(const uint8_t* bytes, size_t size);

  ui::NpcTalkServices& services_;
  UITagTextViewer* viewer_ = nullptr;
  std::vector<UIBitmapButton*> buttons_;
  int32_t modeMessage_ = 0;
  int32_t npcId_ = 0;
  int32_t pageBreak_ = 0;
  LayoutRecord* layout_ = nullptr;
};

// The NPC's menu: one row per shown answer, each row remembering the index
// of the answer it shows.
class UIChooseWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Choose;
  explicit UIChooseWnd(ui::NpcTalkServices& services) : services_(services) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;

  UIListBox* List() const { return list_; }
  const std::vector<int32_t>& RowMap() const { return rowMap_; }
  int32_t NpcId() const { return npcId_; }

 private:
  void AddAnswer(const std::string& text);
  void Command(int32_t control, intptr_t v1, intptr_t v2, intptr_t v3);

  ui::NpcTalkServices& services_;
  UIListBox* list_ = nullptr;
  std::vector<int32_t> rowMap_;
  int32_t answers_ = -1;
  int32_t npcId_ = 0;
  LayoutRecord* layout_ = nullptr;
};

// The number prompt.
class UINpcEditDialogWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NpcEditDialog;
  explicit UINpcEditDialogWnd(ui::NpcTalkServices& services) : services_(services) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Field() const { return field_; }

 protected:
  // Builds the field and the OK button (the text prompt's are wider).
  void Build(int width, int height, int fieldWidth, int maxLength, int id, const char* initial);
  bool MailGuard();

  ui::NpcTalkServices& services_;
  UIEditCtrl* field_ = nullptr;
  int32_t npcId_ = -1;
};

// The text prompt; its line takes item links (Shift + click in the item
// windows while the line has the focus).
class UINpcTextEditDialogWnd : public UINpcEditDialogWnd, public ItemTagHost {
 public:
  static constexpr int kWindowId = WindowId::NpcTextEditDialog;
  static constexpr int kFieldId = 487;
  using UINpcEditDialogWnd::UINpcEditDialogWnd;
  ~UINpcTextEditDialogWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Puts a link to the item at the end of the line; false when the line
  // takes no more links.
  bool AddItemLink(const ITEM_INSTANCE& item);
  // The line with its links in their send form (empty without links).
  std::string ItemLinkSendText() const;

  // ItemTagHost
  UIWindow& HostWindow() override { return *this; }
  ItemTagEditorView TagEditor() override;

 private:
  void Answer(int32_t control, intptr_t v1, intptr_t v2, intptr_t v3);
  // Brings the link keeper's send form up to the line's text; drops the
  // keeper once the line holds no link.
  void SyncItemTags();

  std::unique_ptr<UIItemTagOnMegaPhone> itemTags_;
};

// The warp destinations of a skill.
class UIChooseWarpWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ChooseWarp;
  explicit UIChooseWarpWnd(ui::NpcTalkServices& services) : services_(services) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;

  UIListBox* List() const { return list_; }
  const std::vector<std::string>& Destinations() const { return destinations_; }

 private:
  void AddDestination(const std::string& text);
  void RestoreState(const uint8_t* bytes, size_t size);

  ui::NpcTalkServices& services_;
  UIStaticText* title_ = nullptr;
  UIListBox* list_ = nullptr;
  std::vector<std::string> destinations_;
  int32_t skillId_ = 0;
};

// Reads the answer "^nItemID^" followed by 1 to 9 decimal digits: the item id
// (false for any other text, a longer run of digits included).
bool ReadItemAnswer(const std::string& text, int32_t* itemId);

// The typed blocks of a window's replay state: tag, 32-bit length, bytes.
// Walks the blocks after the begin tag until the end tag or the last whole
// block; false when the state does not start with the begin tag.
bool WalkReplayBlocks(const uint8_t* bytes, size_t size, uint16_t begin, uint16_t end,
                      const std::function<void(uint16_t tag, const uint8_t* data, size_t length)>& take);

void RegisterNpcTalkWindows(WindowRegistry& registry, ui::NpcTalkServices* services);
