/*
 * Shows a notice text in pages and remembers how far it was read. OnCreate does most of the work:
 * it builds the controls, reads the three files, splits the notice into lines and pages, and
 * compares it with the saved copy to decide whether to start at the top, resume or close. After
 * that, paging and scrolling change page_ and first_, and RefreshLines redraws rows and scroll bar
 * from them. first_ and the page tables are indexes into the whole text, not into a page. Ok
 * stores the reading place for the next opening.
 */
#include "ui/dialogs/UINoticeWnd.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "resource/BitmapRes.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

bool ReadAll(const std::string& path, std::string* out) {
  const std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(path);
  if (!bytes) return false;
  out->assign(bytes->begin(), bytes->end());
  return true;
}

void WriteAll(const std::string& path, const std::string& bytes) {
  platform::WriteFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace

UINoticeWnd::UINoticeWnd(std::string folder) : folder_(std::move(folder)) {}

const std::string& UINoticeWnd::Label(int i) const {
  static const std::string kNone;
  return labels_[size_t(i)] ? labels_[size_t(i)]->Text() : kNone;
}

void UINoticeWnd::OnCreate(int, int height) {
  auto button = [&](int id, int x, const std::string& stem) {
    auto* b = NewChild<UIBitmapButton>();
    b->SetBitmapName("유저인터페이스\\" + stem + ".bmp", 0);
    b->SetBitmapName("유저인터페이스\\" + stem + "_a.bmp", 1);
    b->SetBitmapName("유저인터페이스\\" + stem + "_b.bmp", 2);
    b->Create(std::max<int>(b->bitmapWidth, 1), std::max<int>(b->bitmapHeight, 1));
    b->Move(x, 376);
    b->SetId(id);
    AddChild(b);
  };
  button(179, 534, "btn_ok");
  button(241, 244, "btn_back");
  button(213, 294, "btn_next");
  for (int i = 0; i < kRows; ++i) {
    auto* l = NewChild<UIStaticText>();
    l->Create(540, 16);
    l->Move(30, 22 + 18 * i);
    l->SetFont(0, 16, false, false);
    AddChild(l);
    labels_[size_t(i)] = l;
  }
  bar_ = NewChild<UIScrollBar>();
  bar_->Create(583, 18, 1, height - 48);
  AddChild(bar_);

  std::string notice, check, state;
  if (!ReadAll(Path("notice_patch.txt"), &notice)) {
    notice = "공지사항파일없음";
    WriteAll(Path("notice_patch.txt"), notice);
    // The deletion is posted, not done at once, because the rest of OnCreate still fills this
    // window, here with the placeholder text.
    closing_ = true;
    if (UIWindowMgr* m = Manager()) m->PostDeleteWindow(this);
  }
  if (!ReadAll(Path("notice_check.txt"), &check)) WriteAll(Path("notice_check.txt"), "없으니만들자"), check = "없으니만들자";
  if (!ReadAll(Path("notice_read.txt"), &state)) WriteAll(Path("notice_read.txt"), std::string(1, '\0')), state.assign(1, '\0');

  // An empty copy has nothing to compare with, so the notice counts as changed from the start.
  int changed = check.empty() ? 1000 : 0;
  std::string line;
  bool marker = false;
  auto endLine = [&] {
    if (int(lines_.size()) < kMaxLines) {
      lines_.push_back(line);
      isMarker_.push_back(marker ? 1 : 0);
    }
    if (marker && pageCount_ < kMaxPages - 1) {
      // A marker ends the page before it; further markers than the table
      // holds are left out as lines of the last page.
      // A marker on line m ends the page before it after line m - 1 (that
      // line belongs to the page).
      ends_[size_t(pageCount_)] = lineCount_;
      ++pageCount_;
      starts_[size_t(pageCount_)] = lineCount_ + 1;
    }
    // Counts on past kMaxLines, so page ends can exceed lines_; RefreshLines checks its index for
    // that reason.
    ++lineCount_;
    line.clear();
    marker = false;
  };
  for (size_t i = 0; i < notice.size(); ++i) {
    const char ch = notice[i];
    if (ch == '\n') {
      endLine();
      continue;
    }
    if (ch == '\r') continue;
    // A "^" anywhere in a line makes the whole line a marker. Markers and line ends are not
    // compared with the copy, and other bytes only within its length and the first 1000, so text
    // added after the copied part does not count as a change.
    if (ch == '^') marker = true;
    else if (i < check.size() && i < 1000 && check[i] != ch) ++changed;
    line += ch;
  }
  if (!line.empty()) endLine();  // a last line without its line end counts too
  // No marker follows the last page, so its end is set here.
  ends_[size_t(pageCount_)] = lineCount_;

  // A changed notice loses its reading place and opens at the top. An unchanged one with 255
  // stored was read to the end and closes again.
  if (changed != 0) {
    WriteAll(Path("notice_read.txt"), std::string(1, '\0'));
  } else if (!state.empty() && uint8_t(state[0]) == 255) {
    closing_ = true;
    if (UIWindowMgr* m = Manager()) m->PostDeleteWindow(this);
  }
  // The first lines of the file, markers left out.
  int shown = 0;
  // This fill runs past a marker into the next page when the first page is short, whereas
  // RefreshLines blanks the rows after a page's end.
  for (size_t i = 0; i < lines_.size() && shown < kRows; ++i)
    if (!isMarker_[i]) labels_[size_t(shown++)]->SetText(lines_[i], true);
  SetBar();
  bar_->SetPos(first_);
  // Saved only after the comparison, so the next opening is measured against this text.
  WriteAll(Path("notice_check.txt"), notice);
  if (changed == 0) {
    const uint8_t stored = state.empty() ? 0 : uint8_t(state[0]);
    if (stored != 255) first_ = stored;
    // page_ is still 0 here. With a page end of 30, a stored 19 becomes 11, the last position that
    // fills all rows; a short page gives 0.
    first_ = std::max(std::min(first_, ends_[size_t(page_)] - kRows), 0);
    RefreshLines();
  }
  firstDefaultId = 179;
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(this);
}

void UINoticeWnd::SetBar() {
  // A page of 30 lines gives the range (11, 19, 30); one shorter than the rows gives (0, 19, 19).
  const int length = ends_[size_t(page_)] - starts_[size_t(page_)];
  if (length < kRows) bar_->SetRange(0, kRows, kRows);
  else bar_->SetRange(length - kRows, kRows, length);
}

void UINoticeWnd::RefreshLines() {
  SetBar();
  // The bar counts from the start of the page, while first_ counts from the start of the text.
  bar_->SetPos(first_ - starts_[size_t(page_)]);
  bar_->Invalidate();
  const int n = std::min(kRows, ends_[size_t(page_)] - starts_[size_t(page_)]);
  for (int i = 0; i < kRows; ++i) {
    const int index = first_ + i;
    if (i < n && index >= 0 && index < int(lines_.size())) labels_[size_t(i)]->SetText(lines_[size_t(index)], true);
    else labels_[size_t(i)]->SetText("", false);
  }
  Invalidate();
}

int UINoticeWnd::Scroll(int newFirst) {
  const int old = first_;
  first_ = std::max(std::min(newFirst, ends_[size_t(page_)] - kRows), starts_[size_t(page_)]);
  RefreshLines();
  return first_ - old;
}

void UINoticeWnd::OnWheel(int delta) { SendMsg(bar_, WindowMsg::ScrollBy, delta < 0 ? 6 : -6); }

void UINoticeWnd::OnDraw() {
  DrawTitleBar(false, "");
  if (height_ == 17) return;
  const CBitmapRes* left = ui_art::Bitmap(*this, "유저인터페이스\\basic_interface\\itemwin_left.bmp");
  const CBitmapRes* right = ui_art::Bitmap(*this, "유저인터페이스\\basic_interface\\itemwin_right.bmp");
  // Rounds up so the side pieces, 8 apart, reach the bottom: a height of 400 leaves 362 and takes
  // 46 pieces.
  const int pieces = (height_ - 38 + 7) / 8;
  for (int i = 0; i < pieces; ++i) {
    if (left) DrawBitmap(0, 17 + 8 * i, left, false);
    if (right) DrawBitmap(width_ - right->GetWidth(), 17 + 8 * i, right, false);
  }
  const uint32_t fill = ui_art::ColorChip(*this, 2, 2);
  FillRect(20, 17, width_ - 40, height_ - 38, fill);
  FillRect(20, 17 + 32 * ((height_ - 38) / 32), width_ - 24, (height_ - 38) % 32, fill);
  DrawButtonBar(2, width_, 1);
}

void UINoticeWnd::Ok() {
  if (const ui::WindowContext* c = Context()) c->sound.PlayWave("버튼소리.wav");
  int b = 0;
  const int bottom = ends_[0] - kRows;
  if (page_ > 0 || first_ > 255 || first_ == bottom) {
    b = 255;
  } else {
    b = first_ + kRows;
    if (b > bottom) b = std::max(bottom, 0);
  }
  WriteAll(Path("notice_read.txt"), std::string(1, char(uint8_t(b))));
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
}

intptr_t UINoticeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      return SendMsg(this, WindowMsg::Command, 179);
    case WindowMsg::Command:
      if (a1 == 179) {
        Ok();
        return 0;
      }
      if (a1 == 213 || a1 == 241) {
        const int next = page_ + (a1 == 213 ? 1 : -1);
        // pageCount_ is itself a valid page, hence the greater-than. Steps off either end are
        // ignored.
        if (next > pageCount_ || next < 0) return 0;
        page_ = next;
        first_ = starts_[size_t(page_)];
        RefreshLines();
        return 0;
      }
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
    case WindowMsg::ScrollBy:
      return Scroll(first_ + int(a1));
    case WindowMsg::ScrollUp:
      return Scroll(first_ - 1);
    case WindowMsg::ScrollDown:
      return Scroll(first_ + 1);
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterNoticeWindow(WindowRegistry& registry, std::string folder) {
  // The folder is captured by copy, as the constructor runs after this function has returned.
  registry.RegisterClass("UINoticeWnd", [folder](int) { return new UINoticeWnd(folder); });
}
