// The shared look of frame windows: title-bar buttons, the title bar, the
// button bar, the body, the nine-piece system box, and item slots with their
// icons, counts and display texts.
#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "resource/BitmapRes.h"
#include "script/ItemInstance.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Already holds the interface folder, so names built on it go to ui_art::Bitmap as they are;
// passing them through Ui() or Basic() would add the folder twice.
const std::string kBasic = std::string(ui_art::kUiFolder) + "basic_interface\\";

// Rounds up so that tiles leave no gap: 30 pixels in steps of 14 give (30 + 13) / 14 = 3 tiles. A
// zero or negative length gives 0, so the tiling loops do not run when the end pieces fill the
// width.
int CeilDiv(int value, int step) { return value <= 0 ? 0 : (value + step - 1) / step; }

// Sets the three looks (0 normal, 1 mouse over, 2 pressed) before Create, because the size is read
// from the button's bitmap fields. The button is not yet in the window's child list: each caller
// places it and then calls AddChild.
UIBitmapButton* MakeLookButton(UIFrameWnd& frame, const std::string& normal, const std::string& over,
                               const std::string& pressed) {
  auto* button = frame.NewChild<UIBitmapButton>();
  button->SetBitmapName(normal, 0);
  button->SetBitmapName(over, 1);
  button->SetBitmapName(pressed, 2);
  button->Create(button->bitmapWidth, button->bitmapHeight);
  return button;
}

}  // namespace

// --- title-bar buttons ---

UIBitmapButton* UIFrameWnd::MakeBaseButton() {
  // Mouse over and pressed share one picture. No id or tool tip is set here, unlike in the other
  // button makers.
  UIBitmapButton* button =
      MakeLookButton(*this, kBasic + "sys_base_off.bmp", kBasic + "sys_base_on.bmp", kBasic + "sys_base_on.bmp");
  button->Move(3, 3);
  AddChild(button);
  return button;
}

UIBitmapButton* UIFrameWnd::MakeCloseButton(const char* toolTip, int width) {
  UIBitmapButton* button =
      MakeLookButton(*this, kBasic + "sys_close_off.bmp", kBasic + "sys_close_on.bmp", kBasic + "sys_close_on.bmp");
  // Measured from the right edge, so a window 280 wide puts it at x = 266. A caller passes a width
  // when the title bar is not as wide as the window, or when width_ is not yet final.
  button->Move((width ? width : width_) - 14, 3);
  button->SetId(196);
  button->SetToolTip(toolTip);
  AddChild(button);
  return button;
}

UIBitmapButton* UIFrameWnd::MakeBigCloseButton(const char* toolTip, int width) {
  UIBitmapButton* button = MakeLookButton(*this, kBasic + "big_sys_close_off.bmp", kBasic + "big_sys_close_on.bmp",
                                          kBasic + "big_sys_close_on.bmp");
  // Aligned by the button's own width, which is known only because MakeLookButton has already
  // called Create.
  button->Move((width ? width : width_) - button->GetWidth(), 0);
  button->SetId(196);
  button->SetToolTip(toolTip);
  AddChild(button);
  return button;
}

UIBitmapButton* UIFrameWnd::MakeMiniButton(const char* toolTip, int width) {
  UIBitmapButton* button =
      MakeLookButton(*this, kBasic + "sys_mini_off.bmp", kBasic + "sys_mini_on.bmp", kBasic + "sys_mini_on.bmp");
  // 28 pixels from the right edge is 14 to the left of the place MakeCloseButton uses, so both fit
  // side by side when they are given the same width.
  button->Move((width ? width : width_) - 28, 3);
  button->SetId(197);
  button->SetToolTip(toolTip);
  AddChild(button);
  return button;
}

UIBitmapButton* UIFrameWnd::MakeNumberedBitmapButton(int id, int x, int y, const char* stem, const char* toolTip,
                                                     bool folder) {
  // A null stem makes no button at all, so callers that may pass one must be ready for a null
  // result.
  if (!stem) return nullptr;
  // With folder false the stem must carry its own path. A stem "a" then loads a_1.bmp, a_2.bmp and
  // a_3.bmp as the normal, mouse-over and pressed looks.
  const std::string base = (folder ? std::string(ui_art::kUiFolder) : std::string()) + stem;
  UIBitmapButton* button = MakeLookButton(*this, base + "_1.bmp", base + "_2.bmp", base + "_3.bmp");
  button->Move(x, y);
  button->SetId(id);
  button->SetToolTip(toolTip);
  AddChild(button);
  return button;
}

UIBitmapButton* UIFrameWnd::MakeStemButton(int id, int x, int y, const std::string& stem, const char* toolTip) {
  // Works like MakeNumberedBitmapButton, but the looks are told apart by the endings _out, _over
  // and _press, and the interface folder is always put in front.
  const std::string base = std::string(ui_art::kUiFolder) + stem;
  UIBitmapButton* button = MakeLookButton(*this, base + "_out.bmp", base + "_over.bmp", base + "_press.bmp");
  button->Move(x, y);
  button->SetId(id);
  button->SetToolTip(toolTip);
  AddChild(button);
  return button;
}

UICheckBox* UIFrameWnd::MakeCheckBox(int id, int width, int height, const char* label, int x, int y, bool checked,
                                     const char* toolTip) {
  auto* box = NewChild<UICheckBox>();
  box->Create(width, height);
  box->SetBitmapsAndText(std::string(ui_art::kUiFolder) + "checkbox_1.bmp",
                         std::string(ui_art::kUiFolder) + "checkbox_0.bmp", label);
  box->Move(x, y);
  box->SetId(id);
  box->SetCheck(checked ? 1 : 0);
  box->SetToolTip(toolTip);
  AddChild(box);
  return box;
}

// --- frame art ---

int UIFrameWnd::DrawTitleBar(bool icon, const std::string& caption, int width, bool builtInCaption) {
  if (!width) width = width_;
  const CBitmapRes* left = ui_art::Bitmap(*this, kBasic + "titlebar_left.bmp");
  const CBitmapRes* right = ui_art::Bitmap(*this, kBasic + "titlebar_right.bmp");
  const CBitmapRes* mid = ui_art::Bitmap(*this, kBasic + "titlebar_mid.bmp");
  // A missing end piece counts as 0 wide, so the middle tiles then run on to that edge of the bar.
  const int lw = left ? left->GetWidth() : 0, rw = right ? right->GetWidth() : 0;
  if (left) DrawBitmap(0, 0, left, false);
  if (right) DrawBitmap(width - rw, 0, right, false);
  int midHeight = 0;
  if (mid && mid->GetWidth() > 0) {
    const int mw = mid->GetWidth();
    midHeight = mid->GetHeight();
    // The count is rounded up: with 256 pixels between the ends and a middle piece 10 wide, 26
    // tiles are drawn and the last one reaches 4 pixels into the right piece.
    const int tiles = CeilDiv(width - rw - lw, mw);
    for (int i = 0; i < tiles; ++i) DrawBitmap(lw + i * mw, 0, mid, false);
  }
  // The caption is placed from the bottom of the middle piece: a height of 17 puts the black text
  // at y = 3. The white copy one pixel right and down must be drawn first, so that it shows only
  // as a shadow.
  if (builtInCaption) {
    DrawBuiltInText(19, midHeight - 13, caption, 12, 0xFFFFFF);
    DrawBuiltInText(18, midHeight - 14, caption, 12, 0x000000);
  } else {
    DrawText(19, midHeight - 13, caption, 0, 0, 12, 0xFFFFFF, false, false);
    DrawText(18, midHeight - 14, caption, 0, 0, 12, 0x000000, false, false);
  }
  if (icon) DrawBitmap(3, 3, ui_art::Bitmap(*this, kBasic + "sys_base_off.bmp"), true);
  return midHeight;
}

int UIFrameWnd::DrawButtonBar(int style, int width, int rows) {
  if (!width) width = width_;
  auto piece = [&](const char* stem) {
    // Style 0 has no number in its file names; style 2 loads btnbar_left2.bmp and so on.
    const std::string name = style == 0 ? kBasic + stem + ".bmp" : kBasic + stem + std::to_string(style) + ".bmp";
    return ui_art::Bitmap(*this, name);
  };
  const CBitmapRes* left = piece("btnbar_left");
  const CBitmapRes* right = piece("btnbar_right");
  const CBitmapRes* mid = piece("btnbar_mid");
  const int lw = left ? left->GetWidth() : 0, lh = left ? left->GetHeight() : 0;
  const int rw = right ? right->GetWidth() : 0;
  for (int k = 1; k <= rows; ++k) {
    // Rows stack upwards from the bottom edge in steps of the left piece's height: with height_
    // 120 and a piece 20 high, row 1 is at y = 100 and row 2 at y = 80.
    const int y = height_ - k * lh;
    if (left) DrawBitmap(0, y, left, false);
    if (right) DrawBitmap(width - rw, y, right, false);
    if (mid && mid->GetWidth() > 0) {
      const int tiles = CeilDiv(width - rw - lw, mid->GetWidth());
      for (int i = 0; i < tiles; ++i) DrawBitmap(lw + i * mid->GetWidth(), y, mid, false);
    }
  }
  // This is the height of a single row, whatever the number of rows drawn.
  return mid ? mid->GetHeight() : 0;
}

void UIFrameWnd::DrawBodyBack(int y, int width, const std::string& skinFile) {
  if (!width) width = width_;
  // A skin file replaces the whole drawn body: it is painted once at its own size, and width plays
  // no part.
  if (!skinFile.empty()) {
    DrawBitmap(0, y, ui_art::Bitmap(*this, skinFile), false);
    return;
  }
  const uint32_t a = ui_art::ColorChip(*this, 14, 6), b = ui_art::ColorChip(*this, 2, 2);
  // The order matters. The 5-pixel strip squares off the top corners of the round box so that the
  // body meets the title bar, then the inner fill covers all but a one-pixel border. The last fill
  // is one pixel shorter at each end, which keeps the bottom corners round.
  DrawRoundBox(0, y, width, height_ - y, a);
  FillRect(0, y, width, 5, a);
  FillRect(1, y, width - 2, height_ - y - 2, b);
  FillRect(2, height_ - 2, width - 4, 1, b);
}

namespace {

// The nine-piece frame from prefix + "lu.bmp" ...; nothing from a missing piece.
void DrawNinePieces(UIWindow& window, const std::string& prefix, int x, int y, int w, int h) {
  auto get = [&](const char* name) { return ui_art::Bitmap(window, prefix + name); };
  const CBitmapRes *lu = get("lu.bmp"), *mu = get("mu.bmp"), *ru = get("ru.bmp"), *lm = get("lm.bmp"),
                   *rm = get("rm.bmp"), *ld = get("ld.bmp"), *md = get("md.bmp"), *rd = get("rd.bmp");
  // Corners are taken as 14 by 14 and edges repeat every 14 pixels. For a width of 100, 72 pixels
  // lie between the corners, which gives 6 tiles ending at 98, past the 86 where the right corner
  // starts.
  const int n = CeilDiv(w - 28, 14), m = CeilDiv(h - 28, 14);
  for (int i = 0; i < n; ++i)
    if (mu) window.DrawBitmap(x + 14 + 14 * i, y, mu, true);
  // Corners come after the edge that leads to them, so they are painted over the part of the last
  // tile that runs into their place.
  if (lu) window.DrawBitmap(x, y, lu, true);
  if (ru) window.DrawBitmap(x + w - ru->GetWidth(), y, ru, true);
  for (int j = 0; j < m; ++j) {
    if (lm) window.DrawBitmap(x, y + 14 + 14 * j, lm, true);
    if (rm) window.DrawBitmap(x + w - rm->GetWidth(), y + 14 + 14 * j, rm, true);
  }
  // The bottom edge and its corners come after the side pieces for the same reason: the last side
  // tile may run down into the bottom row.
  for (int i = 0; i < n; ++i)
    if (md) window.DrawBitmap(x + 14 + 14 * i, y + h - md->GetHeight(), md, true);
  if (ld) window.DrawBitmap(x, y + h - ld->GetHeight(), ld, true);
  if (rd) window.DrawBitmap(x + w - rd->GetWidth(), y + h - rd->GetHeight(), rd, true);
}

}  // namespace

void UIFrameWnd::DrawSysBox(int x, int y, int width, int height) {
  if (!width) width = width_;
  if (!height) height = height_;
  DrawNinePieces(*this, std::string(ui_art::kUiFolder) + "sysbox_", x, y, width, height);
  // Fills exactly the area inside the 14-pixel frame, so this fill may come after the frame
  // without touching its edges.
  FillRect(x + 14, y + 14, width - 28, height - 28, ui_art::ColorChip(*this, 2, 2));
}

void UIFrameWnd::DrawSysBoxEx(const char* prefix, int x, int y, int width, int height, bool tile) {
  // The prefix is used as given, folder included, and must lead to the eight frame names ("lu.bmp"
  // and so on) and, for a tiled inside, to "bg.bmp".
  const std::string stem = prefix ? std::string(prefix) : std::string(ui_art::kUiFolder) + "sysbox_";
  if (width <= 0) width = width_;
  if (height <= 0) height = height_;
  if (tile) {
    const CBitmapRes* bg = ui_art::Bitmap(*this, stem + "bg.bmp");
    // Background tiles are rounded up and can run past the inside area, so here the frame has to
    // be drawn after them to cover the excess, unlike in DrawSysBox.
    for (int j = 0; j < CeilDiv(height - 28, 14); ++j)
      for (int i = 0; i < CeilDiv(width - 28, 14); ++i)
        if (bg) DrawBitmap(x + 14 + 14 * i, y + 14 + 14 * j, bg, false);
  } else {
    FillRect(x + 14, y + 14, width - 28, height - 28, ui_art::ColorChip(*this, 2, 2));
  }
  DrawNinePieces(*this, stem, x, y, width, height);
}

void UIFrameWnd::DrawLabelValueBox(int x, int y, const std::string& label, int value, uint32_t border,
                                   uint32_t fill) {
  const std::string text = label + ":" + std::to_string(value);
  // The second fill is one pixel smaller on every side, which leaves the first colour as a border.
  // The size is fixed at 70 by 16 and the text is centred over the 70.
  FillRect(x, y, 70, 16, border);
  FillRect(x + 1, y + 1, 68, 14, fill);
  DrawTextCentered(x, y + 2, text, 70, 0, 12, ui_art::ColorChip(*this, 22, 2), false);
}

// --- item slots ---

void UIFrameWnd::DrawItemSlotBack(int x, int y) { DrawBitmap(x, y, ui_art::Bitmap(*this, kBasic + "itemwin_mid.bmp"), false); }

void UIFrameWnd::DrawNewItemMark(int x, int y) { DrawBitmap(x, y, ui_art::Bitmap(*this, kBasic + "new_item.bmp"), false); }

void UIFrameWnd::DrawItemIconByName(int x, int y, const std::string& itemIdText, bool identified) {
  const ui::WindowContext* context = Context();
  if (!context) return;
  std::string path;
  context->state.GetItemBmpPath(itemIdText, path, identified);
  // The path from the client state is looked up as it is, without the UI path, hence the false.
  DrawBitmap(x, y, ui_art::Bitmap(*this, path, false), true);
}

void UIFrameWnd::DrawItemIcon(int x, int y, const ITEM_INSTANCE& item, bool identified) {
  // Either the item's own flag or the caller's is enough to show the identified picture.
  DrawItemIconByName(x, y, item.itemIdText, item.identified != 0 || identified);
}

void UIFrameWnd::DrawItemIconCount(int kind, int x, int y, const ITEM_INSTANCE& item, bool identified,
                                   bool plainCount) {
  if (const ui::WindowContext* context = Context()) {
    std::string path;
    context->state.GetItemBmpPath(item.itemIdText, path, item.identified != 0 || identified);
    DrawBitmapTinted(kind, x, y, ui_art::Bitmap(*this, path, false), true, false);
  }
  // The count is drawn even when there is no context and so no icon. Only 0 is left out here,
  // whereas DrawItemIconWithCount leaves out -1 as well.
  if (item.count != 0) DrawItemCount(x, y, item.count, plainCount);
}

void UIFrameWnd::DrawItemCount(int x, int y, int32_t count, bool plainCount) {
  const std::string text = std::to_string(count);
  if (plainCount) {
    DrawText(x + 16, y + 20, text, 0, 0, 11, 0x000000, false, false);
    return;
  }
  // Counts from 1000 up start at the slot's left edge to make room for the digits: 999 is drawn at
  // x + 14, 1000 at x.
  const int tx = count < 1000 ? x + 14 : x, ty = y + 15;
  // Four white copies, each one pixel off in one direction, form an outline; the black text must
  // follow them to stay on top.
  for (const auto& [px, py] : {std::pair{tx + 1, ty}, {tx - 1, ty}, {tx, y + 16}, {tx, y + 14}})
    DrawText(px, py, text, 0, 0, 11, 0xFFFFFF, false, false);
  DrawText(tx, ty, text, 0, 0, 11, 0x000000, false, false);
}

void UIFrameWnd::DrawItemIconWithCount(int x, int y, const ITEM_INSTANCE& item, bool identified, bool plainCount) {
  DrawItemIcon(x, y, item, identified);
  if (item.count != 0 && item.count != -1) DrawItemCount(x, y, item.count, plainCount);
}

// Builds the text by appending pieces in display order and noting the end of each one. Both
// drawing methods cut the text apart again at these ends to colour the maker's piece on its own,
// so text must be added only through add().
ItemTextPieces UIFrameWnd::MakeItemDisplayText(const ITEM_INSTANCE& item, bool blankPiece, bool slotCount) {
  ItemTextPieces out;
  out.ends.reserve(5);
  auto add = [&](const std::string& piece) {
    out.text += piece;
    // An empty piece repeats the previous end: "AB", "" and "CDE" give the ends 2, 2 and 5.
    out.ends.push_back(out.text.size());
  };
  const ItemTables& kinds = ItemKinds();
  auto piece = [&](size_t (ITEM_INSTANCE::*format)(const ItemTables&, std::string&) const) {
    std::string text;
    (item.*format)(kinds, text);
    add(text);
  };
  auto maker = [&] {
    // Taken before the text is appended, since the drawing code knows the maker's piece by
    // comparing its start with this offset. Without a maker it stays npos, which matches no piece.
    out.makerStart = out.text.size();
    std::string text;
    item.FormatMakerName(kinds, text);
    out.makerColour = 0xE04040;
    // With no name to show, message 581 stands in, in another colour, and the window is queued for
    // redrawing so that a name available by then can replace it.
    if (text.empty()) {
      text = MsgText(581) ? MsgText(581) : "";
      out.makerColour = 0x4040E0;
      if (UIWindowMgr* manager = Manager()) manager->QueueInvalidate(this);
    }
    add(text);
  };
  const int32_t language = LanguageType();
  // An unidentified item shows this one piece only, so nothing about its refining, cards or maker
  // gets out.
  if (!item.identified) {
    piece(&ITEM_INSTANCE::CopyUnidentifiedName);
    return out;
  }
  if (item.type == 4 && item.IsPetItem() && item.cards[3] == 1) piece(&ITEM_INSTANCE::FormatPetEggPrefix);
  // These card values select the maker's form of the name. It returns early, so card names and the
  // slot count are never added to it.
  if (item.cards[0] == 254 && item.cards[1] == 0) {
    if (item.refine != 0) piece(&ITEM_INSTANCE::FormatRefine);
    // Language types 12 and 14 put the item name first and the maker last; the others begin with
    // the maker.
    if (language != 12 && language != 14) {
      maker();
      piece(&ITEM_INSTANCE::FormatForgeElement);
      piece(&ITEM_INSTANCE::CopyDescName);
    } else {
      piece(&ITEM_INSTANCE::CopyDescName);
      piece(&ITEM_INSTANCE::FormatForgeElement);
      maker();
    }
    return out;
  }
  if (item.IsGearType()) {
    if (item.refine != 0) piece(&ITEM_INSTANCE::FormatRefine);
    // Card names are tested first, so an item that has them never gets the maker's pieces. This
    // branch and the plain name go on to the slot count; the maker's branch returns before it.
    if (item.HasCards(kinds)) {
      piece(&ITEM_INSTANCE::FormatCardPrefixes);
      piece(&ITEM_INSTANCE::CopyDescName);
      piece(&ITEM_INSTANCE::FormatCardPostfixes);
    } else if (item.IsMakerNamed()) {
      auto makerBlank = [&] {
        maker();
        // The blank adds an end but no text; the drawing methods pass over empty pieces.
        if (blankPiece) add("");
      };
      if (language == 12) {
        piece(&ITEM_INSTANCE::CopyDescName), piece(&ITEM_INSTANCE::FormatForgeElement);
        piece(&ITEM_INSTANCE::FormatForgeStars), makerBlank();
      } else if (language == 14) {
        piece(&ITEM_INSTANCE::FormatForgeStars), piece(&ITEM_INSTANCE::CopyDescName);
        piece(&ITEM_INSTANCE::FormatForgeElement), makerBlank();
      } else {
        piece(&ITEM_INSTANCE::FormatForgeStars), makerBlank();
        piece(&ITEM_INSTANCE::FormatForgeElement), piece(&ITEM_INSTANCE::CopyDescName);
      }
      return out;
    } else {
      piece(&ITEM_INSTANCE::CopyDescName);
    }
    if (slotCount) piece(&ITEM_INSTANCE::FormatSlotCount);
    return out;
  }
  piece(&ITEM_INSTANCE::CopyDescName);
  if (slotCount) piece(&ITEM_INSTANCE::FormatSlotCount);
  return out;
}

// The bright green is darkened to stay readable on the light window faces.
uint32_t UIFrameWnd::ItemNameColour(const ITEM_INSTANCE& item) const {
  // The test for the bright green has to come before the channels are swapped, as it compares
  // red-first values. 0xADFF2F becomes 0x669900 and is returned as 0x009966.
  const uint32_t colour = item.GetNameColor(ItemKinds());
  const uint32_t rgb = colour == 0xADFF2F ? 0x669900 : colour;
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

int UIFrameWnd::DrawItemText(int x, int y, const ITEM_INSTANCE& item, uint32_t flagColour, bool slotCount) {
  ItemTextPieces pieces = MakeItemDisplayText(item, false, slotCount);
  const uint32_t nameColour = ItemNameColour(item);
  int drawnWidth = 0;
  size_t start = 0;
  for (size_t i = 0; i < pieces.ends.size(); ++i) {
    size_t end = pieces.ends[i];
    bool last = false;
    const std::string rest = pieces.text.substr(start);
    // Measures all the text still to be drawn, not just this piece. With width_ 280 and x 20 the
    // limit is 250 pixels.
    const std::string cut = MakeEllipsisString(rest, width_ - x - 10);
    if (cut != rest) {
      // When the text is cut, everything left becomes one piece, drawn in the current piece's
      // colour, and the loop ends after it because the old ends no longer fit the text.
      pieces.text = pieces.text.substr(0, start) + cut;
      end = pieces.text.size();
      last = true;
    }
    const std::string text = pieces.text.substr(start, end - start);
    if (!text.empty()) {
      uint32_t colour = nameColour, shadow = 0xFFFFFF;
      // The maker's colour goes before the damage colour, so on a damaged item the maker's piece
      // keeps its own colour and the rest takes flagColour.
      if (start == pieces.makerStart) {
        colour = pieces.makerColour, shadow = 0xE0E0E0;
      } else if (item.damaged != 0) {
        colour = flagColour, shadow = 0x5050FA;
      }
      DrawTextShadowed(x + drawnWidth, y, text, 0, colour, shadow, 0, 12, false);
      // Must measure with the same font settings as the drawing above, or the next piece would
      // overlap or leave a gap.
      drawnWidth += GetTextWidth(text, 0, 0, 12, false, false);
    }
    start = end;
    if (last) break;
  }
  return drawnWidth;
}

int UIFrameWnd::DrawItemTextColored(int x, int y, int width, const ITEM_INSTANCE& item, uint32_t flagColour,
                                    int lineHeight) {
  (void)flagColour;  // the coloured text shows the enchantment and maker colours only
  const ItemTextPieces pieces = MakeItemDisplayText(item, true, false);
  const uint32_t nameColour = ItemNameColour(item);
  struct Run {
    std::string text;
    uint32_t colour;
  };
  std::vector<Run> runs;
  size_t start = 0;
  for (size_t end : pieces.ends) {
    // Empty pieces are dropped, so the line split below counts only runs that show something.
    if (end > start)
      runs.push_back({pieces.text.substr(start, end - start), start == pieces.makerStart ? pieces.makerColour
                                                                                         : nameColour});
    start = end;
  }
  auto widthOf = [&](const std::string& text) { return GetTextWidth(text, 0, 0, 12, false, false); };
  auto drawRuns = [&](size_t from, size_t to, int lineY) {
    int at = x;
    for (size_t i = from; i < to; ++i) {
      DrawTextShadowed(at, lineY, runs[i].text, 0, runs[i].colour, 0xE0E0E0, 0, 12, false);
      at += widthOf(runs[i].text);
    }
    return at;
  };
  if (widthOf(pieces.text) <= width) return drawRuns(0, runs.size(), y);
  // Two lines: whole pieces on the first while they fit (at least one), the rest on the second.
  size_t split = 0;
  // The first run is taken even if it is too wide, so the first line is never empty. With a width
  // of 100 and runs of 60, 30 and 40, the first two make 90, the third would make 130, and split
  // ends at 2.
  for (int used = 0; split < runs.size(); ++split) {
    const int w = widthOf(runs[split].text);
    if (split > 0 && used + w > width) break;
    used += w;
  }
  // Centres the two lines around the single-line place: y = 50 and a line height of 12 give lines
  // at 44 and 57.
  const int top = y - lineHeight / 2;
  drawRuns(0, split, top);
  const int secondY = top + lineHeight + 1;
  int at = x;
  for (size_t i = split; i < runs.size(); ++i) {
    std::string text = runs[i].text;
    // What is left of the second line after the runs already drawn: a width of 200 with 50 used
    // leaves 135. It can fall below 0, hence the clamp before the cut.
    const int room = width - 15 - (at - x);
    const bool cut = widthOf(text) > room;
    if (cut) text = MakeEllipsisString(text, std::max(0, room));
    DrawTextShadowed(at, secondY, text, 0, runs[i].colour, 0xE0E0E0, 0, 12, false);
    at += widthOf(text);
    // Runs after a cut one are dropped, so the dots end the line.
    if (cut) break;
  }
  return at;
}
