#pragma once
// A chat tab split off the chat window: a small frameless window with the
// tab's caption, a history box of the line kinds the tab's flags select and a
// corner grip. Its record stays in the client state's split-off list, and the
// window writes its place and size back into it. Dropped with its lower left
// corner on the chat window (while unlocked) it docks back.
#include <cstdint>
#include <string>

#include "ui/chat/ChatWindowPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UIChatHisBox;
class UIEditCtrl2;
class UIResizer;
class UIWindowMgr;

// What the chat window and its split-off windows share: the art folders of
// the two looks, a button's three looks (it takes the normal one's size), and
// the renumbering of a tab list from 0 in order.
extern const std::string kChatBasicArt;
extern const std::string kChatRenewalArt;
void SetChatButtonLooks(UIBitmapButton* button, const std::string& folder, const char* normal, const char* over,
                        const char* pressed);
void RenumberChatTabs(script::SubChatTabList& tabs);

class UISubChatHisWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SubChatHistoryNew;
  static constexpr int kCaptionHeight = 16;
  static constexpr int kBottomMargin = 15;

  UISubChatHisWnd(ui::ChatWindowServices& services, int index);

  void Resize(int width, int height) override;
  void Move(int x, int y) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  bool GetOverlayRect(WindowRect* out) override;
  void DrawOverlay() override;

  void ApplyArtSet();
  void LayoutTopButtons();
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  // Gives every split-off window of the manager its key as its index again.
  static void RenumberAll(UIWindowMgr& manager);
  const std::string& Caption() const { return caption_; }
  int CaptionWidth() const { return captionWidth_; }
  UIChatHisBox* History() const { return history_; }
  UIEditCtrl2* RenameEdit() const { return renameEdit_; }

 private:
  script::SUB_CHAT_TAB* Record();
  void AddLine(const char* text, uint32_t colour, const char* speaker);
  void DeleteTab();
  void FinishRename();
  void TakeLayout(LayoutRecord* record);

  ui::ChatWindowServices& services_;
  int index_;
  std::string caption_;
  int32_t captionWidth_ = 71;
  WindowRect overlay_;
  UIChatHisBox* history_ = nullptr;
  UIResizer* grip_ = nullptr;
  UIBitmapButton* dockButton_ = nullptr;
  UIBitmapButton* optionButton_ = nullptr;
  UIBitmapButton* deleteButton_ = nullptr;
  UIEditCtrl2* renameEdit_ = nullptr;
  // The saved rectangle of the legacy windows 130 and 131 (they have no record).
  LayoutRecord* layout_ = nullptr;
};

// Two 32-pixel toggle icons at the chat window's lower right corner showing
// the manager's flags "ONSTSUBCHAT" and "ONBTSUBCHAT" (window 133).
class UISubChatMiniWnd : public UIFrameWnd {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
