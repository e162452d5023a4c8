#pragma once
// The edition's NPC conversation window (351): the NPC's lines, a list of
// choices for script menus and one button set per page ("next", "OK" with
// "close", or "close"). It shows as a strip across the bottom of the screen
// (modes 0 and 2) or as a centred panel (mode 1). Once open it also takes the
// classic "next", "close" and "clear" packets. Answers go to the game mode
// (next, menu cancel, close) or straight to the map server (the chosen row).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UITagTextViewer;
class WindowRegistry;

namespace ui {
class NpcTalkServices;
}

// The choices of the dialog: keyed rows in the list's font, the selected
// row in orange, no selection bar and no background.
class UINewSayDialog_ChooseList : public UIListBox {
 public:
  void OnDraw() override;
  void SetFont(int face, int size, bool bold, bool italic);
  int32_t fontFace = 0, fontSize = 12;
  uint8_t bold = 0, italic = 0;
};

class UIDakkNew_DialogWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Dialog;
  static constexpr int kNext = 213, kOk = 179, kClose = 216, kList = 565;
  static constexpr int kHeight = 242;
  // The chosen row's answer to the map server: id, NPC id, row + 1.

  explicit UIDakkNew_DialogWnd(ui::NpcTalkServices& services) : services_(services) {}
  bool IsClickThrough() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override { (void)x; (void)y; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;

  // Places the window and its text and buttons for a mode (1 centred panel,
  // else the bottom strip).
  void SetMode(int mode);
  int Mode() const { return mode_; }
  uint32_t NpcId() const { return npcId_; }
  bool PageShown() const { return pageShown_ != 0; }
  bool ClosePending() const { return closePending_ != 0; }
  UITagTextViewer* Viewer() const { return viewer_; }
  UINewSayDialog_ChooseList* List() const { return list_; }
  UIBitmapButton* Button(int id) const;

 private:
  void ClearPage();
  void HideButtons();
  void ShowButtons(bool next, bool ok, bool close);
  void Answer(int control, intptr_t a2, intptr_t a3, intptr_t a4);
  void Restore(const uint8_t* bytes, size_t size);
  void AddLine(const char* text);
  void AddChoice(const char* text);

  ui::NpcTalkServices& services_;
  int32_t mode_ = 0;
  uint32_t npcId_ = 0;
  uint8_t pageShown_ = 0;
  uint8_t closePending_ = 0;
  UITagTextViewer* viewer_ = nullptr;
  UINewSayDialog_ChooseList* list_ = nullptr;
  UIBitmapButton* next_ = nullptr;
  UIBitmapButton* ok_ = nullptr;
  UIBitmapButton* close_ = nullptr;
};

// Registers the dialog's class; the services carry the click stamp shared
// with the classic NPC windows.
void RegisterQuestDialogWindow(WindowRegistry& registry, ui::NpcTalkServices* services);
