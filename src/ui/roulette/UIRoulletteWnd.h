#pragma once
// The roulette window (269): the board of 42 prize cells, the three point
// balances, the won prize and the bonus item, the start and collect buttons.
// Everything it shows comes from the one roulette board; the highlight box
// advances each time the window is drawn.
#include <cstdint>
#include <vector>

#include "script/ItemInstance.h"
#include "state/roulette/RouletteBoard.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

class UIBitmapButton;
class UISpriteButton;
class WindowRegistry;

// What the roulette window reads: the board (null while none exists), the
// sprite mode of the display options (2: animated sprite buttons over the
// bitmap buttons; any other: the bitmap buttons and arrow alone) and the
// running mode's cursor action (2 the hand).
class RouletteWindowData : public ui::WindowPort {
 public:
  virtual state::RouletteBoard* Board() = 0;
  virtual int SpriteMode() = 0;
  virtual int CursorAction() = 0;
};

class UIRoulletteWnd : public UIFrameWnd, public WindowDrawParts {
 public:
  static constexpr int kWindowId = WindowId::Roulette;
  static constexpr int kClose = 196, kStart = 404, kCollect = 405;

  explicit UIRoulletteWnd(RouletteWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // Each frame the window is rendered: the sweep advances and the highlight
  // box is drawn over the window, in screen coordinates.
  void DrawAfterQuads() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void SetStartAllowed(bool allowed) { startAllowed_ = allowed; }
  bool StartAllowed() const { return startAllowed_; }
  // The stages above the current one where the next spin starts.
  int ArrowOffset() const;
  // The prize cell under a window point (an empty record for none).
  ITEM_INSTANCE HitTestPrize(int x, int y);
  UIBitmapButton* StartButton() const { return start_; }
  UIBitmapButton* CollectButton() const { return collect_; }
  // The animated buttons of sprite mode 2 (null otherwise).
  UISpriteButton* StartSprite() const { return startSprite_; }
  UISpriteButton* CollectSprite() const { return collectSprite_; }
  UISpriteButton* ArrowSprite() const { return arrowSprite_; }

 private:
  void LayoutButtons();
  // The record under the point: a prize cell, the won prize or the bonus
  // item; its place for the balloon goes to *px, *py.
  ITEM_INSTANCE RecordAt(int x, int y, int* px, int* py);
  void Send(const std::vector<uint8_t>& packet);

  RouletteWindowData& data_;
  UIBitmapButton* start_ = nullptr;
  UIBitmapButton* collect_ = nullptr;
  UISpriteButton* startSprite_ = nullptr;
  UISpriteButton* collectSprite_ = nullptr;
  UISpriteButton* arrowSprite_ = nullptr;
  bool spriteMode_ = false;
  bool startAllowed_ = true;
  // Without the sprites: where the arrow stands while the start button is
  // under the mouse (-1: not shown).
  int hoverArrowY_ = -1;
  int hitStage_ = -1, hitColumn_ = -1;
};

void RegisterRouletteWindows(WindowRegistry& registry, RouletteWindowData* data);
