/*
 * Loads a book's text, wraps it into lines_, and then either shows it by pages or reads it out
 * line by line. An OpenBook message fills lines_, colour_ and pages_ and sends the window ShowPage
 * or ToggleAutoRead, so both modes work on the same lines. autoRead_ tells which mode is on, and
 * ShowPage switches it off. While it is on, OnProcess paces ReadStep by readTime_, and cursor_
 * walks through lines_ until the end closes the window.
 */
#include "ui/book/UIBookWnd.h"

#include <cstdio>
#include <cstdlib>

#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/overlay/UIBalloons.h"

namespace {

constexpr int kCharsPerRow = 100;

}  // namespace

UIBookWnd::~UIBookWnd() = default;

void UIBookWnd::OnCreate(int width, int height) {
  const struct {
    int id;
    const char* sprite;  // of the folder "book\"
    int x, y;
    int tip;
  } buttons[] = {
      {kBookmark, "책갈피", 10, 25, 1296},
      {kPrevious, "책왼쪽", width - 57, 25, 1297},
      {kNext, "책오른쪽", width - 35, 25, 1298},
      {kClose, "책닫기", width - 25, height - 25, 1299},
  };
  for (const auto& b : buttons) {
    auto* button = NewChild<UISpriteButton>();
    const std::string name = std::string("book\\") + b.sprite;
    button->SetSpriteName(name + ".spr");
    button->SetActName(name + ".act");
    // The frame size comes from the sprite and act, so both names are set first. A size of 0 or
    // less falls back to 16.
    const int w = button->GetFrameWidth(0, 0), h = button->GetFrameHeight(0, 0);
    button->Create(w > 0 ? w : 16, h > 0 ? h : 16);
    button->Move(b.x, b.y);
    button->SetId(b.id);
    button->SetToolTip(MsgText(b.tip));
    AddChild(button);
  }
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(width - 60, height - 60);
  viewer_->Move(30, 45);
  AddChild(viewer_);
}

void UIBookWnd::OnLBtnDown(int x, int y) {
  // The book is dragged by its title bar only.
  if (y > 16) return;
  UIFrameWnd::OnLBtnDown(x, y);
}

// Page 0 asks for the kept bookmark. A result outside 1 to pages_ becomes 1: a bookmark of 9 in a
// book of 5 pages opens page 1, and so does a book without pages.
int UIBookWnd::PageOrBookmark(int page) {
  if (page == 0) page = facts_.Bookmark(title_);
  if (page > pages_ || page < 1) page = 1;
  return page;
}

std::vector<std::string> UIBookWnd::PageLines() const {
  std::vector<std::string> out;
  // Pages count from 1 and lines from 0, so page 2 starts at index kLinesPerPage. The last page
  // stops at LineCount() and may be shorter.
  const int first = (page_ - 1) * book::kLinesPerPage;
  for (int i = first; i >= 0 && i < first + book::kLinesPerPage && i < LineCount(); ++i) out.push_back(lines_[size_t(i)]);
  return out;
}

void UIBookWnd::OpenBook(const std::string& itemIdText, int control, int page) {
  const std::string title = facts_.BookTitle(itemIdText);
  // For the book already open, a read request while its pages are shown changes nothing. Otherwise
  // page_ replaces the requested page. Reading aloud does not move page_, so going back to the
  // pages lands where the reading began.
  if (title == title_) {
    if (!autoRead_ && control == kRead) return;
    page = page_;
  }
  title_ = title;
  std::string text;
  if (!facts_.ReadBook(itemIdText, &text)) return;
  lines_.clear();
  WrapColorTextToLines(text, lines_, (viewer_ ? viewer_->GetWidth() : width_ - 60) - 10);
  if (lines_.size() > size_t(book::kMaxLines)) lines_.resize(book::kMaxLines);
  if (book::HasColourLine(text)) {
    colour_ = book::ReadColourLine(text);
    // The colour line is a setting and not text. It is dropped before the pages are counted, so it
    // takes no room on a page.
    if (!lines_.empty()) lines_.erase(lines_.begin());
  } else {
    const uint32_t chip = ui_art::ColorChip(*this, 2, 2);
    colour_ = {int(chip & 0xFF), int((chip >> 8) & 0xFF), int((chip >> 16) & 0xFF)};
  }
  pages_ = book::PageCount(LineCount());
  SendMsg(this, control == kRead ? WindowMsg::ShowPage : WindowMsg::ToggleAutoRead, page);
}

void UIBookWnd::ShowPage(int page) {
  autoRead_ = false;
  SetShow(true);
  DeleteBalloon();
  page_ = PageOrBookmark(page);
  if (viewer_) {
    viewer_->ClearItems();
    const std::string tag = facts_.CharsetTag();
    for (const std::string& line : PageLines()) viewer_->AddText(tag + line, kCharsPerRow, false, false);
  }
  Invalidate();
  if (UIWindowMgr* manager = Manager()) manager->BringToTop(this);
}

void UIBookWnd::ToggleAutoRead(int page) {
  // The same message starts and stops the reading. Stopping closes the window instead of showing
  // the pages again.
  autoRead_ = !autoRead_;
  SetShow(false);
  if (!autoRead_) {
    EndAutoRead();
    return;
  }
  // Dated one interval back, so OnProcess reads the first line as soon as the clock moves on,
  // without a wait of four seconds.
  readTime_ = NowMs() - kReadIntervalMs;
  page_ = PageOrBookmark(page);
  cursor_ = (page_ - 1) * book::kLinesPerPage;
  if (cursor_ >= LineCount()) cursor_ = 0;
}

void UIBookWnd::DeleteBalloon() {
  if (!balloon_) return;
  if (UIWindowMgr* manager = Manager()) manager->PostDeleteWindow(balloon_);
  // Cleared at once, so that the next ReadStep makes a new balloon and does not touch the one
  // handed over for deletion.
  balloon_ = nullptr;
}

void UIBookWnd::EndAutoRead() {
  DeleteBalloon();
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
}

// Runs only after ToggleAutoRead has set cursor_ to 0 or more, since the index is used without a
// lower check.
void UIBookWnd::ReadStep() {
  UIWindowMgr* manager = Manager();
  if (cursor_ >= LineCount()) {
    readTime_ = 0;
    DeleteBalloon();
    if (manager) manager->DeleteWindow(kWindowId);
    return;
  }
  const std::string& at = lines_[size_t(cursor_)];
  // One blank line is passed over without a pause: with "a", "", "b" the step after "a" reads "b".
  // A blank last line is kept, so the index stays inside lines_.
  if ((at.empty() || at == " ") && cursor_ + 1 < LineCount()) ++cursor_;
  const std::string line = book::StripColourCodes(lines_[size_t(cursor_)]);
  // The line is read out where the player sees it: the chat window comes up first.
  if (manager) manager->RaiseChat();
  if (const ui::WindowContext* context = Context()) context->chat.PrintChatLine(line.c_str(), kReadColour);
  if (!balloon_ && manager) {
    balloon_ = NewChild<UITransBalloonText>();
    balloon_->Create(8, 8);
    manager->AddWindowAtBottom(balloon_);
  }
  if (balloon_) {
    balloon_->SetText(line, kCharsPerRow);
    const int screenWidth = Context() ? Context()->screen.Width() : 640;
    // Centres the balloon: on a screen 1024 wide, a balloon 100 wide goes to 192 + 320 - 50 = 462.
    // The text is set first because the width is read here.
    balloon_->Move((screenWidth - 640) / 2 + 320 - balloon_->GetWidth() / 2, 81);
    balloon_->textColour = kReadColour;
    balloon_->shadowColour = 0;
  }
  ++cursor_;
  readTime_ = NowMs();
}

void UIBookWnd::OnProcess() {
  if (!autoRead_ || readTime_ == 0 || NowMs() - readTime_ <= kReadIntervalMs) return;
  ReadStep();
}

void UIBookWnd::SaveBookmark() { facts_.SaveBookmark(title_, page_); }

void UIBookWnd::OnDraw() {
  DrawTitleBar(false, "");
  DrawBodyBack(17);
  char caption[160];
  std::snprintf(caption, sizeof caption, "%.100s ( %d / %d )", title_.c_str(), page_, pages_);
  DrawText(width_ / 2 - 72, 2, caption, 0, 0, 12, 0x000000, false, false);
  // Red sits in the low byte, as in the colour chip OpenBook takes apart: red 255, green 128, blue
  // 0 gives 0x0080FF.
  const uint32_t colour = uint32_t(colour_.red) | uint32_t(colour_.green) << 8 | uint32_t(colour_.blue) << 16;
  FillRect(1, 17, width_ - 2, height_ - 18, colour);
  if (viewer_) viewer_->background = 0xFF000000u | colour;
}

intptr_t UIBookWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t) {
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case kClose:
          SaveBookmark();
          if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
          break;
        case kPrevious:
          // Stops at 1 and never sends 0, which PageOrBookmark would take as a request for the
          // bookmark.
          if (!autoRead_) SendMsg(this, WindowMsg::ShowPage, page_ > 1 ? page_ - 1 : 1);
          break;
        case kNext:
          if (!autoRead_) SendMsg(this, WindowMsg::ShowPage, page_ < pages_ ? page_ + 1 : page_);
          break;
        case kBookmark: SaveBookmark(); break;
        default: break;
      }
      return 0;
    case WindowMsg::LineLeft:
      return SendMsg(this, WindowMsg::Command, kPrevious);
    case WindowMsg::LineRight:
      return SendMsg(this, WindowMsg::Command, kNext);
    case WindowMsg::ShowPage:
      ShowPage(int(a1));
      return 0;
    case WindowMsg::ToggleAutoRead:
      ToggleAutoRead(int(a1));
      return 0;
    case WindowMsg::OpenBook: {
      const char* id = reinterpret_cast<const char*>(a1);
      OpenBook(id ? id : "", int(a2), int(a3));
      return 0;
    }
    case WindowMsg::EndAutoRead:
      EndAutoRead();
      return 0;
    default: return 0;
  }
}

// Without facts the class is not registered. The windows keep a reference to facts, so it must
// outlive them.
void RegisterBookWindow(WindowRegistry& registry, ui::BookFacts* facts) {
  if (!facts) return;
  registry.RegisterClass("UIBookWnd", [facts](int) -> UIWindow* { return new UIBookWnd(*facts); });
}
