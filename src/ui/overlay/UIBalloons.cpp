/*
 * Draws the small text plates of the client: plain and translucent balloons, name plates with
 * emblem or mark, and the title plates of chat rooms and shops. Text is first broken into lines_,
 * the plate is sized from those lines, and OnDraw later paints them on the plate's own surface, so
 * a change needs both a new size and an Invalidate. Name plates compare old and new content to
 * avoid needless drawing. The room and shop titles receive their data through SetupRecord and turn
 * clicks into requests to the game mode.
 */
#include "ui/overlay/UIBalloons.h"

#include <algorithm>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/text/MarkedTextLines.h"

using ui_art::kKeyColour;

// Appends the pieces of the text to lines, each about n bytes long and cut after the last spaces
// where possible. "hello big world" with n 8 gives "hello ", "big " and "world": at byte 8 the
// last break was 6, so the line ends there and the next limit is 6 + 8 = 14. Spaces at a break
// stay with the line before it.
void SplitTextIntoLines(const std::string& text, std::vector<std::string>& lines, size_t n, int codePage,
                        size_t maxLines, bool charsetMarks) {
  // A width of 0 counts as 1.
  if (n == 0) n = 1;
  const size_t first = lines.size();
  // maxLines counts the new lines, not those already in the vector. The inner min keeps the sum
  // from wrapping when maxLines is SIZE_MAX.
  const size_t limit = lines.size() + std::min(maxLines, SIZE_MAX - lines.size());
  // A line ends after a run of spaces when one was met, else where the
  // width ran out; a line feed ends its line and starts the next one.
  size_t start = 0, brk = 0, pos = 0, end = n;
  while (pos < text.size() && lines.size() < limit) {
    // Steps by whole characters of the code page, so a multi-byte character is not cut in two; the
    // max makes sure the loop moves on by at least one byte.
    pos = std::max(pos + 1, CharNextInCodePage(codePage, text, pos));
    while (pos < text.size() && text[pos] == ' ') brk = ++pos;
    const bool lineFeed = pos < text.size() && text[pos] == '\n';
    if (pos >= end || lineFeed) {
      if (lineFeed) brk = pos++;
      // A break at or before the start belongs to an earlier line, so a word longer than the width
      // is cut where the scan stands.
      const size_t lineEnd = brk > start ? brk : pos;
      lines.push_back(text.substr(start, lineEnd - start));
      start = lineEnd;
      end = start + n;
    }
  }
  // The rest that did not fill a line. Once the limit is reached, the remaining text is dropped.
  if (start < pos && lines.size() < limit) lines.push_back(text.substr(start, pos - start));
  CopyCharsetMark(text, lines, first, charsetMarks, false);
}

// Kinds 4 to 9 map to faces 23 to 28; a kind outside 1 to 9 gives face 0.
int FontKindFace(int kind) {
  switch (kind) {
    case 1: return 21;
    case 2: return 20;
    case 3: return 22;
    default: return kind >= 4 && kind <= 9 ? 19 + kind : 0;
  }
}

// --- UIBalloonText ---

void UIBalloonText::Measure() {
  // The height starts with 4 pixels on top and adds 4 below each line: two lines of 12 give 4 + 16
  // + 16 = 36. The width is the widest line plus 6 on each side, which fits the x of 6 used in
  // drawing.
  int width = 0, height = 4;
  for (const std::string& line : lines_) {
    width = std::max(width, GetTextWidth(line, 0, Face(), fontSize, false, false));
    height += GetTextHeight(line, 0, fontKind == 3 ? 22 : 0, fontSize, false, false) + 4;
  }
  Resize(width + 12, height);
  Invalidate();
}

void UIBalloonText::Split(const std::string& text, int n, bool marked) {
  lines_.clear();
  // Checked while still signed: a zero or negative n becomes 1 instead of a huge size.
  const size_t bytes = size_t(std::max(n, 1));
  if (!marked) {
    SplitTextIntoLines(text, lines_, bytes, TextCodePage(), kMaxLines, TextCharsetMarks());
    return;
  }
  // Colour codes take no room on a line and are never cut in two.
  SplitMarkedTextIntoLines(text, lines_, bytes, false, Manager() ? Manager()->itemNames : nullptr,
                           TextCharsetMarks());
  // The marked splitter is given no line limit, so the surplus is cut off afterwards.
  if (lines_.size() > kMaxLines) lines_.resize(kMaxLines);
}

// An empty text leaves the old lines and size as they are; it does not clear the balloon.
void UIBalloonText::SetText(const std::string& text, int n) {
  if (text.empty()) return;
  Split(text, n, markup != 0);
  if (!lines_.empty()) Measure();
}

// Only breaks the text, without regard to markup. It neither measures nor asks for a redraw, so
// the size stays until something else sets it.
void UIBalloonText::BreakText(const std::string& text, int n) {
  if (text.empty()) return;
  Split(text, n, false);
}

// When the balloon is full the new line is dropped without a sign to the caller.
void UIBalloonText::AddLine(const std::string& text) {
  if (Full()) return;
  lines_.push_back(text);
  Measure();
}

// Replaces one line, with n -1 for the last one. Out-of-range numbers and lines that are empty now
// are left alone. The balloon keeps its size, as nothing is measured again.
void UIBalloonText::SetLine(const std::string& text, int n) {
  if (lines_.empty()) return;
  const size_t at = n == -1 ? lines_.size() - 1 : size_t(n);
  if (n < -1 || at >= lines_.size() || lines_[at].empty()) return;
  lines_[at] = text;
  Invalidate();
}

void UIBalloonText::SetFontSize(int size) {
  fontSize = std::clamp(size, kMinFontSize, kMaxFontSize);
  Measure();
}

// The plain balloon ignores the colour; the translucent one overrides this and keeps it.
void UIBalloonText::SetColorText(const std::string& text, uint32_t) {
  lines_.clear();
  AddLine(text);
}

void UIBalloonText::OnDraw() {
  ClearDC(0xFFFFFF);
  int y = 4;
  for (const std::string& line : lines_) {
    DrawText(6, y, line, 0, 0, fontSize, textColour, false, false);
    y += GetTextHeight(line, 0, 0, fontSize, false, false) + 4;
  }
}

// --- UITransBalloonText ---

void UITransBalloonText::OnCreate(int width, int height) {
  // The fill is kept apart from the surface and uses the position of the window, not local
  // coordinates. That is why Move and Resize below must carry it along.
  fill_ = WindowFillRect{x_, y_, width, height, 0x66000000};
  fontKind = 0;
}

void UITransBalloonText::Resize(int width, int height) {
  UIBalloonText::Resize(width, height);
  fill_.width = width;
  fill_.height = height;
}

void UITransBalloonText::Move(int x, int y) {
  UIBalloonText::Move(x, y);
  fill_.x = x;
  fill_.y = y;
}

// lineColours_ runs parallel to lines_, so both are cleared together before the one line and its
// colour go in.
void UITransBalloonText::SetColorText(const std::string& text, uint32_t colour) {
  lines_.clear();
  lineColours_.clear();
  AddLine(text);
  lineColours_.push_back(colour);
}

void UITransBalloonText::ClearLines() {
  lines_.clear();
  lineColours_.clear();
  Invalidate();
}

void UITransBalloonText::AddColorLine(const std::string& text, uint32_t colour) {
  // Tested here as well as in AddLine: otherwise a dropped line would still leave its colour
  // behind and shift the pairing.
  if (Full()) return;
  AddLine(text);
  // Lines added without a colour get 0 first. After two plain lines a coloured third makes
  // lines_.size() 3, so the list is padded to 2 entries and the colour lands at position 2.
  lineColours_.resize(lines_.size() - 1, 0);
  lineColours_.push_back(colour);
}

void UITransBalloonText::OnDraw() {
  if (lines_.empty()) return;
  ClearDC(kKeyColour);
  DrawRoundBox(0, 0, width_, height_, borderColour);
  const int size = fontKind != 0 ? 12 : fontSize;
  int y = 4;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    // A stored colour of 0 means none was given, so a line asked for in pure black gets textColour
    // instead.
    uint32_t colour = i < lineColours_.size() && lineColours_[i] != 0 ? lineColours_[i] : textColour;
    if (markup)
      DrawColorCodedText(6, y, line, 0, &colour, Face(), size, true);
    else
      DrawTextShadowed(6, y, line, 0, colour, shadowColour, Face(), size, false);
    y += GetTextHeight(line, 0, 0, fontSize, false, false) + 4;
  }
}

// --- UIAchBalloonText and UIColorTransBalloonText ---

void UIAchBalloonText::OnDraw() {
  ClearDC(kKeyColour);
  if (lines_.empty()) return;
  const int h = GetTextHeight(lines_[0], 0, face, fontSize, bold, false);
  const int n = static_cast<int>(lines_.size());
  // Centres the block of lines; the + 4 takes back the gap after the last one. Three lines of 12
  // in a height of 60 give (60 - 48 + 4) / 2 = 8. The height of the first line stands for all of
  // them.
  const int top = (height_ - n * (h + 4) + 4) / 2;
  for (int i = 0; i < n; ++i) {
    const std::string& line = lines_[size_t(i)];
    const int y = i == 0 ? top : top + i * (h + 4) - 4;
    const int x = (width_ - GetTextWidth(line, 0, face, fontSize, bold, false)) / 2;
    DrawTextShadowed(x, y, line, 0, textColour, shadowColour, face, fontSize, bold);
  }
}

void UIColorTransBalloonText::OnDraw() {
  ClearDC(kKeyColour);
  if (lines_.empty()) return;
  uint32_t colour = 0xFFFFFF;
  // Just the first line is drawn, starting in white.
  DrawColorCodedText(6, 4, lines_[0], 0, &colour, 0, 12, false);
}

// --- UINameBalloonText ---

int UINameBalloonText::LineWidth(const std::string& text) const {
  return GetTextWidth(text, 0, 0, settings_.fontSize, settings_.bold, false);
}

// Resizes on a new size or when there is no surface yet, so a plate set again with the same card
// keeps its surface.
void UINameBalloonText::Fit(int width, int height) {
  if (width != GetWidth() || height != GetHeight() || !GetSurface()) Resize(width, height);
}

bool UINameBalloonText::Render(bool force) {
  // Colours are set straight on the plate: a change draws it again.
  if (textColour != drawnText_ || shadowColour != drawnShadow_) Invalidate();
  return UIBalloonText::Render(force);
}

// Builds the lines from the card, works out the size without an emblem, then lets FitWithEmblem
// add the emblem's room. It asks for a redraw only when the lines or the mark differ from before.
void UINameBalloonText::SetLines(const CActorNameCard& card, bool cutAtHash, int markKind) {
  // A plate shown on every frame (a hover) is given the same card each time:
  // its surface is made again and drawn only when what it shows changes.
  const std::vector<std::string> before = std::move(lines_);
  const uint8_t markBefore = markKind_;
  // A moved-from vector has no defined content, so it is cleared before it is filled again.
  lines_.clear();
  std::string name = card.texts[0];
  // "Guard#3" becomes "Guard"; a name without the sign stays whole, as substr then takes
  // everything.
  if (cutAtHash) name = name.substr(0, name.find('#'));
  std::string t[7];
  // t counts one higher than the card: t[2] is texts[1] and t[6] is texts[5]. The name itself is
  // texts[0].
  for (int i = 2; i <= 6; ++i) t[i] = card.texts[size_t(i - 1)];
  UIWindowMgr* m = Manager();
  for (int i = 2; i <= 4; ++i) {
    // Texts 2 to 4 are cut to 259 bytes and then filtered; the name and texts 5 and 6 go through
    // unfiltered.
    t[i] = t[i].substr(0, 259);
    if (m && m->filterWords) t[i] = m->filterWords(t[i]);
  }
  const bool korean = settings_.serviceType == 0;
  char buffer[1024];
  // The short layout puts t[6], t[4] and the name on lines of their own. The long one joins them:
  // with name "Ann", t[5] "Sir", t[2] "Red", t[3] "Blue" and t[4] "Chief" it gives "[Sir] Ann
  // (Red)" and "Blue [Chief]". There t[4] shows only beside a t[3].
  if (settings_.shortLayout) {
    if (!t[6].empty()) lines_.push_back(t[6]);
    if (!t[4].empty()) lines_.push_back(t[4]);
    lines_.push_back(name);
  } else {
    if (!t[6].empty()) lines_.push_back(t[6]);
    std::string line = name;
    if (!t[5].empty()) {
      std::snprintf(buffer, sizeof buffer, "[%s] %s", t[5].c_str(), name.c_str());
      // Copied out of the buffer, since the next snprintf reads line while it writes the buffer.
      line = buffer;
    }
    if (!t[2].empty()) {
      std::snprintf(buffer, sizeof buffer, korean ? "%s『%s』" : "%s (%s)", line.c_str(), t[2].c_str());
      line = buffer;
    }
    lines_.push_back(line);
    if (!t[3].empty()) {
      std::snprintf(buffer, sizeof buffer, korean ? "%s『%s』" : "%s [%s]", t[3].c_str(), t[4].c_str());
      lines_.push_back(buffer);
    }
  }
  // At least 32 wide, else the widest line plus 8.
  textWidth_ = 32;
  for (const std::string& line : lines_) textWidth_ = std::max(textWidth_, LineWidth(line) + 8);
  markKind_ = uint8_t(markKind);
  const int count = static_cast<int>(lines_.size());
  // Must follow the line step of OnDraw: a font size of 12 with two lines gives 14 * 2 + 6 = 34.
  const int textHeight = (settings_.fontSize + 2) * count + 6;
  // The present size is the fallback for cases that neither branch below settles, such as a mark
  // whose bitmap is missing.
  baseWidth_ = GetWidth(), baseHeight_ = GetHeight();
  // A mark takes room beside the text only when the card's group is 0: a mark 40 wide with a text
  // width of 60 makes 100.
  if ((markKind == 1 || markKind == 2) && card.group == 0) {
    const CBitmapRes* mark =
        ui_art::Bitmap(*this, std::string(ui_art::kUiFolder) + (markKind == 1 ? "montype_boss.bmp" : "montype_mvp.bmp"));
    if (mark) baseWidth_ = mark->GetWidth() + textWidth_, baseHeight_ = std::max(textHeight, mark->GetHeight());
  } else if (markKind == 0 || card.group != 0) {
    baseWidth_ = textWidth_, baseHeight_ = textHeight;
  }
  // The emblem's room stays while the emblem does (SetEmblem follows).
  FitWithEmblem();
  if (lines_ != before || markKind_ != markBefore) Invalidate();
}

// An emblem adds 25 to the text width and needs a height of 24; a frame makes that 29 and 28. A
// text width of 60 and a base height of 20 give 85 by 24, or 89 by 28 with the frame. The room of
// a mark is left out, because OnDraw shows the emblem in its place.
void UINameBalloonText::FitWithEmblem() {
  if (!emblemName_.empty() || emblemFrame_) {
    const bool framed = emblemFrame_ != 0;
    Fit(textWidth_ + (framed ? 29 : 25), std::max(baseHeight_, framed ? 28 : 24));
  } else {
    Fit(baseWidth_, baseHeight_);
  }
}

void UINameBalloonText::SetName(const std::string& text) {
  if (!lines_.empty() && lines_[0] == text) return;
  lines_.assign(1, text);
  textWidth_ = std::max(LineWidth(text) + 8, 32);
  // The same height that SetLines gives a single line: with font size 12 both come to 20.
  baseWidth_ = textWidth_, baseHeight_ = settings_.fontSize + 8;
  Resize(baseWidth_, baseHeight_);
  Invalidate();
}

void UINameBalloonText::SetEmblem(const std::string& fileName, bool frame) {
  const std::string before = std::move(emblemName_);
  const uint8_t frameBefore = emblemFrame_;
  // Cleared first, so a file that PlaceEmblem cannot find leaves the plate without an emblem
  // instead of with the old one.
  emblemName_.clear();
  emblemFrame_ = frame ? 1 : 0;
  PlaceEmblem(fileName, frame);
  if (emblemName_ != before || emblemFrame_ != frameBefore) Invalidate();
}

void UINameBalloonText::PlaceEmblem(const std::string& fileName, bool frame) {
  if (fileName.empty() && !frame) return FitWithEmblem();
  const ui::WindowContext* context = Context();
  std::string name = fileName;
  // A .gif of the same name wins over the .bmp if it exists: "a.bmp" is looked up as "a.gif"
  // first.
  if (const size_t at = name.find(".bmp"); at != std::string::npos) {
    std::string gif = name;
    gif.replace(at, 4, ".gif");
    if (context && context->resources.Exists(gif)) name = gif;
  }
  const bool exists = !name.empty() && context && context->resources.Exists(name);
  // The name is stored only for a file that exists, so a non-empty emblemName_ is enough for
  // FitWithEmblem to reserve the room.
  if (exists) emblemName_ = name;
  FitWithEmblem();
}

const CBitmapRes* UINameBalloonText::EmblemImage() const {
  const bool picture = emblemName_.find(".bmp") != std::string::npos || emblemName_.find(".gif") != std::string::npos;
  return ui_art::Bitmap(*this, emblemName_, picture);
}

void UINameBalloonText::OnProcess() {
  UIBalloonText::OnProcess();
  if (emblemName_.empty()) return;
  // An animated emblem needs a new drawing each time this runs; a still one leaves the surface
  // alone.
  if (const CBitmapRes* emblem = EmblemImage(); emblem && emblem->IsAnimated()) Invalidate();
}

void UINameBalloonText::OnDraw() {
  // Render compares these with the present colours to notice a change made directly on the fields.
  drawnText_ = textColour, drawnShadow_ = shadowColour;
  ClearDC(kKeyColour);
  int x = 4;
  if (emblemFrame_) {
    const CBitmapRes* frameArt = ui_art::Bitmap(*this, std::string(ui_art::kUiFolder) + "emblem_frame.bmp");
    if (frameArt) {
      DrawBitmap(2, (height_ - frameArt->GetHeight()) / 2, frameArt, true);
      x = frameArt->GetWidth() + 4;
    }
  }
  const ui::WindowContext* context = Context();
  // The emblem comes before the mark, the same choice FitWithEmblem makes for the size. The
  // picture is centred as 24 high.
  if (!emblemName_.empty() && context && context->resources.Exists(emblemName_)) {
    DrawBitmap(4, (height_ - 24) / 2, EmblemImage(), true);
    // Without a frame the text moves from 4 to 32. With frame art it has already been moved past
    // the frame.
    if (!emblemFrame_) x += 28;
  } else if (markKind_ == 1 || markKind_ == 2) {
    const CBitmapRes* mark = ui_art::Bitmap(
        *this, std::string(ui_art::kUiFolder) + (markKind_ == 1 ? "montype_boss.bmp" : "montype_mvp.bmp"));
    if (mark) {
      DrawBitmap(0, 0, mark, true);
      x += mark->GetWidth();
    }
  }
  int y = 4;
  for (const std::string& line : lines_) {
    DrawTextOutlined(x, y, line, 0, textColour, shadowColour, 0, settings_.fontSize, settings_.bold, false);
    y += settings_.fontSize + 2;
  }
}

// --- UIChatRoomTitle ---

void UIChatRoomTitle::OnCreate(int width, int) {
  label_ = NewChild<UIStaticText>();
  // With its left edge at 31 the label ends 3 pixels before the right edge; the space on the left
  // is for the icon.
  label_->Create(width - 34, 15);
  label_->Move(31, 8);
  label_->SetFont(0, 12, false, false);
  AddChild(label_);
}

intptr_t UIChatRoomTitle::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  // Commands end here and are not passed on to the base class.
  if (message == WindowMsg::Command) return 0;
  if (message != WindowMsg::SetupRecord) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  if (!a1) return 0;
  // The record is copied, so the pointer is needed only during this message; later clicks and
  // drawing use the copy.
  room_ = *reinterpret_cast<const ChatRoomRecord*>(a1);
  const std::string title = room_.title.substr(0, room_.title.find('\r'));
  char buffer[512];
  // Type 3 shows the bare title. Others add the head count, as in "Trade (3/20)". A title too long
  // for the buffer is cut, not overrun.
  if (room_.type == 3)
    std::snprintf(buffer, sizeof buffer, "%s", title.c_str());
  else
    std::snprintf(buffer, sizeof buffer, "%s (%d/%d)", title.c_str(), room_.members, room_.limit);
  fontKind_ = int16_t(a2);
  std::string text = buffer;
  if (UIWindowMgr* m = Manager(); m && m->filterWords) text = m->filterWords(text);
  if (label_) {
    label_->SetFont(FontKindFace(fontKind_), 12, false, false);
    label_->SetFitText(text);
  }
  Invalidate();
  return 0;
}

void UIChatRoomTitle::OnDraw() {
  ClearDC(kKeyColour);
  const std::string ui = ui_art::kUiFolder;
  auto art = [&](const char* name) { return ui_art::Bitmap(*this, ui + name); };
  // A missing bitmap counts as size 0, so the positions can still be worked out.
  auto w = [](const CBitmapRes* b) { return b ? b->GetWidth() : 0; };
  auto h = [](const CBitmapRes* b) { return b ? b->GetHeight() : 0; };
  DrawBitmap(0, 0, art("sysbox_lu.bmp"), false);
  const CBitmapRes* ru = art("sysbox_ru.bmp");
  DrawBitmap(width_ - w(ru), 0, ru, false);
  const CBitmapRes* mu = art("sysbox_mu.bmp");
  // Rounded up so that no gap stays between the 12-pixel ends: a width of 100 leaves 76 to fill,
  // and (76 + 11) / 12 gives 7 pieces.
  const int pieces = (width_ - 24 + 11) / 12;
  for (int i = 0; i < pieces; ++i) DrawBitmap(12 + 12 * i, 0, mu, false);
  const CBitmapRes* ld = art("sysbox_ld.bmp");
  // The frame ends 6 pixels above the bottom edge; the arrow reaches down into that strip.
  DrawBitmap(0, height_ - h(ld) - 6, ld, false);
  const CBitmapRes* rd = art("sysbox_rd.bmp");
  DrawBitmap(width_ - w(rd), height_ - h(rd) - 6, rd, false);
  const CBitmapRes* md = art("sysbox_md.bmp");
  for (int i = 0; i < pieces; ++i) DrawBitmap(12 + 12 * i, height_ - h(md) - 6, md, false);
  const CBitmapRes* arrow = art("sysbox_arr_l.bmp");
  DrawBitmap(width_ / 2 - w(arrow) / 2, height_ - h(arrow), arrow, false);
  DrawBitmap(3, 3, art(room_.type == 0 ? "chat_close.bmp" : "chat_open.bmp"), true);
}

// Type 0 first asks for a password and hands the room number to that window. Type 3 does nothing,
// and other types ask to join straight away.
void UIChatRoomTitle::OnLBtnDblClk(int, int) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (room_.type == 0) {
    if (UIWindow* password = m->MakeWindow(WindowId::Password))
      password->SendMsg(this, WindowMsg::RoomPassword, room_.roomId);
  } else if (room_.type != 3) {
    m->Context().mode.SendModeMsg(GameModeMsg::JoinChatRoom, room_.roomId, 0, 0, 0);
  }
}

void UIChatRoomTitle::OnSetCursor(int x, int y) {
  const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
  ui_art::SetCursor(*this, inside ? 2 : 0);
}

// --- UIVerticalNameBalloonText ---

void UIVerticalNameBalloonText::SetName(const std::string& text) {
  if (!lines_.empty() && lines_[0] == text) return;
  lines_.assign(1, text);
  // The text runs downwards, so its measured length sets the height, with at least 32, and the
  // width comes from the font size alone.
  textHeight_ = std::max(GetVerticalTextHeight(text, 0, 0, settings_.fontSize, settings_.bold) + 8, 32);
  Resize(settings_.fontSize + 8, textHeight_);
  Invalidate();
}

void UIVerticalNameBalloonText::OnDraw() {
  ClearDC(kKeyColour);
  const ui::WindowContext* context = Context();
  int y = 4;
  if (!emblemName_.empty() && context && context->resources.Exists(emblemName_)) {
    DrawBitmap((width_ - 24) / 2, 0, EmblemImage(), true);
    // The emblem takes the top 24 pixels, so the text starts at 28 instead of 4.
    y = 28;
  }
  int x = 4;
  for (const std::string& line : lines_) {
    DrawTextOutlinedShifted(x, y, line, 0, textColour, shadowColour, 0, settings_.fontSize, settings_.bold);
    x += settings_.fontSize + 2;
  }
}

// --- UIIMGBalloon ---

void UIIMGBalloon::OnDraw() {
  ClearDC(kKeyColour);
  if (!pictureName.empty()) DrawBitmap(0, 0, ui_art::Bitmap(*this, pictureName), false);
}

// --- UIMerchantShopTitle ---

void UIMerchantShopTitle::OnCreate(int width, int) {
  label_ = NewChild<UIStaticText>();
  label_->Create(width - 34, 15);
  label_->Move(31, 8);
  label_->SetFont(0, 12, false, false);
  AddChild(label_);
}

intptr_t UIMerchantShopTitle::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      return 0;
    case WindowMsg::SetOwnerId:
      merchantId_ = uint32_t(a1);
      return 0;
    case WindowMsg::SetupRecord: {
      if (!a1) return 0;
      std::string text = reinterpret_cast<const char*>(a1);
      UIWindowMgr* m = Manager();
      if (m && m->filterWords) text = m->filterWords(text);
      // Cut at the first carriage return after filtering, so the filter sees the whole text.
      text = text.substr(0, text.find('\r'));
      fontKind_ = int32_t(a2);
      if (label_) {
        label_->SetFont(FontKindFace(fontKind_), 12, false, false);
        label_->SetFitText(text);
      }
      Invalidate();
      return 0;
    }
    default:
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIMerchantShopTitle::OnDraw() {
  ClearDC(kKeyColour);
  // The store opened last from the store search is picked out.
  const ui::WindowContext* context = Context();
  const int32_t chosen = context ? context->state.Shops().storeSearch.chosenAccount : -1;
  // The sign is tested before the cast; otherwise -1, which stands for no choice, would turn into
  // the id 0xFFFFFFFF.
  const bool picked = chosen > 0 && uint32_t(chosen) == merchantId_;
  FillRoundBox(0, 0, width_, height_ - 6, picked ? 0x7DFAFF : 0xFFFFFF);
  // Set in by 2 pixels on each side of the filled box, which is itself 6 shorter than the plate.
  DrawRoundBox(2, 2, width_ - 4, height_ - 10, 0xC3C3C3);
  DrawBitmap(3, 3, ui_art::Bitmap(*this, std::string(ui_art::kUiFolder) + (buyingShop_ ? "buyingshop.bmp" : "shop.bmp")),
             true);
}

// Asks for the shop's goods only while neither window of its kind is open, so a further click
// during a visit sends nothing.
void UIMerchantShopTitle::OpenShop() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (buyingShop_) {
    if (!m->GetWindow(WindowId::MerchantItemPurchase) && !m->GetWindow(WindowId::BuyingStoreItemSell)) m->Context().mode.SendModeMsg(GameModeMsg::BrowseBuyingStore, merchantId_, 0, 0, 0);
  } else if (!m->GetWindow(WindowId::MerchantItemShop) && !m->GetWindow(WindowId::BuyingStoreItemShop)) {
    m->Context().mode.SendModeMsg(GameModeMsg::BrowseVending, merchantId_, 0, 0, 0);
  }
}

void UIMerchantShopTitle::OnLBtnDown(int, int) {
  UIWindowMgr* m = Manager();
  // Titles react to the mouse buttons only while the manager's shopTitleClick is 1.
  if (m && m->shopTitleClick == 1) OpenShop();
}

void UIMerchantShopTitle::OnRBtnDown(int, int) {
  UIWindowMgr* m = Manager();
  if (!m || m->shopTitleClick != 1) return;
  // The close request goes to the game mode first, then the optional callback runs if one is set.
  m->Context().mode.SendModeMsg(GameModeMsg::CloseNpcWindows, 0, 0, 0, 0);
  if (m->clearOtherShop) m->clearOtherShop();
}

void UIMerchantShopTitle::OnSetCursor(int x, int y) {
  const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
  ui_art::SetCursor(*this, inside ? 2 : 0);
}
