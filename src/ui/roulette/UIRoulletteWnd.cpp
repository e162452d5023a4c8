/*
 * Runs the roulette window on top of a board object that holds the round. OnProcess turns the
 * mouse state of the buttons into arrows, sprites and Command messages, HandleMsg turns those
 * commands into requests, and DrawAfterQuads moves the sweep on as frames are rendered.
 * startAllowed_ ties them together: a spin request clears it and the end of the sweep sets it
 * again. The board can be null, so each method that uses it checks first.
 */
#include "ui/roulette/UIRoulletteWnd.h"

#include <climits>
#include <string>

#include "requests/roulette/RouletteRequests.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kRefusalColour = 0x6464FF;
// Controls are hidden by moving them, not by removing them. The largest sprite is 99 by 99, so at
// -100 it ends before the window's origin.
constexpr int kHidden = -100;
constexpr int kTopStage = 6;
constexpr int kNoArrow = INT_MIN;
// Where the buttons stand when shown.
constexpr int kStartX = 339, kCollectX = 203, kButtonY = 398;
constexpr int kStartTip = 2684, kCollectTip = 2683;

std::string Art(const std::string& name) { return ui_art::Basic("roullette\\" + name); }

// These are the same tests that ArrowOffset uses to pick the starting stage, so the two have to
// change together.
bool CanSpin(const state::RouletteBoard& b) { return b.points[2] > 0 || b.points[1] >= 10 || b.points[0] >= 10; }

}  // namespace

void UIRoulletteWnd::OnCreate(int width, int) {
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kClose);
  // The buttons are created out of view, and LayoutButtons places them once the board allows it.
  start_ = AddLookButton(*this, kStart, {Art("StartRoullette_a.bmp"), Art("StartRoullette_a.bmp"),
                                         Art("StartRoullette_b.bmp")});
  start_->Move(kHidden, kHidden);
  collect_ = AddLookButton(*this, kCollect, {Art("GetWinPrize_a.bmp"), Art("GetWinPrize_a.bmp"),
                                             Art("GetWinPrize_b.bmp")});
  collect_->Move(kHidden, kHidden);
  // The mode is read once, here. A window that is already open keeps its kind of buttons, and
  // outside sprite mode the three sprite pointers stay null.
  spriteMode_ = data_.SpriteMode() == 2;
  if (spriteMode_) {
    const auto sprite = [this](const char* stem, int w, int h) {
      auto* button = NewChild<UISpriteButton>();
      button->SetSpriteName(std::string("sprite\\roullette\\") + stem + ".spr");
      button->SetActName(std::string("sprite\\roullette\\") + stem + ".act");
      button->Create(w, h);
      button->Move(kHidden, kHidden);
      button->currentAction = 0;
      button->currentFrame = 0;
      button->animate = 1;
      AddChild(button);
      return button;
    };
    startSprite_ = sprite("Start", 99, 99);
    collectSprite_ = sprite("GetWinPrize", 99, 99);
    arrowSprite_ = sprite("stageArrow", 35, 40);
  }
}

// Order matters here: sprites are first placed over a hovered button, then presses are handled,
// and last everything is hidden again if the cursor or a spin calls for it.
void UIRoulletteWnd::OnProcess() {
  const state::RouletteBoard* b = data_.Board();
  if (!b) return;
  const bool spinning = b->Spinning(), shown = b->ResultShown() && !b->Blank();
  int arrowY = kNoArrow;
  if (start_ && start_->GetState() == 1 && startAllowed_) {
    // The arrow at the stage the next spin starts from.
    if (!spinning) arrowY = 337 - 40 * (b->Stage() + ArrowOffset());
    // With a result on show the next spin is one stage up: at stage 2 the arrow goes to 297 - 80 =
    // 217, the same as 337 - 40 * 3.
    if (shown) arrowY = 297 - 40 * b->Stage();
    if (spriteMode_) {
      if (!spinning) {
        // The sprite takes exactly the place of the bitmap button, and because only a hovered
        // start button leads here, it appears just when the mouse is on it.
        startSprite_->Move(kStartX, kButtonY);
        startSprite_->toolTip = MsgText(kStartTip);
      }
      if (arrowY != kNoArrow) arrowSprite_->Move(480, arrowY);
    }
    start_->SetLook(0);
  }
  if (!spriteMode_) {
    // The arrow bitmap stands in for the sprite while the start button is
    // under the mouse.
    if (arrowY != hoverArrowY_) {
      // The value is stored and a redraw asked for only when the arrow moves or goes, not on each
      // pass.
      hoverArrowY_ = arrowY;
      Invalidate();
    }
    // The code below uses the sprites without a null check, so bitmap mode has to leave here.
    return;
  }
  if (startSprite_->GetState() == 2) {
    startSprite_->SetLook(3);
    startSprite_->Move(kHidden, kHidden);
    startSprite_->toolTip.clear();
    // A press on the sprite becomes a Command with the start button's id, so HandleMsg applies the
    // same startAllowed_ check to it. The sprite is hidden first.
    SendMsg(this, WindowMsg::Command, kStart);
    start_->SetLook(2);
  }
  if (collect_ && collect_->GetState() == 1) {
    collectSprite_->Move(kCollectX, kButtonY);
    collectSprite_->toolTip = MsgText(kCollectTip);
    collect_->SetLook(0);
  }
  if (collectSprite_->GetState() == 2) {
    collectSprite_->SetLook(3);
    collectSprite_->Move(kHidden, kHidden);
    collectSprite_->toolTip.clear();
    SendMsg(this, WindowMsg::Command, kCollect);
    collect_->SetLook(2);
  }
  // This comes after the placing above, so it also takes back a sprite that was moved into view in
  // this same pass.
  if (data_.CursorAction() != 2 || spinning) {
    for (UISpriteButton* sprite : {startSprite_, collectSprite_, arrowSprite_}) sprite->Move(kHidden, kHidden);
    Invalidate();
  }
  if (b->ResultShown()) collectSprite_->Invalidate();
  if (!spinning) {
    startSprite_->Invalidate();
    arrowSprite_->Invalidate();
  }
}

// After a result that is not blank the next spin starts one stage higher, unless that would pass
// the last stage. Otherwise the balances decide, from index 2 down: points of {50, 10, 0} give 2,
// because points[1] is tested before points[0].
int UIRoulletteWnd::ArrowOffset() const {
  const state::RouletteBoard* b = data_.Board();
  if (!b) return 0;
  if (b->ResultShown()) return b->Stage() + 1 < state::RouletteBoard::kStages && !b->Blank() ? 1 : 0;
  if (b->points[2] > 0) return 0;
  if (b->points[1] >= 10) return 2;
  if (b->points[0] >= 10) return 4;
  return 0;
}

// Later steps override earlier ones: start is shown if a spin can be paid for, then hidden again
// while one is running. With a result on show it is offered below the top stage whatever the
// balances are.
void UIRoulletteWnd::LayoutButtons() {
  const state::RouletteBoard* b = data_.Board();
  if (!b) return;
  if (b->Stage() != kTopStage && CanSpin(*b)) start_->Move(kStartX, kButtonY);
  if (b->Spinning()) {
    start_->Move(kHidden, kHidden);
    if (arrowSprite_) arrowSprite_->Move(kHidden, kHidden);
  }
  if (b->ResultShown()) {
    collect_->Move(kCollectX, kButtonY);
    if (b->Stage() != kTopStage) start_->Move(kStartX, kButtonY);
  } else {
    collect_->Move(kHidden, kHidden);
    if (collectSprite_) collectSprite_->Move(kHidden, kHidden);
  }
}

void UIRoulletteWnd::OnDraw() {
  state::RouletteBoard* b = data_.Board();
  // The title bar draws the base button's picture itself: the window has no
  // base button.
  DrawTitleBar(true, MsgText(2641));
  // If the background picture cannot be drawn, a plain fill covers the same area below the title
  // bar.
  if (!DrawBitmap(0, 17, ui_art::Bitmap(*this, Art("roulletteBG.bmp")), true)) FillRect(0, 17, width_, height_ - 17, 0xE8E0D8);
  // Title and background are drawn before this check, so the window keeps its face while there is
  // no board.
  if (!b) return;
  // The balances, top to bottom.
  for (int i = 0; i < 3; ++i)
    DrawText(575, 134 + 84 * i, MakeEllipsisString(std::to_string(b->points[static_cast<size_t>(i)]), 25), -1, 0, 12,
             0x000000, false, false);
  if (b->Spinning() || (b->ResultShown() && !b->Blank()))
    DrawBitmap(482, 344 - 40 * b->Stage(), ui_art::Bitmap(*this, Art("stageArrow.bmp")), true);
  if (!spriteMode_ && hoverArrowY_ != kNoArrow)
    DrawBitmap(480, hoverArrowY_, ui_art::Bitmap(*this, Art("stageArrow.bmp")), true);
  // The buttons are placed from the board on each draw, so a change on the board moves them only
  // once the window is redrawn.
  LayoutButtons();
  const bool live = b->Spinning() || b->ResultShown();
  for (const state::RoulettePrize& p : b->Prizes()) {
    const state::RouletteCell cell = state::RouletteCellPos(p.stage, p.column);
    if (live && p.stage == b->Stage())
      DrawItemIconWithCount(cell.x, cell.y, p.item, true, false);
    else
      DrawItemIconCount(1, cell.x, cell.y, p.item, true, false);
  }
  // A count of 0 marks an empty record, here and in the mouse handlers.
  if (b->ResultShown() && b->WonPrize().count != 0) DrawItemIconWithCount(189, 145, b->WonPrize(), true, false);
  if (b->BonusItem().count != 0) DrawItemIconWithCount(60, 135, b->BonusItem(), true, false);
}

void UIRoulletteWnd::DrawAfterQuads() {
  state::RouletteBoard* b = data_.Board();
  const ui::WindowContext* context = Context();
  if (!b || !context) return;
  // The box first (a reset box is empty and shows nothing), then the sweep's
  // step. The box is in screen coordinates and does not follow a moved
  // window.
  const auto& box = b->Box();
  // Corner 5 gives the left and top, corners 0 and 1 the width, corners 0 and 5 the height.
  // Corners 0 at (100, 50), 1 at (130, 50) and 5 at (100, 20) give a 30 by 30 box at (100, 20).
  if (box[1].x > box[0].x && box[0].y > box[5].y)
    context->screen.DrawSolidRect(static_cast<int>(box[5].x), static_cast<int>(box[5].y),
                                  static_cast<int>(box[1].x - box[0].x), static_cast<int>(box[0].y - box[5].y),
                                  box[0].colour);
  if (b->Step(NowMs()) == state::RouletteBoard::Advance::kStopped) {
    // The sweep ends on the won cell: the collect button comes, and starting
    // is allowed again.
    startAllowed_ = true;
    Invalidate();
  }
}

// The empty override keeps a press on the window's face from reaching the base class's handler.
void UIRoulletteWnd::OnLBtnDown(int, int) {}

// Besides returning the item, this records the cell in hitStage_ and hitColumn_, which RecordAt
// reads right afterwards. A cell without a prize returns an empty record but still counts as hit;
// a miss leaves both at -1.
ITEM_INSTANCE UIRoulletteWnd::HitTestPrize(int x, int y) {
  hitStage_ = hitColumn_ = -1;
  const state::RouletteBoard* b = data_.Board();
  if (!b) return ITEM_INSTANCE();
  // The condition holds for r = 0 to 6, and stage r has 9 - r columns, which makes 42 cells. Each
  // stage is 40 pixels higher and begins 36 further right: the point (230, 310) falls in stage 1,
  // column 1, whose x range is 230 to 257.
  for (int r = 0; 344 - 40 * r > 64; ++r) {
    if (y < 344 - 40 * r || y > 370 - 40 * r) continue;
    for (int c = 0; c <= 8 - r; ++c) {
      const int e = 36 * (r + c) + 185;
      if (x < e - 27 || x > e) continue;
      hitStage_ = r, hitColumn_ = c;
      if (const state::RoulettePrize* p = b->PrizeAt(r, c)) return p->item;
      return ITEM_INSTANCE();
    }
  }
  return ITEM_INSTANCE();
}

// *px and *py are written only when something is hit, so callers set them to 0 first. They are
// relative to the window; for stage 1, column 1 they become 227 and 290.
ITEM_INSTANCE UIRoulletteWnd::RecordAt(int x, int y, int* px, int* py) {
  const state::RouletteBoard* b = data_.Board();
  if (!b) return ITEM_INSTANCE();
  if (b->ResultShown() && x >= 186 && x <= 216 && y >= 143 && y <= 173) {
    *px = 186, *py = 130;
    return b->WonPrize();
  }
  if (x >= 60 && x <= 88 && y >= 133 && y <= 163) {
    *px = 57, *py = 121;
    return b->BonusItem();
  }
  ITEM_INSTANCE item = HitTestPrize(x, y);
  if (hitStage_ >= 0) *px = (hitStage_ + hitColumn_) * 36 + 155, *py = 330 - 40 * hitStage_;
  return item;
}

void UIRoulletteWnd::OnMouseHover(int x, int y) {
  int px = 0, py = 0;
  const ITEM_INSTANCE item = RecordAt(x, y, &px, &py);
  const ui::WindowContext* context = Context();
  if (item.count == 0 || !context) return;
  int ax = 0, ay = 0;
  // The balloon needs screen coordinates, so the window's own position is added to the place
  // RecordAt gave.
  GetAbsolutePos(&ax, &ay);
  const ItemTextPieces name = MakeItemDisplayText(item, false, true);
  context->mode.ShowBalloonText(name.text, ax + px, ay + py,
                                static_cast<int32_t>(context->state.GetItemNameColor(item)), false, false);
}

void UIRoulletteWnd::OnRBtnDown(int x, int y) {
  int px = 0, py = 0;
  ITEM_INSTANCE item = RecordAt(x, y, &px, &py);
  if (item.count != 0) ShowItemDescription(*this, item);
}

// Without a window context the packet is dropped silently.
void UIRoulletteWnd::Send(const std::vector<uint8_t>& packet) {
  if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
}

intptr_t UIRoulletteWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  state::RouletteBoard* b = data_.Board();
  if (message == WindowMsg::Refresh) {
    Invalidate();
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kClose) {
    // The window refuses to close while the sweep runs and tells the player so in the chat.
    if (b && b->Spinning()) {
      if (UIWindowMgr* m = Manager()) m->ChatLine(MsgText(2640), kRefusalColour);
    } else if (UIWindowMgr* m = Manager()) {
      // Closing ends the round on the board (the window manager sends the
      // close notice). Not in the destructor: at the program's end the board
      // goes before the windows do.
      if (b) b->Reset();
      m->DeleteWindow(WindowId::Roulette);
    }
    return 0;
  }
  // The flag blocks a second request until DrawAfterQuads sees the sweep stop or SetStartAllowed
  // sets it again.
  if (a1 == kStart && startAllowed_) {
    Send(requests::RequestRouletteSpin());
    startAllowed_ = false;
  } else if (a1 == kCollect && b && b->ResultShown()) {
    // The cast keeps only the low eight bits of a2.
    Send(requests::RequestRoulettePrize(static_cast<uint8_t>(a2)));
  }
  // Any other command ends here too and is not passed on to the base class.
  return 0;
}

void RegisterRouletteWindows(WindowRegistry& registry, RouletteWindowData* data) {
  // The pointer is dereferenced when a window is created, so data must be valid by then and
  // outlive the window, which keeps a reference to it.
  registry.RegisterClass("UIRoulletteWnd", [data](int) -> UIWindow* { return new UIRoulletteWnd(*data); });
}
