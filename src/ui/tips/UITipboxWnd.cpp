/*
 * Runs a two-part tip window: a picture with moving marks and dotted paths on the left, and on the
 * right either the title and page text or a list of search results. The facts object holds the
 * current tip and page; HandleMsg changes them and calls Refresh, which updates the labels and
 * marks and flags the page text for loading. OnProcess does that loading and advances the
 * animation, and OnDraw paints the resulting state. A search empties the tip view and shows the
 * result list until a row is chosen or another tip is shown.
 */
#include "ui/tips/UITipboxWnd.h"

#include <algorithm>

#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/SprRes.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/tips/UITipOfTheDayWnd.h"

namespace {

const std::string kArt = "유저인터페이스\\tipbox\\";
// A blinking mark comes on 500 ms into its cycle and goes off at 1000 ms, when the cycle starts
// again.
constexpr uint32_t kDotStepMs = 300, kBlinkOnMs = 500, kBlinkOffMs = 1000;

// Cuts text at line feeds and keeps at most 1000 bytes of each line. Empty text gives one empty
// line, and a line feed at the end gives an empty last line, because the loop still runs when
// start equals the size.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start).substr(0, 1000));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

// "Title#tag" becomes "Title"; without a hash, find returns npos and the whole title stays. A
// title that starts with a hash becomes empty.
std::string UITipboxWnd::CutAtHash(const std::string& title) { return title.substr(0, title.find('#')); }

void UITipboxWnd::OnCreate(int width, int height) {
  (void)height;
  showAtStart_ = facts_ && facts_->ShowAtStartup() ? 1 : 0;
  firstDefaultId = kSearch;
  search_ = NewChild<UIEditCtrl4>();
  search_->Create(193, 15);
  search_->Move(253, 22);
  search_->maxLength = 150;
  search_->SetPlaceholderMode(1);
  search_->SetPlaceholderText(MsgText(3253));
  search_->SetPlaceholderColor(0xB1B1B1);
  search_->SetBackColor(255, 255, 255);
  AddChild(search_);
  UIBitmapButton* go = AddLookButton(*this, kSearch, {kArt + "btn_searchbar_normal.bmp", kArt + "btn_searchbar_over.bmp",
                                                      kArt + "btn_searchbar_press.bmp"});
  go->Move(448, 21);
  results_ = NewChild<UIListBoxID>();
  results_->Create(216, 266);
  results_->SetId(kResult);  // a chosen row comes to the window as its command
  results_->Move(250, 50);
  results_->b0 = results_->b1 = results_->b2 = 240;
  results_->SetShow(false);
  AddChild(results_);
  for (int i = 0; i < 2; ++i) {
    titles_[i] = NewChild<UIStaticText>();
    titles_[i]->Create(220, 18);
    titles_[i]->Move(254, 50 + 20 * i);
    titles_[i]->SetFont(0, 13, true, false);
    titles_[i]->SetTextColor(44, 77, 160);
    AddChild(titles_[i]);
  }
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(226, 245);
  viewer_->Move(250, 70);
  viewer_->background = 0xFF000000u | ui_art::ColorChip(*this, 2, 2);
  viewer_->textColour = 0x38302E;
  AddChild(viewer_);
  pageNumber_ = NewChild<UIStaticText>();
  pageNumber_->Create(150, 20);
  pageNumber_->SetFont(0, 12, true, false);
  pageNumber_->SetTextColor(44, 77, 160);
  AddChild(pageNumber_);
  pageCount_ = NewChild<UIStaticText>();
  pageCount_->Create(90, 15);
  pageCount_->SetTextColor(44, 77, 160);
  AddChild(pageCount_);
  previous_ = AddLookButton(*this, kPrevious, {kArt + "bt_arrowL_on.bmp", kArt + "bt_arrowL_on.bmp",
                                               kArt + "bt_arrowL_on.bmp", kArt + "bt_arrowL_off.bmp"});
  previous_->Move(415, 319);
  next_ = AddLookButton(*this, kNext, {kArt + "bt_arrowR_on.bmp", kArt + "bt_arrowR_on.bmp", kArt + "bt_arrowR_on.bmp",
                                       kArt + "bt_arrowR_off.bmp"});
  next_->Move(462, 319);
  check_ = NewChild<UICheckBox>();
  check_->Create(GetTextWidth(MsgText(3939), 0, 0, 12, false, false) + 12, 14);
  check_->Move(9, 347);
  check_->SetBitmapsAndText(kArt + "checkBox_check.bmp", kArt + "checkBox.bmp", MsgText(3939));
  check_->SetCheckQuiet(showAtStart_);
  AddChild(check_);
  auto* close = NewChild<UIBmpTextButton>();
  for (int look = 0; look < 3; ++look)
    close->SetBitmapName(kArt + (look == 0 ? "btn_close_normal.bmp" : look == 1 ? "btn_close_over.bmp"
                                                                                : "btn_close_press.bmp"),
                         look);
  close->Create(std::max(close->bitmapWidth, 1), std::max(close->bitmapHeight, 1));
  close->SetId(kClose);
  close->text = MsgText(1299);
  for (int look = 0; look < 3; ++look) close->AddCaptionLayout(look, 12, 0x000000, false, false, -1000, -1000);
  close->Move(415, 341);
  AddChild(close);
  MakeCloseButton("", width);
  // The pick comes before Refresh, which reads the current tip and also needs the labels, list and
  // viewer made above.
  if (facts_) facts_->PickRandomTip();
  Refresh();
  const ui::TipView tip = facts_ ? facts_->Current() : ui::TipView{};
  SetArrow(next_, tip.pages.size() != 1);
  SetArrow(previous_, false);
}

// Showing the arrow here matters because a search hides both; a disabled arrow stays visible.
void UITipboxWnd::SetArrow(UIBitmapButton* arrow, bool enabled) {
  if (!arrow) return;
  arrow->SetShow(true);
  arrow->disabled = enabled ? 0 : 1;
  arrow->Invalidate();
}

void UITipboxWnd::UpdatePageLabels() {
  const int page = facts_ ? facts_->Page() : 0;
  const ui::TipView tip = facts_ ? facts_->Current() : ui::TipView{};
  const std::string number = std::to_string(page < 0 ? 1 : page + 1);
  const std::string count = "/" + std::to_string(tip.pages.size());
  const int w1 = GetTextWidth(number, 0, 0, 12, true, false), w2 = GetTextWidth(count, 0, 0, 12, false, false);
  pageNumber_->SetText(number, false);
  pageCount_->SetText(count, false);
  // Centres the two labels as one text in the 36 pixels from x 426 to the next arrow at 462.
  // Widths of 7 and 14 give 426 + 15 / 2 = 433 for the number and 440 for the count, which is
  // placed from the number's new position and so must move second.
  pageNumber_->Move(426 + (36 - w1 - w2) / 2, 320);
  pageCount_->Move(pageNumber_->GetX() + w1, 320);
}

void UITipboxWnd::Refresh() {
  UpdatePageLabels();
  BuildMarks();
  results_->SetShow(false);
  const ui::TipView tip = facts_ ? facts_->Current() : ui::TipView{};
  const std::string title = CutAtHash(tip.title);
  std::vector<std::string> lines;
  SplitTextIntoLines(title, lines, kTitleBytes, Context() ? Context()->text.CodePage() : 949, SIZE_MAX,
                     TextCharsetMarks());
  for (UIStaticText* label : titles_) {
    label->SetText("", false);
    label->SetShow(false);
  }
  for (size_t i = 0; i < lines.size() && i < 2; ++i) {
    titles_[i]->SetText(lines[i], false);
    titles_[i]->SetShow(true);
  }
  // A tip with an empty title stops here: the viewer keeps its place and this call queues no page
  // text.
  if (title.empty()) return;
  if (lines.size() >= 2) {
    // A second title line moves the viewer down 20 pixels and shortens it by as much, so its
    // bottom edge stays at 315.
    viewer_->Move(250, 90);
    viewer_->Resize(226, 225);
  } else {
    viewer_->Move(250, 70);
    viewer_->Resize(226, 245);
  }
  pageTextPending_ = true;
}

// Rebuilds the animated state from the tip, so each refresh, even for a page change, restarts the
// marks and dots.
void UITipboxWnd::BuildMarks() {
  marks_.clear();
  dots_.clear();
  const uint32_t now = NowMs();
  const ui::TipView tip = facts_ ? facts_->Current() : ui::TipView{};
  for (const ui::TipMark& r : tip.marks) {
    // Kind 6 is a dotted path whose value is the dot count, with 0 meaning 5. From x 0 to 100, 5
    // dots lie at 0, 20, 40, 60 and 80, so the end point gets none. They start hidden. For other
    // kinds the value is the travel time in seconds.
    if (r.kind == 6) {
      int n = static_cast<int>(r.value);
      if (n == 0) n = 5;
      // A negative or huge count draws no path rather than millions of dots.
      if (n < 0 || n > 1000) continue;
      for (int j = 0; j < n; ++j)
        dots_.push_back({float(r.x1) + float(j) * float(r.x2 - r.x1) / float(n),
                         float(r.y1) + float(j) * float(r.y2 - r.y1) / float(n), false});
    } else {
      Mark m;
      m.x = float(r.x1), m.y = float(r.y1);
      m.startX = r.x1, m.startY = r.y1, m.endX = r.x2, m.endY = r.y2;
      m.duration = r.value;
      m.blink = r.blink;
      m.kind = r.kind;
      m.moveStart = m.blinkTime = now;
      marks_.push_back(m);
    }
  }
  lastDotStep_ = now;
}

// Works with two times: lastFrame_, taken in the previous OnProcess call, and the present clock.
// Their difference is the length of the step.
void UITipboxWnd::AnimateMarks() {
  const uint32_t now = lastFrame_;
  const uint32_t clock = NowMs();
  for (Mark& m : marks_) {
    if (m.blink) {
      const uint32_t since = now - m.blinkTime;
      if (since >= kBlinkOffMs) {
        m.visible = false;
        m.blinkTime = now;
      } else if (since >= kBlinkOnMs) {
        m.visible = true;
      }
    }
    if (m.startX == m.endX && m.startY == m.endY) continue;
    const float elapsed = float(now - m.moveStart);
    // A move without a duration stays at its start.
    if (m.duration <= 0 || elapsed >= m.duration * 1000.0f) {
      m.x = float(m.startX), m.y = float(m.startY);
      m.moveStart = now;
    } else {
      // Adds this frame's share of the way: 100 pixels in 2 seconds with a 20 ms frame gives 100 *
      // 0.02 / 2 = 1 pixel. The position is a float so that smaller steps add up.
      const float dt = float(clock - now) * 0.001f;
      m.x += float(m.endX - m.startX) * dt / m.duration;
      m.y += float(m.endY - m.startY) * dt / m.duration;
    }
  }
}

void UITipboxWnd::OnProcess() {
  if (pageTextPending_) {
    pageTextPending_ = false;
    const ui::TipView tip = facts_ ? facts_->Current() : ui::TipView{};
    const int page = std::max(0, facts_ ? facts_->Page() : 0);
    viewer_->ClearItems();
    // A page past the end leaves the viewer empty.
    if (page < static_cast<int>(tip.pages.size()))
      for (const std::string& line : LinesOf(tip.pages[size_t(page)])) viewer_->AddText(line, 32, false, false);
    Invalidate();
  }
  if (facts_ && !facts_->Current().marks.empty()) Invalidate();
  const uint32_t now = NowMs();
  // After each 300 ms one more dot appears, and once all are shown the next step hides them all,
  // so five dots take six steps, about 1.8 seconds. The list holds the paths in tip order, so a
  // second path starts when the first is complete. A lastFrame_ of 0 skips the step.
  if (lastFrame_ - lastDotStep_ >= kDotStepMs && lastFrame_ != 0) {
    lastDotStep_ = now;
    auto hidden = std::find_if(dots_.begin(), dots_.end(), [](const Dot& d) { return !d.shown; });
    if (hidden != dots_.end()) {
      hidden->shown = true;
    } else {
      for (Dot& d : dots_) d.shown = false;
    }
  }
  // Must run before lastFrame_ is updated; afterwards the measured step would be close to zero and
  // moving marks would hardly move.
  AnimateMarks();
  lastFrame_ = now;
}

void UITipboxWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawTitleBar(true, MsgText(3238));
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, kArt + "TipboxBG.bmp")) DrawBitmap(0, 17, bg, false);
  else FillRect(0, 17, GetWidth(), GetHeight() - 17, 0xF4F4F4);
  const ui::TipView tip = facts_ ? facts_->Current() : ui::TipView{};
  std::string picture;
  if (results_->IsShown()) {
    picture = found_ ? "img_loading.bmp" : "img_NoSearchResults.bmp";
  } else if (tip.imageKind == 0) {
    // The picture fills the area at its own size, or goes scaled into the
    // place the manager worked out.
    if (const CBitmapRes* image = ui_art::Bitmap(*this, tip.imagePath)) {
      if (tip.imageCell == 5 && tip.imageScalePercent == 100)
        DrawBitmap(1, 17, image, false);
      else if (image->GetPixels() && tip.width >= 1 && tip.height >= 1)
        DrawBitmapStretched(int(tip.x), int(tip.y), int(tip.width), int(tip.height), image->GetWidth(),
                            image->GetHeight(), image->GetPixels(), false);
    }
  } else if (tip.imageKind == 1) {
    // A sprite: action 0, frame 0 at the manager's place; without both files
    // the rest of this frame is not drawn.
    const ui::WindowContext* c = Context();
    // The action file has the sprite's path with the last four characters replaced: "a.spr" gives
    // "a.act". A path of four characters or fewer gives an empty name.
    const std::string act = tip.imagePath.size() > 4 ? tip.imagePath.substr(0, tip.imagePath.size() - 4) + ".act" : "";
    const CActRes* action = c ? c->resources.GetAction(act) : nullptr;
    const CSprRes* sprite = c ? c->resources.GetSprite(tip.imagePath) : nullptr;
    if (!action || !sprite) return;
    for (const ActClip& clip : action->GetMotion(0, 0).clips)
      if (const SprImage* image = clip.spriteIndex < 0 ? nullptr : sprite->GetImage(clip.spriteType, clip.spriteIndex))
        AddSpriteQuad(int(tip.x), int(tip.y), image, clip, tip.scale, 0.0f, clip.GetColour(), sprite->GetPalette(),
                      1.0f);
  } else if (tip.imageKind == 2) {
    picture = "img_noImage.bmp";
  }
  if (!picture.empty())
    if (const CBitmapRes* image = ui_art::Bitmap(*this, kArt + picture)) DrawBitmap(1, 17, image, false);
  // The icon's file name carries the kind, so kind 3 draws ico_effect3.bmp. A search clears marks
  // and dots, so its own picture has none on top.
  for (const Mark& m : marks_)
    if (m.visible)
      if (const CBitmapRes* icon = ui_art::Bitmap(*this, kArt + "ico_effect" + std::to_string(m.kind) + ".bmp"))
        DrawBitmap(int(m.x), int(m.y), icon, true);
  if (const CBitmapRes* dot = ui_art::Bitmap(*this, kArt + "ico_effect6.bmp"))
    for (const Dot& d : dots_)
      if (d.shown) DrawBitmap(int(d.x), int(d.y), dot, true);
  // The side panel and bottom bar come last so that they cover marks and dots that stray under
  // them.
  if (const CBitmapRes* side = ui_art::Bitmap(*this, kArt + "bg_tipbox.bmp")) DrawBitmap(241, 17, side, true);
  if (const CBitmapRes* bar = ui_art::Bitmap(*this, kArt + "btnbar_bottom.bmp")) DrawBitmap(0, 337, bar, true);
}

void UITipboxWnd::ShowTip(int32_t id) {
  if (facts_) facts_->SelectTip(id);
  SendMsg(this, WindowMsg::Command, kShowCurrent);
}

// Fills the list that the kSearch command has just shown. A title that is empty once cut gets no
// row, though found_ still counts it. Each row carries its tip id, which kResult reads back.
void UITipboxWnd::Search(const std::string& text) {
  const std::vector<std::pair<int32_t, std::string>> found = facts_ ? facts_->Search(text) : decltype(found){};
  results_->ClearItems();
  found_ = !found.empty();
  for (const auto& [id, title] : found) {
    const std::string shown = CutAtHash(title);
    if (!shown.empty()) results_->AddItem(shown, id);
  }
  results_->Invalidate();
}

intptr_t UITipboxWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  if (message == WindowMsg::SetupRecord) {
    ShowTip(static_cast<int32_t>(a1));
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  const ui::TipView tip = facts_ ? facts_->Current() : ui::TipView{};
  const int pages = static_cast<int>(tip.pages.size());
  int page = facts_ ? facts_->Page() : 0;
  switch (a1) {
    case kResult: {
      SetArrow(previous_, true);
      SetArrow(next_, true);
      const int row = results_->GetSelected();
      // Without a valid row the id is 0; the argument pair tested next takes precedence over the
      // row.
      int32_t id = row >= 0 && row < results_->RowCount() ? results_->RowId(row) : 0;
      if (a2 == 101 && a3 == 316) id = 101;
      if (facts_) facts_->SelectTip(id);
      [[fallthrough]];
    }
    case kShowCurrent: {
      // Read again because SelectTip above may have changed the tip since the copy at the top was
      // taken.
      const ui::TipView now = facts_ ? facts_->Current() : ui::TipView{};
      const int at = facts_ ? facts_->Page() : 0;
      SetArrow(next_, at + 1 != static_cast<int>(now.pages.size()));
      SetArrow(previous_, false);
      Refresh();
      BuildMarks();
      break;
    }
    case kNext:
      // A negative page counts as the first, so this leads to page 1. With three pages, reaching
      // page 2 makes 2 + 1 >= 3 true and disables the arrow.
      page = page < 0 ? 1 : page + 1;
      if (facts_) facts_->SetPage(page);
      if (page + 1 >= pages) SetArrow(next_, false);
      SetArrow(previous_, true);
      Refresh();
      break;
    case kPrevious:
      page = std::max(0, page) - 1;
      if (page < 0) page = 0;
      if (facts_) facts_->SetPage(page);
      SetArrow(next_, true);
      if (page == 0) SetArrow(previous_, false);
      Refresh();
      break;
    case kSearch: {
      // Copied before the box is cleared below. An empty box leaves the current tip on screen.
      const std::string text = search_ ? search_->GetText() : std::string();
      if (text.empty()) break;
      results_->SetShow(true);
      results_->ClearItems();
      viewer_->ClearItems();
      for (UIStaticText* label : titles_) label->SetText("", false);
      pageNumber_->SetText("", false);
      pageCount_->SetText("", false);
      previous_->SetShow(false);
      next_->SetShow(false);
      search_->SetText("");
      marks_.clear();
      dots_.clear();
      Search(text);
      break;
    }
    case kCheck:
      showAtStart_ = a2 != 0 ? 1 : 0;
      if (facts_) facts_->SetShowAtStartup(showAtStart_ != 0);
      StoreShowTipsAtStartup(*this, showAtStart_ != 0);
      break;
    case kClose:
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      break;
    default: break;
  }
  return 0;
}

// The facts pointer is shared by the windows made here and must outlive them.
void RegisterTipboxWindow(WindowRegistry& registry, ui::TipBoxFacts* facts) {
  registry.RegisterClass("UITipboxWnd", [facts](int) { return new UITipboxWnd(facts); });
}
