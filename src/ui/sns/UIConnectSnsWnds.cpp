/*
 * Captures a part of the screen, shows it in a preview and queues it for upload with a comment. A
 * capture button hides the posting window and opens a layer over the game; the layer picks an area
 * and ConnectSns hands it back to the posting window. That window waits for a fresh frame, saves
 * and reloads the picture, fits its size to it and shows itself again. The captured area, the file
 * path and the loaded picture are the state that the capture, the drawing and the posting share.
 */
#include "ui/sns/UIConnectSnsWnds.h"

#include <algorithm>
#include <vector>

#include "resource/BitmapRes.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/media/WebBrowser.h"
#include "ui/sns/SnsCapture.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kNoticeColour = 0x64FFFF;
constexpr uint32_t kCautionColour = 0x713C28, kCountColour = 0xD6673A;
constexpr uint32_t kEmptyPanel = 0xE7E0DF, kEmptyText = 0xB3ADAC;
constexpr int kCautionLineHeight = 13;
// The editor's chip when the skin has none (0x00BBGGRR).
constexpr uint32_t kDefaultChip = 0xF0BEA0;
// The frame's title strip.
constexpr int kTitleHeight = 17;

std::string Art(const std::string& name) { return std::string(ui_art::kUiFolder) + "sns\\" + name; }

// The three looks come from one stem, so a button needs the _normal, _over and _press bitmaps in
// the sns folder.
UIBitmapButton* SnsButton(UIWindow& window, int id, const std::string& stem, const char* toolTip) {
  UIBitmapButton* button =
      AddLookButton(window, id, {Art(stem + "_normal.bmp"), Art(stem + "_over.bmp"), Art(stem + "_press.bmp")});
  button->SetToolTip(toolTip);
  return button;
}

}  // namespace

// ------------------------------------------------------------------ editor

int UITwitterEditCtrl3::CharactersLeft() const { return UIConnectTwitterWnd::kCommentLimit - GetTextLength(); }

// The bar must be of this class, since SyncScrollBarColour() finds it by a cast and leaves any
// other bar as it is.
UIScrollBar* UITwitterEditCtrl3::MakeScrollBar(int width, int height) {
  auto* bar = NewChild<UITwitterScrollBar>();
  bar->Create(width - ScrollBarInset(), 0, 1, height);
  return bar;
}

// The bar holds its own copy of the colour, packed with red in the lowest byte, so this has to run
// again after each change of the editor's back colour.
void UITwitterEditCtrl3::SyncScrollBarColour() {
  if (auto* bar = dynamic_cast<UITwitterScrollBar*>(Bar())) {
    bar->background = static_cast<uint32_t>(backRed & 0xFF) | static_cast<uint32_t>(backGreen & 0xFF) << 8 |
                      static_cast<uint32_t>(backBlue & 0xFF) << 16;
    bar->Invalidate();
  }
}

void UITwitterScrollBar::OnDraw() {
  // With nothing to scroll the editor shows through (its counter too).
  if (!ClearForDraw(background)) return ClearDC(ui_art::kKeyColour);
  // The thumb is never drawn higher than 5 pixels from the top.
  if (orientation == 1)
    DrawBitmap(1, std::max(GetThumbPos(), 5), ui_art::Bitmap(*this, ::Art("scrollBar.bmp")), true);
}

void UITwitterEditCtrl3::OnDraw() {
  UIEditCtrl3::OnDraw();
  // Drawn after the base class, so the count of characters left lies over the text.
  DrawTextRightAligned(width_ - 3, height_ - 13, std::to_string(CharactersLeft()), -1, 0, 10, kCountColour, false);
}

// ------------------------------------------------------------------ posting window

void UIConnectTwitterWnd::OnCreate(int width, int) {
  close_ = MakeCloseButton("", width);
  // The button gets this window's own close id, which HandleMsg() answers and Post() also sends.
  if (close_) close_->SetId(kCloseId);
  editor_ = NewChild<UITwitterEditCtrl3>();
  editor_->Create(300 - 2 * kEditorInset, 88 - 2 * kEditorInset);
  editor_->maxLength = kCommentLimit;
  // The skin's colour chip lightened; each part stops at 255. A skin
  // without that cell gives a light blue.
  const CBitmapRes* chips = ui_art::Bitmap(*this, std::string(ui_art::kUiFolder) + "colorchip.bmp");
  // The cell at (6, 1) exists only in a bitmap of at least 7 x 2, hence the size check before the
  // read.
  const uint32_t chip = chips && chips->GetWidth() > 6 && chips->GetHeight() > 1 ? ui_art::ColorChipOf(chips, 6, 1)
                                                                                 : kDefaultChip;
  // The default chip 0xF0BEA0 has red 160, green 190 and blue 240, which become 237, 238 and 250.
  const int red = std::min(255, static_cast<int>(chip & 0xFF) + 77);
  const int green = std::min(255, static_cast<int>((chip >> 8) & 0xFF) + 48);
  const int blue = std::min(255, static_cast<int>((chip >> 16) & 0xFF) + 10);
  editor_->SetBackColor(red, green, blue);
  editor_->SetTextColor(49, 49, 49, -1);
  AddChild(editor_);
  editor_->SyncScrollBarColour();
  if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(editor_);
  fullCapture_ = SnsButton(*this, kFullCaptureId, "btn_capture", MsgText(2954));
  areaCapture_ = SnsButton(*this, kAreaCaptureId, "btn_capturePart", MsgText(2955));
  send_ = SnsButton(*this, kSendId, "btn_send", MsgText(2956));
  connect_ = MakeCheckBox(kConnectId, 90, 12, " ConnectSns", 0, 0, false, nullptr);
  connect_->SetCheckQuiet(data_.Connected() ? 1 : 0);
  // This comes last because it places the children made above and skips those that are still null.
  SizeForImage(sns::kMinPreviewWidth, sns::kMinPreviewHeight);
}

// Each pass splits the remaining text, keeps only the first line and cuts it off the front. The
// text is split anew each time because moving a word down changes all the lines that follow.
std::vector<std::string> UIConnectTwitterWnd::CautionLines() const {
  // Lines of the window's width less the margins; a break inside a word of
  // Latin letters moves the word to the next line.
  const int wrap = std::max(width_ - 2 * kMargin - 10, 1);
  std::vector<std::string> lines;
  std::string rest = MsgText(3039);
  // The limit of 64 lines bounds the work and the height of the window.
  while (!rest.empty() && lines.size() < 64) {
    std::vector<std::string> cut;
    SplitTextByWidth(rest, cut, wrap, 0, 11, false);
    if (cut.empty()) break;
    std::string line = cut[0];
    size_t used = line.size();
    // A break is either a real newline or the two characters backslash and n.
    const bool atBreak = rest.compare(used, 1, "\n") == 0 || rest.compare(used, 2, "\\n") == 0;
    // A visible ASCII character right after the cut is taken as a split word. With "take care" cut
    // after "take ca", the line goes back to "take" and "care" starts the next one. A word without
    // a space before it stays split.
    if (!atBreak && used < rest.size() && rest[used] > ' ' && static_cast<unsigned char>(rest[used]) < 0x80) {
      const size_t space = line.rfind(' ');
      if (space != std::string::npos && space > 0) {
        line.resize(space);
        used = space;
      }
    }
    // Without this step a pass could use up no text and the loop would repeat the same line up to
    // its limit. A first byte of 0x80 or more is taken as the start of a two-byte character, so
    // its halves stay together.
    if (used == 0 && !atBreak) {
      // A character wider than the line: it takes a line of its own.
      used = std::min(rest.size(), static_cast<unsigned char>(rest[0]) >= 0x80 ? size_t{2} : size_t{1});
      line = rest.substr(0, used);
    }
    rest.erase(0, std::min(used, rest.size()));
    // The break itself is removed here, one character or two; the spaces after it go too, so that
    // no line starts with a blank.
    if (atBreak) rest.erase(0, rest.front() == '\n' ? 1 : 2);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    lines.push_back(line);
  }
  return lines;
}

// The wrap depends on width_, so the window must have its new width before this is asked.
int UIConnectTwitterWnd::CautionHeight() const {
  return static_cast<int>(CautionLines().size()) * kCautionLineHeight;
}

int UIConnectTwitterWnd::EditorTop() const { return editor_ ? editor_->GetY() : kTitleHeight + kMargin; }

// Lays out the whole window for a picture of the given size. The width is settled first, as it
// decides how many caution lines there are; their number then decides the height.
void UIConnectTwitterWnd::SizeForImage(int width, int height) {
  sns::FitImageSize(width, height);
  sns::ClampMinSize(width, height);
  Resize(width + 2 * kMargin, height);  // the caution lines wrap to this width
  const int caution = CautionHeight();
  const int windowWidth = width + 2 * kMargin;
  // All the height that is not preview: margins, editor, button strip, caution lines and a fixed
  // 17.
  const int around = 3 * kMargin + kEditorHeight + kButtonStrip + caution + 17;
  UIWindowMgr* manager = Manager();
  // On a screen too low for the window the preview gives up height (down
  // to its least), so that the editor and the buttons stay on the screen.
  if (manager && manager->ScreenHeight() > 0 && height + around > manager->ScreenHeight())
    height = std::max(sns::kMinPreviewHeight, manager->ScreenHeight() - around);
  const int windowHeight = height + around;
  // The width is the same as in the first Resize(), so the caution height worked out in between
  // still holds.
  Resize(windowWidth, windowHeight);
  if (close_) close_->Move(width + 4, 3);
  if (editor_) {
    editor_->Resize(width - 2 * kEditorInset, kEditorHeight);
    // The editor is placed from the bottom edge up, so the preview takes whatever height is left
    // above it.
    const int bottom = windowHeight - (kEditorInset + kButtonStrip + kMargin + caution + 1);
    editor_->Move((windowWidth - editor_->GetWidth()) / 2, bottom - kEditorHeight);
  }
  if (fullCapture_ && areaCapture_ && send_) {
    const int buttonWidth = fullCapture_->GetWidth(), buttonHeight = fullCapture_->GetHeight();
    // The 13 pixels are two gaps of 4 between the buttons and 5 at the right edge, provided that
    // all three are as wide as the first.
    int x = windowWidth - 3 * buttonWidth - 13;
    const int y = windowHeight - buttonHeight - 4;
    for (UIBitmapButton* button : {fullCapture_, areaCapture_, send_}) {
      button->Move(x, y);
      x += button->GetWidth() + 4;
    }
  }
  if (connect_) {
    // After the caption's text, but never under the buttons.
    int x = GetTextWidth(MsgText(2845), 0, 0, 12, false, false) + 11;
    if (fullCapture_) x = std::min(x, fullCapture_->GetX() - connect_->GetWidth() - 4);
    connect_->Move(std::max(x, 0), windowHeight - 20);
  }
  // Centred again after each change of size; a window larger than the screen starts at 0, so its
  // title strip stays in reach.
  if (manager)
    Move(std::max(0, (manager->ScreenWidth() - windowWidth) / 2),
         std::max(0, (manager->ScreenHeight() - windowHeight) / 2));
  Invalidate();
}

void UIConnectTwitterWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  const int title = DrawTitleBar(false, MsgText(2845));
  DrawBodyBack(title > 0 ? title : kTitleHeight);
  // The preview: the capture's size fitted; nothing to show without an area.
  previewWidth_ = captureRect.Width();
  previewHeight_ = captureRect.Height();
  sns::FitImageSize(previewWidth_, previewHeight_);
  // An empty area also drops the file path, and Post() then refuses to send.
  if (previewWidth_ < 1 || previewHeight_ < 1) {
    imagePath_.clear();
    previewWidth_ = previewHeight_ = 0;
  }
  const int editorTop = EditorTop();
  const int spaceTop = kTitleHeight + kMargin, spaceBottom = editorTop - 6;
  // A preview taller than its space (a low screen) shrinks, keeping its shape.
  if (const int space = spaceBottom - spaceTop; previewHeight_ > space && space > 0) {
    // Multiplied before dividing, in 64 bits, so that neither the ratio nor the product is lost:
    // 582 x 436 in a space of 300 becomes 400 x 300.
    previewWidth_ = static_cast<int>(static_cast<int64_t>(previewWidth_) * space / previewHeight_);
    previewHeight_ = space;
  }
  // The path alone is not enough: a file that was saved but could not be read back gets the empty
  // panel instead.
  if (!imagePath_.empty() && picture_ && picture_->GetPixels()) {
    const int x = (width_ - previewWidth_) / 2;
    const int y = spaceTop + std::max(0, (spaceBottom - spaceTop - previewHeight_) / 2);
    DrawBitmapStretched(x, y, previewWidth_, previewHeight_, picture_->GetWidth(), picture_->GetHeight(),
                        picture_->GetPixels(), false);
  } else {
    const int panelWidth = sns::kMinPreviewWidth;
    const int panelX = kMargin;
    FillRect(panelX, spaceTop, panelWidth, spaceBottom - spaceTop, kEmptyPanel);
    const std::string text = MsgText(2961);
    DrawTextCentered(panelX, spaceTop + (spaceBottom - spaceTop - 14) / 2, text, panelWidth, 0, 14, kEmptyText,
                     true);
  }
  if (editor_) {
    // The editor's colour behind it, a little larger.
    const uint32_t back = static_cast<uint32_t>(editor_->backRed) | static_cast<uint32_t>(editor_->backGreen) << 8 |
                          static_cast<uint32_t>(editor_->backBlue) << 16;
    FillRect(editor_->GetX() - kEditorInset, editorTop - 3, editor_->GetWidth() + 2 * kEditorInset, 88, back);
    const int cautionTop = editorTop + editor_->GetHeight() + 6;
    int textX = kMargin;
    if (const CBitmapRes* icon = ui_art::Bitmap(*this, Art("ico_caution.bmp"))) {
      DrawBitmap(kMargin, cautionTop, icon, true);
      textX += icon->GetWidth() + 3;
    }
    const std::vector<std::string> lines = CautionLines();
    for (size_t i = 0; i < lines.size(); ++i)
      DrawText(textX, cautionTop + static_cast<int>(i) * kCautionLineHeight, lines[i], 0, 0, 11, kCautionColour,
               false, false);
    if (const CBitmapRes* mascot = ui_art::Bitmap(*this, Art("img_duruzu2.bmp")))
      DrawBitmap(width_ - mascot->GetWidth() - 2, editorTop - mascot->GetHeight() + 10, mascot, true);
    if (const CBitmapRes* mascot = ui_art::Bitmap(*this, Art("img_duruzu1.bmp")))
      DrawBitmap(width_ - mascot->GetWidth() - 2, height_ - mascot->GetHeight() - 2, mascot, true);
    // The first text is set once, with the caret at its start, so that what the player types goes
    // in front of the tags.
    if (firstDraw_) {
      editor_->SetText(std::string("   #") + MsgText(3038) + "#Tirnavel");
      editor_->SetCaretPos(0);
      firstDraw_ = false;
    }
    // The message becomes the editor's real text, so it counts against the limit and is what
    // Post() would read.
    if (editor_->GetTextLength() == 0) editor_->SetText(MsgText(2901));
  }
  DrawText(5, height_ - 20, MsgText(2845), 0, 0, 12, 0x000000, false, false);
}

void UIConnectTwitterWnd::Line(const std::string& text, uint32_t colour) {
  if (const ui::WindowContext* context = Context()) context->chat.PrintChatLine(text.c_str(), colour);
}

// Sets only the tick; the connected flag that Post() checks lives in data_ and is not changed
// here.
void UIConnectTwitterWnd::SetConnectedCheck(bool connected) {
  if (connect_) connect_->SetCheckQuiet(connected ? 1 : 0);
}

// Refused while an earlier capture still waits for its frame, since both would share the same area
// and wait state.
void UIConnectTwitterWnd::StartCapture(int mode) {
  UIWindowMgr* manager = Manager();
  if (!manager || pending_) return;
  // Hidden before the layer opens, to keep this window out of the picture. Each way out of a
  // capture has to show it again; when the layer cannot be made, that happens right below.
  SetShow(false);
  auto* area = dynamic_cast<UIControlRectWnd*>(manager->MakeWindow(UIControlRectWnd::kWindowId));
  if (!area) {
    SetShow(true);
    return;
  }
  area->mode = mode;
  area->Start(mode);
}

// ConnectSns sets captureRect before this call. An empty area, such as a click without a drag,
// takes no picture and only brings the window back; the next draw then clears the path of the
// earlier picture as well.
void UIConnectTwitterWnd::CaptureScreenshot() {
  if (captureRect.Width() < 1 || captureRect.Height() < 1) {
    SetShow(true);
    Invalidate();
    return;
  }
  // The frame shown now still holds the capture window; the next one drawn
  // (without it, and without this window) is the one to read.
  pending_ = true;
  // The count at this moment is the mark: with 500 frames shown now, the picture is taken once the
  // count reads 501 or more.
  pendingFrom_ = data_.FramesShown();
  waitSteps_ = 0;
}

void UIConnectTwitterWnd::OnProcess() {
  if (!pending_) return;
  // The step counter rises only while no new frame has come. Its limit ends the wait when no frame
  // is ever counted, so the hidden window still comes back.
  if (data_.FramesShown() <= pendingFrom_ && ++waitSteps_ < kMaxWaitSteps) return;
  pending_ = false;
  TakePicture();
}

// Whether saving works or not, the window is sized, shown and redrawn at the end, because it has
// been hidden since StartCapture().
void UIConnectTwitterWnd::TakePicture() {
  const std::string file = data_.NextCaptureFile();
  // The old picture goes first, so a failed save cannot leave it standing for the new area.
  picture_.reset();
  if (!file.empty() && data_.SaveScreenArea(file, captureRect)) {
    imagePath_ = file;
    Line(file + " is Saved.", kGreen);
    picture_ = data_.LoadPicture(file);
    // If the file cannot be read back, its path is kept and it can still be posted; only the
    // preview falls back to the least size.
    if (picture_ && picture_->GetPixels())
      SizeForImage(picture_->GetWidth(), picture_->GetHeight());
    else
      SizeForImage(sns::kMinPreviewWidth, sns::kMinPreviewHeight);
  } else {
    Line((file.empty() ? std::string("ScreenShot") : file) + " failed to save", kGreen);
    imagePath_.clear();
    SizeForImage(sns::kMinPreviewWidth, sns::kMinPreviewHeight);
  }
  SetShow(true);
  Invalidate();
}

// The browser of the sign-in: the single in-game browser, made at most
// 620 x 850 (the screen's size when it is smaller) when missing.
CWebBrowser* UIConnectTwitterWnd::SignInBrowser() {
  WebBrowserMap* browsers = data_.WebBrowsers();
  UIWindowMgr* manager = Manager();
  if (!browsers) return nullptr;
  // Without a manager there is no screen size to ask for, and the full sign-in size is used.
  const int screenWidth = manager ? manager->ScreenWidth() : kSignInWidth;
  const int screenHeight = manager ? manager->ScreenHeight() : kSignInHeight;
  return browsers->GetSingleWebBrowser(std::min(kSignInWidth, screenWidth), std::min(kSignInHeight, screenHeight));
}

// Any click on the box first ends the connected state, whichever way it was turned. GetState()
// already holds the state after the click, so a non-zero value means that the player asks to
// connect.
void UIConnectTwitterWnd::OnConnectBox() {
  data_.SetConnected(false);
  if (!connect_) return;
  const std::string address = data_.SignInAddress();
  if (connect_->GetState() != 0) {
    // The box is ticked by the sign-in's end, not by the click.
    connect_->SetCheckQuiet(0);
    if (address.empty()) return Line(MsgText(3235), kRed);
    CWebBrowser* browser = SignInBrowser();
    // The sign-in must answer the game: a page in the desktop's browser
    // cannot, and the account's token goes into no page outside the game.
    if (!browser || !browser->IsHosted()) return Line(CWebBrowser::kSignInNotAvailable, kRed);
    browser->Navigate(address);
    return;
  }
  // Unticked: the sign-in browser (made when missing) asks for the sign-in
  // address once more, which the service takes as the end of the link, and
  // then goes.
  if (!address.empty())
    if (CWebBrowser* browser = SignInBrowser(); browser && browser->IsHosted()) browser->Navigate(address);
  // The browser is removed even when there was no address to visit, so unticking leaves no sign-in
  // page open.
  if (WebBrowserMap* browsers = data_.WebBrowsers())
    if (CWebBrowser* browser = browsers->Single()) browsers->DeleteWebBrowser(browser->Handle());
  connect_->SetCheckQuiet(0);
}

// The checks run from the account to the picture to the service, and the first that fails prints
// its line and leaves the window open with its text. Only a queued post closes it.
void UIConnectTwitterWnd::Post() {
  if (!data_.Connected()) return Line(MsgText(3234), kRed);
  if (imagePath_.empty()) return Line(MsgText(2844), kNoticeColour);
  if (!data_.CanPost()) return Line(MsgText(3235), kRed);
  data_.Post(editor_ ? editor_->GetText() : std::string(), imagePath_);
  // Closing goes through the same command as the close button, so both share one path.
  SendMsg(this, WindowMsg::Command, kCloseId);
}

intptr_t UIConnectTwitterWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  if (message == WindowMsg::Command) {
    switch (a1) {
      case kCloseId:
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
        return 0;
      case kFullCaptureId: StartCapture(UIControlRectWnd::kWholeScreen); return 0;
      case kAreaCaptureId: StartCapture(UIControlRectWnd::kDragArea); return 0;
      case kSendId: Post(); return 0;
      case kConnectId: OnConnectBox(); return 0;
      default: break;
    }
  }
  return UIConnectSnsWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// ------------------------------------------------------------------ capture window

void UIControlRectWnd::Start(int pickMode) {
  mode = pickMode;
  // A whole-screen capture needs no dimmed layer, as the first mouse move ends it; only a drag
  // sets the alpha.
  if (mode != kDragArea) return;
  alpha_ = 128;
  targetAlpha_ = 128;
  Invalidate();
}

void UIControlRectWnd::OnDraw() {
  ClearDC(0x80000000);
  // Until a drag starts there is no area to cut out, and the layer stays even.
  if (!dragging_) return;
  const CaptureRect area = sns::DraggedArea(startX_, startY_, mouseX_, mouseY_, width_, height_);
  // The picked area shows through the layer.
  if (area.Width() > 0 && area.Height() > 0) FillRect(area.left, area.top, area.Width(), area.Height(), 0xFFFF00FF);
}

void UIControlRectWnd::OnLBtnDown(int x, int y) {
  if (mode == kDragArea && !dragging_) {
    dragging_ = true;
    // The mouse starts at the same point as the drag, so the area is empty until the first move.
    startX_ = mouseX_ = x;
    startY_ = mouseY_ = y;
    // Captured so that the layer keeps getting the moves and the release until OnLBtnUp() gives
    // the mouse back.
    if (UIWindowMgr* manager = Manager()) manager->SetCapture(this);
  }
  Invalidate();
}

void UIControlRectWnd::OnMouseMove(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  UIWindowMgr* manager = Manager();
  if (mode == kWholeScreen) {
    // The whole screen, at the first move over the layer.
    if (manager) ConnectSns(*manager).CaptureInto({0, 0, manager->ScreenWidth(), manager->ScreenHeight()});
    // CaptureInto() has deleted this layer through the manager, so no member may be touched after
    // it.
    return;
  }
  if (dragging_) Invalidate();
}

void UIControlRectWnd::OnLBtnUp(int x, int y) {
  // A release without a press on the layer, such as that of the click that opened it, must not end
  // the capture.
  if (!dragging_) return;
  dragging_ = false;
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  // The mouse is released before CaptureInto() deletes the layer, so the manager is not left with
  // a capture on a window that is gone.
  if (manager->GetCapture() == this) manager->ReleaseCapture();
  // The area is worked out anew from the release point with the same function that drew it, so the
  // width keeps the same steps as on the screen.
  const CaptureRect area = sns::DraggedArea(startX_, startY_, x, y, manager->ScreenWidth(), manager->ScreenHeight());
  ConnectSns(*manager).CaptureInto(area);
}

void UIControlRectWnd::OnSetCursor(int, int) {
  if (const ui::WindowContext* context = Context()) context->mode.SetCursorAction(9);
}

// ------------------------------------------------------------------ hand-over

bool ConnectSns::IsWindowClosed() { return windows_.GetWindow(UIConnectTwitterWnd::kWindowId) == nullptr; }

void ConnectSns::CaptureInto(const CaptureRect& area) {
  // The layer goes in every case (it would otherwise cover the game for
  // good); hidden at once so that the frame drawn now no longer holds it.
  if (UIWindow* layer = windows_.GetWindow(UIControlRectWnd::kWindowId)) {
    layer->SetShow(false);
    windows_.DeleteWindow(UIControlRectWnd::kWindowId);
  }
  // The posting window may have been closed while the layer was up; then the area is dropped.
  auto* posting = dynamic_cast<UIConnectTwitterWnd*>(windows_.GetWindow(UIConnectTwitterWnd::kWindowId));
  if (!posting) return;
  // The area is stored first because CaptureScreenshot() reads it at once to decide whether there
  // is anything to capture.
  posting->captureRect = area;
  posting->CaptureScreenshot();
}

// Only the posting window needs the data, and it keeps a reference, so the object must outlive it.
// The layer finds the posting window through the manager instead.
void RegisterSnsWindows(WindowRegistry& registry, SnsWindowData* data) {
  registry.RegisterClass("UIConnectTwitterWnd", [data](int) -> UIWindow* { return new UIConnectTwitterWnd(*data); });
  registry.RegisterClass("UIControlRectWnd", [](int) -> UIWindow* { return new UIControlRectWnd(); });
}
