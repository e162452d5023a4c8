#pragma once
// The castles the guild holds, as the guild information page lists them: a
// list of the castles' names (castles the scripts give no name are left
// out, each row keeping the id of its castle), a two-entry menu opened by a
// right-click on a row (move to the castle after a confirmation that states
// the zeny cost, or ask for the castle's commerce and defence values) and
// the confirmation dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"
#include "ui/core/UIFrameWnd.h"

namespace ui {
class GuildExtraData;
}

class UIListBoxAgit : public UIListBox {
 public:
  static constexpr int kControlId = 553;
  static constexpr int kWidth = 95, kHeight = 158, kRowHeight = 13;

  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // The rows anew from the guild's castles: those with a name, in order.
  void SetCastles(const std::vector<int32_t>& castles, ui::GuildExtraData* data);
  // The castle of a row (0 for a row that is none).
  int32_t CastleAt(int row) const;

 private:
  std::vector<int32_t> castleIds_;  // one per row
};

class UIListBoxAgitMenu : public UIListBox {
 public:
  static constexpr int kControlId = 554;
  static constexpr int kWidth = 120, kHeight = 35;
  enum Entry { kMove = 0, kValues = 1 };

  explicit UIListBoxAgitMenu(ui::GuildExtraData* data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnDown(int x, int y) override;
  // 48 (entry): runs the entry for the castle the menu is open for.
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  // Shown at (x, y) for a castle; hidden.
  void OpenFor(int x, int y, int32_t castleId);
  void Close();
  int32_t CastleId() const { return castleId_; }
  int Hovered() const { return hovered_; }

 private:
  void MoveToCastle();

  ui::GuildExtraData* data_;
  int32_t castleId_ = 0;  // the castle the menu is open for, 0 when closed
  int hovered_ = -1;
};

// The confirmation of a move to a castle: OK asks the game mode to move the
// player there; either button closes it.
class UIAgitMessageBox : public UIFrameWnd {
 public:
  static constexpr int kOk = 182, kCancel = 183;
  static constexpr int kWidth = 310, kHeight = 130;

  UIAgitMessageBox(int32_t castleId, std::string text) : castleId_(castleId), text_(std::move(text)) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  int32_t CastleId() const { return castleId_; }
  const std::string& Text() const { return text_; }

 private:
  int32_t castleId_;
  std::string text_;
};

namespace ui::guild {

// The list and its menu as children of the guild information page's window.
struct GuildCastleParts {
  UIListBoxAgit* list = nullptr;
  UIListBoxAgitMenu* menu = nullptr;

  // Makes both; the list's left edge is `listX`.
  void Create(UIWindow& page, int listX, GuildExtraData* data);
  void Update(const std::vector<int32_t>& castles, GuildExtraData* data);
  // Messages 162 and 163 of the page; false for other messages.
  bool OnMessage(UIWindow& page, WindowMsg message, intptr_t a1, intptr_t a2);
  // Any click on the page closes an open menu.
  void CloseMenu(UIWindow& page);
};

}  // namespace ui::guild
