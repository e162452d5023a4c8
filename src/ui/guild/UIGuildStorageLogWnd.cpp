/*
 * Shows the guild storage log in three tabs, a page at a time, in a grid of static texts. A tab or
 * page change sets the position and calls StartPage, which blanks the grid and asks for a redraw;
 * the next OnDraw then fills the rows through FillPage. Drawing therefore advances state:
 * nextEntry_ and nextRow_ move on with each row filled, and a redraw of a full page adds nothing.
 * Entry and page counts are taken once, in the constructor, so the guild record must hold the log
 * before the window is made.
 */
#include "ui/guild/UIGuildStorageLogWnd.h"

#include <cstdio>
#include <string>

#include "state/guild/GuildRecord.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITabControl.h"
#include "ui/core/ControlArt.h"
#include "ui/guild/GuildWindowPorts.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kRowTop = 60, kRowStep = 15;
// The four columns: x and width.
constexpr int kColumnX[4] = {50, 150, 190, 280};
constexpr int kColumnWidth[4] = {100, 20, 80, 130};
constexpr uint32_t kRed = 0x0000FF;  // COLORREF
constexpr uint32_t kSelectedTab = 0xC89623;  // RGB (35, 150, 200) as COLORREF

}  // namespace

// Pages hold ten entries, rounded up: 0 entries give 0 pages, 1 gives 1, and 23 give (23 + 9) / 10
// = 3.
UIGuildStorageLogWnd::UIGuildStorageLogWnd(ui::GuildWindowData& data) : data_(data) {
  const auto& lists = data_.Guild().storageLog;
  for (size_t tab = 0; tab < 3; ++tab) {
    entryCounts_[tab] = int(lists[tab].size());
    pageCounts_[tab] = (entryCounts_[tab] + 9) / 10;
  }
}

// Closing empties the log in the shared guild record, so it has to be filled again before another
// window is made.
UIGuildStorageLogWnd::~UIGuildStorageLogWnd() { data_.Guild().ClearStorageLog(); }

void UIGuildStorageLogWnd::OnCreate(int, int) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < 4; ++column) {
      auto* text = NewChild<UIStaticText>();
      text->Create(kColumnWidth[column], 15);
      text->Move(kColumnX[column], kRowTop + kRowStep * row);
      AddChild(text);
      cells_[size_t(column)][size_t(row)] = text;
    }
  }
  AddStemButton(*this, kPreviousPage, "basic_interface\\stickon")->Move(160, 229);
  AddStemButton(*this, kNextPage, "basic_interface\\stickoff")->Move(215, 229);
  AddStemButton(*this, kClose, "basic_interface\\btn_close")->Move(350, 225);
  tabs_ = NewChild<UITabControl>();
  tabs_->Create(1, 17, 20, 1, false, false, 0, 0, 0, 0, 0, 0);
  // The order of the captions matters: a tab's index is also its index into storageLog and the
  // count arrays.
  for (int caption : {2544, 2545, 2546}) tabs_->AddTab(MsgText(caption), "");
  tabs_->Move(0, 17);
  tabs_->SelectTab(0);
  AddChild(tabs_);
  tabs_->SetTabColour(0, int32_t(kSelectedTab));
}

// Callers set tab_, page_ and nextEntry_ first. The row counter and the kinds go back to empty
// together, and Refresh wipes the old texts, which would otherwise remain below a short last page.
void UIGuildStorageLogWnd::StartPage() {
  if (tabs_) {
    for (int tab = 0; tab < tabs_->GetTabCount(); ++tab) tabs_->SetTabColour(tab, tab == tab_ ? int32_t(kSelectedTab) : -1);
  }
  nextRow_ = 1;
  kinds_.clear();
  SendMsg(this, WindowMsg::Refresh);
}

intptr_t UIGuildStorageLogWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kClose) {
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
      } else if (a1 == kNextPage) {
        // nextEntry_ needs no change here, as filling the shown page has left it at the first
        // entry of the next one.
        if (page_ < pageCounts_[size_t(tab_)]) {
          ++page_;
          StartPage();
        }
      } else if (a1 == kPreviousPage) {
        // After a full page 2, nextEntry_ is 20 and 20 - 20 = 0 starts page 1. After a page 3 with
        // three entries it is 23, and 23 - 3 - 10 = 10 starts page 2. The remainder form is needed
        // because a short page has advanced by fewer than ten.
        if (page_ > 1) {
          // Back to the first entry of the page before the one shown.
          nextEntry_ = nextRow_ > kRows ? nextEntry_ - 20 : nextEntry_ - nextEntry_ % 10 - 10;
          if (nextEntry_ < 0) nextEntry_ = 0;
          --page_;
          StartPage();
        }
      }
      return 0;
    case WindowMsg::TabChanged:
      // The index goes straight into three-element arrays, so anything but 0 to 2 is dropped.
      if (a1 < 0 || a1 > 2) return 0;
      tab_ = int(a1);
      page_ = 1;
      nextEntry_ = 0;
      StartPage();
      return 0;
    case WindowMsg::Refresh:
      for (auto& column : cells_)
        for (UIStaticText* text : column)
          if (text) text->SetText("", false);
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIGuildStorageLogWnd::FillPage() {
  const int count = pageCounts_[size_t(tab_)];
  char pages[32];
  if (count == 0 && tab_ != 0)
    std::snprintf(pages, sizeof pages, "%02d / 01", page_);
  else
    std::snprintf(pages, sizeof pages, "%02d / %02d", page_, count);
  DrawText(175, 228, pages, 0, 0, 12, 0, false, false);
  const auto& list = data_.Guild().storageLog[size_t(tab_)];
  // The list's own size is tested beside the stored count, because the record could have shrunk
  // since the constructor counted it.
  while (nextRow_ <= kRows && nextEntry_ < entryCounts_[size_t(tab_)] && size_t(nextEntry_) < list.size()) {
    const state::GuildStorageLogLine& line = list[size_t(nextEntry_)];
    const size_t row = size_t(nextRow_ - 1);
    const std::string texts[4] = {line.itemName, std::to_string(line.count), line.name, line.time};
    for (size_t column = 0; column < 4; ++column) {
      UIStaticText* text = cells_[column][row];
      if (!text) continue;
      // Cells are reused from page to page, so black must be set explicitly or a highlighted row's
      // red would carry over to the next entry.
      if (line.highlight)
        text->SetTextColor(255, 0, 0);
      else
        text->SetTextColor(0, 0, 0);
      text->SetFitText(texts[column]);
    }
    // One kind is kept per filled row, in row order, for the icons that OnDraw paints beside the
    // texts.
    kinds_.push_back(line.kind);
    ++nextRow_;
    ++nextEntry_;
  }
}

void UIGuildStorageLogWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(false, MsgText(2547));
  DrawBodyBack(17);
  DrawButtonBar(2);
  DrawText(234, 23, MsgText(2548), 0, 0, 11, kRed, false, false);
  const std::pair<int, int> heads[] = {{6, 2542}, {70, 2538}, {150, 2539}, {200, 2540}, {320, 2541}};
  for (const auto& [x, message] : heads) DrawText(x, 47, MsgText(message), 0, 0, 12, 0, false, false);
  // This comes before the icon loop because it fills kinds_; the other way round, a new page's
  // first draw would have no icons.
  FillPage();
  int y = kRowTop;
  for (uint8_t kind : kinds_) {
    // Kind 1 gets the "in" icon, every other value the "out" icon.
    const char* art = kind == 1 ? "basic_interface\\in.bmp" : "basic_interface\\out.bmp";
    DrawBitmap(6, y, ui_art::Bitmap(*this, ui_art::Ui(art)), true);
    y += kRowStep;
  }
}

void RegisterGuildStorageLogWindow(WindowRegistry& registry, ui::GuildWindowData* data) {
  // With null data the class is not registered at all, since the factory dereferences the pointer.
  if (!data) return;
  registry.RegisterClass("UIGuild_Storage_Log", [data](int) -> UIWindow* { return new UIGuildStorageLogWnd(*data); });
}
