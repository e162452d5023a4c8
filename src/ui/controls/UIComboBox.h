#pragma once
// Combo boxes and their drop-down lists.
//
// A drop-down list is a list box whose highlighted row follows the mouse; a
// release reports the row with message 39 to its target window (message
// 83), else to its parent, and closes the floating combo window (id 26).
// Owners fill it with message 31, select with 40 and move the selection with
// 18 and 19; message 0 commits the selection to the target window.
//
// A drop-down control shows the chosen text in a label beside a drop button
// (control id 268): message 6 (268) from the button, or a release on the
// control, opens or closes the list by growing or shrinking the control; a
// chosen row reaches the control's parent as message 39. The floating combo
// windows (26 and 260) are top-level hosts of a list that float above all
// windows; UINewComboBoxCtrl opens window 26 as its list.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/controls/UIListBox.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UIStaticText;
class WindowRegistry;

// The drop-down behaviour over a list-box base (UIListBox, UIListBoxEx or UIListBoxID).
template <typename Base>
class UIDropDownList : public Base {
 public:
  static constexpr int kNoTarget = 10007;

  void Resize(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override { (void)x; (void)y; }
  void OnLBtnDblClk(int x, int y) override { (void)x; (void)y; }
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void UpdateScrollBar() override;

  int32_t targetId = kNoTarget;

 protected:
  // Message 39 with the selection to the target window (or, when allowed,
  // the parent); false when nobody received it.
  bool ReportChoice(bool parentFallback);
  // The two extra values of message 39 (the id lists' row id and data).
  virtual void ChoiceValues(intptr_t* a1, intptr_t* a2);
  // Closes the floating combo window (and the id host holding this list).
  void CloseHost();
  // Appends a row from message 31.
  virtual void AddFromMessage(intptr_t text, intptr_t second, intptr_t third);
  // The colour of a row's text (black unless rows carry colours).
  virtual uint32_t RowTextColour(int row) const {
    (void)row;
    return 0;
  }
  // The bars laid out after a resize.
  virtual void PlaceBarsAfterResize(int width, int height);
};

class UIComboBox : public UIDropDownList<UIListBox> {};

class UIComboBoxEx : public UIDropDownList<UIListBoxEx> {
 protected:
  void AddFromMessage(intptr_t text, intptr_t second, intptr_t third) override;
  uint32_t RowTextColour(int row) const override { return RowColour(row); }
};

class UIComboBoxID : public UIDropDownList<UIListBoxID> {
 public:
  // Appends a row with its id; data other than 0 is kept for the row.
  void AddRow(const std::string& text, int32_t id, int32_t data);
  int32_t RowData(int row) const;
  void ClearItems() override;

 protected:
  void AddFromMessage(intptr_t text, intptr_t second, intptr_t third) override;
  void ChoiceValues(intptr_t* a1, intptr_t* a2) override;

 private:
  std::map<int32_t, int32_t> data_;
};

// The list of the second drop-down control: slim bars, 18-pixel rows,
// optionally centred texts.
class UIComboBoxEx2 : public UIComboBoxEx {
 public:
  UIComboBoxEx2() { rowHeight = 18; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  int32_t alignment = 0;  // 0 left, 1 centred

 protected:
  void PlaceBarsAfterResize(int width, int height) override;
};

// The item-store list: one picture per selected row, 15-pixel rows.
class UIItemStoreComboBox : public UIComboBoxEx {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  uint8_t pink = 0;
};

// --- drop-down controls ---

class UIComboBoxDefWnd : public UIWindow {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void AddItem(const std::string& text, int32_t value);
  // Selects the row and shows its text; the parent hears nothing.
  void SetCurSel(int row);
  std::string GetText() const;
  void ClearItems();
  UIComboBoxEx* List() const { return list_; }
  UIBitmapButton* DropButton() const { return button_; }
  UIStaticText* Label() const { return label_; }
  bool IsOpen() const { return open_ != 0; }

  const uint8_t plainFill = 0;
  int32_t fillRed = 255, fillGreen = 255, fillBlue = 255;
  int32_t frameRed = 0, frameGreen = 0, frameBlue = 0;
  int32_t listHeight = 40;

 protected:
  // The button of three looks at the top right, the list under it, the label.
  void BuildParts(int width, const std::string& looks0, const std::string& looks1, const std::string& looks2);
  void ShowRowText(int row);
  virtual void Toggle();
  uint32_t FillColour() const { return uint32_t(fillRed & 0xFF) | uint32_t(fillGreen & 0xFF) << 8 | uint32_t(fillBlue & 0xFF) << 16; }
  uint32_t FrameColour() const {
    return uint32_t(frameRed & 0xFF) | uint32_t(frameGreen & 0xFF) << 8 | uint32_t(frameBlue & 0xFF) << 16;
  }

  UIBitmapButton* button_ = nullptr;
  UIComboBoxEx* list_ = nullptr;
  UIStaticText* label_ = nullptr;
  uint8_t open_ = 0;
};

class UIComboBoxDef2Wnd : public UIComboBoxDefWnd {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  int32_t artSet = 0;  // 0 the adventurer-agency art, 1 the login art
  int32_t centre = 0;
  int32_t labelOffset = 0;
  int32_t lastLabelX = 0;
};

class UIComboBox_BmpWnd : public UIComboBoxDefWnd {
 public:
  void OnDraw() override;
  void CreateWithArt(int width, int height, const std::string& buttonPrefix, const std::string& background);
  std::string backgroundArt;
};

// Opens upwards and always sits at x 214.
class UIItemStoreComboBoxWnd : public UIComboBoxDefWnd {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  const uint8_t pinkArt = 0;

 protected:
  void Toggle() override;
};

// The newer combo: its own art, the wheel steps through the rows.
class UIComboBoxV2Wnd : public UIWindow {
 public:
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void CreateWithArt(int width, int height, const std::string& prefix);
  void AddItem(const std::string& text, int32_t value);
  void SetCurSel(int row) { selection = row; }
  std::string GetSelText() const;
  void ClearItems();
  UIComboBoxEx* List() const { return list_; }

  std::string backgroundArt;
  int32_t selection = -1;

 private:
  UIBitmapButton* button_ = nullptr;
  UIComboBoxEx* list_ = nullptr;
};

// Keeps its items itself and opens the floating combo window as its list.
class UINewComboBoxCtrl : public UIWindow {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void AddItem(const std::string& text) { items_.push_back(text); }
  void ClearItems() {
    items_.clear();
    selection = 0;
  }
  void SetItemText(int i, const std::string& text);
  void SetCurSel(int i) { SendMsg(this, WindowMsg::ChooseListRow, i); }
  const std::vector<std::string>& Items() const { return items_; }
  UIStaticText* Label() const { return label_; }
  bool IsOpen() const { return open_ != 0; }

  const uint8_t noFrame = 0;
  const int32_t fillRed = 255, fillGreen = 255, fillBlue = 255;
  const int32_t frameRed = 0, frameGreen = 0, frameBlue = 0;
  int32_t selection = 0;

 private:
  UIBitmapButton* button_ = nullptr;
  UIStaticText* label_ = nullptr;
  uint8_t open_ = 0;
  std::vector<std::string> items_;
};

// --- the floating combo windows ---

// The host of a drop-down list (window 26 holds a UIComboBox, window 260 a
// UIComboBoxID): the list fills the host; the list's choice goes to the
// owner control when one is set, every other message to the list.
class UIComboBoxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ComboBox;
  void OnCreate(int width, int height) override;
  void Resize(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // Makes the control the owner (a null control changes nothing).
  void SetOwner(UIWindow* control);
  // The owner control (null when none or when it is gone).
  UIWindow* Owner() const;
  UIListCore* List() const { return list_; }
  // The style flag of message 173 (1 when its argument was not 0); kept for
  // the newer chat look, read by nobody yet.
  int StyleFlag() const { return styleFlag_; }

 protected:
  virtual UIListCore* MakeList() { return NewChild<UIComboBox>(); }
  UIListCore* list_ = nullptr;
  uint32_t ownerSerial_ = 0;
  int styleFlag_ = 0;
};

class UIComboBoxIDWnd : public UIComboBoxWnd {
 public:
  static constexpr int kWindowId = WindowId::ComboBoxID;

 protected:
  UIListCore* MakeList() override { return NewChild<UIComboBoxID>(); }
};

// The factory rows of windows 26 and 260 (kept, 16 x 16, placed at the
// screen's (200, 300) of a 640 x 480 layout).
void RegisterComboBoxWindows(WindowRegistry& registry);
