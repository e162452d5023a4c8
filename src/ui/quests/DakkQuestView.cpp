/*
 * Builds a quest detail pane from a title, a scrollbar and a view holding two child panes, one for
 * ongoing and one for recommended quests. ShowQuest selects the pane through the view's kind, lets
 * it lay itself out from the quest book and then has UpdateRows turn the pane's height into scroll
 * rows; that order matters, because the rows depend on the finished layout. Scrolling moves the
 * tall pane upward inside the view. Wheel turns climb from a reward row or NPC button through each
 * parent to the detail pane, which turns them into ScrollBy messages.
 */
#include "ui/quests/DakkQuestView.h"

#include <algorithm>
#include <cstdio>

#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/SprRes.h"
#include "state/quests/QuestBook.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/core/ClipImage.h"
#include "ui/core/ControlArt.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "script/ItemInstance.h"

namespace {

constexpr uint32_t kKey = ui_art::kKeyColour;
constexpr int kMsgDone = 2030, kMsgContent = 3401, kMsgMonsters = 3402, kMsgRewards = 3403, kMsgExp = 3404,
              kMsgJobExp = 3405, kMsgItems = 3406, kMsgCount = 182;
constexpr int kViewHeight = 338;

std::string QuestArt(const std::string& name) { return ui_art::Ui("UIRenewal\\questui\\" + name); }

// Formats a text followed by one or two numbers. A format with a single number simply ignores b,
// as printf allows surplus arguments. Results longer than 255 bytes are cut.
std::string Printf(const char* format, const std::string& text, int a, int b = 0) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, text.c_str(), a, b);
  return buffer;
}

void Refill(UITagTextViewer* viewer, const std::vector<std::string>& lines) {
  // Emptying the viewer first lets callers fill it twice with the same lines without doubling
  // them.
  viewer->Clear();
  for (const std::string& line : lines)
    viewer->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>(line.c_str()));
}

// The pane's NPC button: shown where the caller puts it when the NPC's
// picture loads; a target, when given, replaces the previous one.
void PlaceNpc(UINaviBtnWnd* npc, const state::QuestHeader& quest, int x, int y, bool fromBottom, int paneHeight) {
  // Hidden before anything can fail, so a quest without a loadable picture does not keep the
  // previous quest's NPC on show.
  npc->SetShow(false);
  if (quest.npcSpriteName.empty() || !npc->SetNpcSprite(quest.npcSpriteName)) return;
  // x is the right edge, and the width is known only now because SetNpcSprite resized the button
  // to its picture. Placed from the bottom, a picture 100 tall in a pane of 338 goes to y 228, 10
  // pixels above the edge.
  npc->Move(x - npc->GetWidth(), fromBottom ? paneHeight - npc->GetHeight() - 10 : y);
  npc->SetShow(true);
  npc->Invalidate();
  if (!quest.naviTargetText.empty()) npc->SetNaviTarget(quest.naviTargetText, quest.naviX, quest.naviY);
}

}  // namespace

// Joins a target's name, its level range and its progress. Levels 10 and 20 give "Name
// Lv.10~Lv.20", 0 and 20 give "Name Lv.20▼", and 10 and 0 give "Name Lv.10▲"; two zeros or a
// negative level give the name alone. A condition target gets its text from MakeConditionText
// instead.
std::string QuestObjectiveLine(const state::QuestTarget& t, ui::QuestData& data) {
  std::string line;
  if (t.mobId == state::kConditionTarget) {
    line = state::MakeConditionText(t.conditions, t.minLevel, t.maxLevel, [&](int n) { return data.Msg(n); });
  } else if (t.minLevel < 0 || t.maxLevel < 0 || (t.minLevel == 0 && t.maxLevel == 0)) {
    line = t.name;
  } else if (t.minLevel == 0) {
    line = Printf("%s Lv.%d▼", t.name, t.maxLevel);
  } else if (t.maxLevel == 0) {
    line = Printf("%s Lv.%d▲", t.name, t.minLevel);
  } else {
    line = Printf("%s Lv.%d~Lv.%d", t.name, t.minLevel, t.maxLevel);
  }
  // Without a positive goal there is no progress to show. With one, 3 of 10 appends "( 3 / 10 )",
  // and reaching the goal exactly appends the done message.
  if (t.goal > 0) {
    if (t.current == t.goal) {
      char buffer[512];
      // Printf takes only numbers after its text, so this line, which joins two strings, is
      // formatted by hand.
      std::snprintf(buffer, sizeof buffer, "%s ( %s )", line.c_str(), data.Msg(kMsgDone).c_str());
      line = buffer;
    } else {
      line = Printf("%s ( %d / %d )", line, t.current, t.goal);
    }
  }
  return line;
}

// --- the NPC button ---

bool UINaviBtnWnd::SetNpcSprite(const std::string& name) {
  // Cleared ahead of the checks, so a failed load leaves no earlier picture on the surface. The
  // false result tells PlaceNpc to keep the button hidden.
  ClearDC(kKey);
  if (!Context()) return false;
  ui::UiResources& r = Context()->resources;
  const std::string stem = "npc\\" + name;
  const CActRes* act = r.Exists(stem + ".act") ? r.GetAction(stem + ".act") : nullptr;
  // The sprite is asked for only when the action was found, so the single test of spr covers both
  // files.
  const CSprRes* spr = act ? r.GetSprite(stem + ".spr") : nullptr;
  if (!spr) return false;
  // The picture is the first clip of the standing motion that names an
  // image, drawn once into the surface in its own size (that layer alone).
  for (const ActClip& clip : act->GetMotion(0, 0).clips) {
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    // The size is kept at 1 by 1 or more even for an empty image. The surface is cleared again
    // after the resize, before the picture is copied in.
    Resize(std::max<int>(image->width, 1), std::max<int>(image->height, 1));
    ClearDC(kKey);
    if (CDCBitmap* surface = GetSurface()) CopyClipImage(*surface, *spr, clip, 0, 0, (clip.flags & 1) != 0);
    Invalidate();
    return true;
  }
  return false;
}

void UINaviBtnWnd::OnSetCursor(int, int) { ui_art::SetCursor(*this, 2); }

void UINaviBtnWnd::OnLBtnUp(int, int) {
  // A button that was never given a target ignores the click.
  if (target_.empty() || !Context()) return;
  Context()->mode.StartNavigation(target_, 0, 5, 0, x_target_, y_target_, 1002);
}

void UINaviBtnWnd::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

// --- a reward row ---

// A reward of no item (id below 1) leaves the row's texts as they were.
void UIDakkQuest_RewarditemWnd::SetItem(int32_t itemId, const std::string& countText) {
  if (itemId < 1) return;
  count_ = countText;
  itemId_ = itemId;
  std::string resource = data_.ItemResourceName(itemId);
  // An item without a resource name falls back to this icon name, so the path still names a
  // picture.
  if (resource.empty()) resource = "사과";
  icon_ = ui_art::Ui("item\\" + resource + ".bmp");
  name_ = data_.ItemName(itemId);
  Invalidate();
}

void UIDakkQuest_RewarditemWnd::OnDraw() {
  ClearDC(kKey);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, ui_art::Ui("renew_questui\\img_questIocn.bmp")), true);
  // icon_ stays empty until SetItem has accepted an item, so a fresh row draws only its frame.
  if (!icon_.empty()) DrawBitmap(6, 7, ui_art::Bitmap(*this, icon_), true);
  DrawText(46, 1, name_, -1, 0, 12, 0, false, false);
  DrawText(46, 16, count_, -1, 0, 12, 0, false, false);
}

void UIDakkQuest_RewarditemWnd::OnSetCursor(int, int) { ui_art::SetCursor(*this, 2); }

void UIDakkQuest_RewarditemWnd::OnLBtnUp(int, int) {
  UIWindowMgr* m = Manager();
  // A click works as a toggle: it opens the description when none is open, closes it when it
  // already shows this item, and otherwise switches the open window to this item.
  if (itemId_ <= 0 || !m) return;
  ITEM_INSTANCE item;
  item.SetItemId(itemId_);
  UIWindow* open = m->GetWindow(WindowId::ItemCollection);
  if (!open) {
    ShowItemDescription(*m, this, item, 1);
    return;
  }
  if (auto* collection = dynamic_cast<UIItemCollectionWnd*>(open); collection && collection->IsShowingItem(item)) {
    m->DeleteWindow(WindowId::ItemCollection);
    return;
  }
  // item is a local, so the pointer is good only during this call.
  open->SendMsg(this, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&item), 1);
}

void UIDakkQuest_RewarditemWnd::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

// --- the ongoing pane ---

void DakkQuest_OnWnd::OnCreate(int, int) {
  content_ = NewChild<UITagTextViewer>();
  // 43 is just a starting height, which SetQuest fits to the text. Reward rows are not made here
  // but when a quest first needs them.
  content_->Create(220, 43);
  content_->Move(28, 28);
  content_->background = kKey;
  content_->textColour = 0x38302E;
  content_->fontSize = 12;
  AddChild(content_);
  npc_ = NewChild<UINaviBtnWnd>();
  npc_->Create(75, 145);
  npc_->SetShow(false);
  AddChild(npc_);
}

void DakkQuest_OnWnd::SetQuest(uint32_t quest) {
  const state::QuestBook* book = data_.Book();
  // Static because info may refer to it; without a book the pane shows an empty quest rather than
  // the previous one.
  static const state::QuestInfo kNone;
  const state::QuestInfo& info = book ? book->Info(quest) : kNone;
  Refill(content_, info.descriptionLines);
  const int height = content_->GetHeight();
  content_->FitHeight(-1);
  // The lines are put in again only if fitting changed the viewer's height.
  if (content_->GetHeight() != height) Refill(content_, info.descriptionLines);

  const int objectives = std::max<int>(info.huntCount, 0);
  // Everything below the description is placed from its fitted height. With the viewer at y 28 and
  // 43 tall, the objectives start at 77; three of them put the rewards at 77 + 54 + 41 = 172. Two
  // reward rows then give 80 + 172 + 82 = 334, which is where the second row ends.
  objectivesTop_ = content_->GetY() + content_->GetHeight() + 6;
  rewardsTop_ = objectivesTop_ + 18 * objectives + 41;
  contentHeight_ = 40 * int(info.rewards.size()) + rewardsTop_ + 82;

  PlaceNpc(npc_, info, width_ - 10, rewardsTop_ + 9, false, 0);

  objectives_.clear();
  // The second bound keeps a larger hunt count from reading past the last target.
  for (int i = 0; i < objectives && i < int(state::QuestInfo::kMaxTargets); ++i)
    objectives_.push_back(QuestObjectiveLine(info.targets[size_t(i)], data_));
  expText_ = info.expRewardText;
  jobExpText_ = info.jobExpRewardText;
  // Rows are kept and reused: the pool grows to the largest reward list seen and does not shrink.
  while (rows_.size() < info.rewards.size()) {
    UIDakkQuest_RewarditemWnd* row = NewChild<UIDakkQuest_RewarditemWnd>(data_);
    row->Create(238, 38);
    AddChild(row);
    rows_.push_back(row);
  }
  // Every row is moved, since rewardsTop_ differs from quest to quest, and hidden, so rows left
  // over from a longer list stay out of sight.
  for (size_t i = 0; i < rows_.size(); ++i) {
    rows_[i]->Move(30, rewardsTop_ + 84 + 40 * int(i));
    rows_[i]->SetShow(false);
  }
  for (size_t i = 0; i < info.rewards.size(); ++i) {
    char count[64];
    // Message 182 serves as the format here, and the reward's count is its only argument.
    std::snprintf(count, sizeof count, data_.Msg(kMsgCount).c_str(), info.rewards[i].count);
    rows_[i]->SetItem(info.rewards[i].itemId, count);
    rows_[i]->SetShow(true);
  }
  // A short quest still fills the view's height; in the example above, 334 becomes 338.
  const int wanted = std::max(contentHeight_, kViewHeight);
  if (wanted != height_) Resize(width_, wanted);
  Invalidate();
}

void DakkQuest_OnWnd::OnDraw() {
  ClearDC(kKey);
  DrawBitmap(0, objectivesTop_, ui_art::Bitmap(*this, QuestArt("img_quest_line.bmp")), true);
  DrawBitmap(0, rewardsTop_, ui_art::Bitmap(*this, QuestArt("img_quest_line.bmp")), true);
  // All positions come from the two tops that SetQuest stored, so drawing measures nothing itself.
  for (int y : {14, objectivesTop_ + 15, rewardsTop_ + 15})
    DrawBitmap(10, y, ui_art::Bitmap(*this, QuestArt("img_duruzu.bmp")), true);
  auto text = [&](int x, int y, const std::string& s) { DrawText(x, y, s, -1, 0, 12, 0, false, false); };
  text(27, 11, data_.Msg(kMsgContent));
  text(27, objectivesTop_ + 14, data_.Msg(kMsgMonsters));
  text(27, rewardsTop_ + 14, data_.Msg(kMsgRewards));
  // The lines are 18 pixels apart, matching the 18 per objective that SetQuest reserved.
  for (size_t i = 0; i < objectives_.size(); ++i) text(31, objectivesTop_ + 35 + 18 * int(i), objectives_[i]);
  text(31, rewardsTop_ + 33, data_.Msg(kMsgExp));
  text(31, rewardsTop_ + 51, data_.Msg(kMsgJobExp));
  text(31, rewardsTop_ + 69, data_.Msg(kMsgItems));
  text(76, rewardsTop_ + 33, expText_);
  text(76, rewardsTop_ + 53, jobExpText_);
}

void DakkQuest_OnWnd::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

// --- the recommended pane ---

void DakkQuest_NewsCWnd::OnCreate(int, int) {
  // The three text blocks stack with gaps of 5 pixels: tops at 5, 146 and 239, the last ending at
  // 327. Only the middle one has an outline.
  const struct {
    int width, height;
    uint32_t colour;
    bool outlined;
  } blocks[] = {{261, 136, 0x000000, false}, {196, 88, 0x000000, true}, {196, 88, 0x0000FF, false}};
  int y = 5;
  for (int k = 0; k < 3; ++k) {
    UITagTextViewer* b = NewChild<UITagTextViewer>();
    b->Create(blocks[k].width, blocks[k].height);
    b->Move(5, y);
    b->background = kKey;
    b->textColour = blocks[k].colour;
    b->fontSize = 12;
    if (blocks[k].outlined) {
      b->fontFlags = 1;
      b->outline = 1;
    }
    AddChild(b);
    blocks_[k] = b;
    y += blocks[k].height + 5;
  }
  npc_ = NewChild<UINaviBtnWnd>();
  npc_->Create(75, 145);
  npc_->SetShow(false);
  AddChild(npc_);
}

void DakkQuest_NewsCWnd::SetQuest(uint32_t id) {
  const state::QuestBook* book = data_.Book();
  static const state::RecommendedQuest kNone;
  // Without a book there is no map to search, so the iterator is left empty; the next line tests
  // book before it compares the iterator.
  auto it = book ? book->recommended().find(id) : decltype(book->recommended().end()){};
  const state::RecommendedQuest& quest = book && it != book->recommended().end() ? it->second : kNone;
  background_ = quest.imageName.empty() ? std::string() : QuestArt("news_quest\\" + quest.imageName);
  for (int k = 0; k < 3; ++k) {
    UITagTextViewer* b = blocks_[k];
    const int minimum = k == 0 ? 136 : 88;
    // Back to the minimum first, so a block that grew for a long text does not stay tall for a
    // short one.
    if (b->GetHeight() != minimum) b->Resize(b->GetWidth(), minimum);
    Refill(b, quest.descriptionLines[size_t(k)]);
    const int height = b->GetHeight();
    b->FitHeight(minimum);
    if (b->GetHeight() != height) Refill(b, quest.descriptionLines[size_t(k)]);
    if (k > 0) {
      // Each block hangs below the one before it, which this loop has already sized and placed. If
      // block 0 grows to 160, block 1 moves to 5 + 160 + 5 = 170 and block 2 to 263, and the pane
      // becomes 263 + 88 + 5 = 356 tall.
      const int y = blocks_[k - 1]->GetY() + blocks_[k - 1]->GetHeight() + 5;
      if (b->GetY() != y) b->Move(5, y);
    }
  }
  const int height = std::max(blocks_[2]->GetY() + blocks_[2]->GetHeight() + 5, kViewHeight);
  if (height != height_) Resize(width_, height);
  // Placed after the resize, because the picture is aligned to the pane's bottom edge.
  PlaceNpc(npc_, quest, width_ - 20, 0, true, height_);
  Invalidate();
}

// The pane paints nothing but the key colour; its background and frames are drawn by the view
// behind it.
void DakkQuest_NewsCWnd::OnDraw() { ClearDC(kKey); }

void DakkQuest_NewsCWnd::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

// --- the scrolling view ---

void DakkQuest_View::OnCreate(int width, int height) {
  ongoing = NewChild<DakkQuest_OnWnd>(data_);
  ongoing->Create(width, height);
  ongoing->SetShow(false);
  AddChild(ongoing);
  news = NewChild<DakkQuest_NewsCWnd>(data_);
  news->Create(width, height);
  news->SetShow(false);
  AddChild(news);
  UpdateRows();
}

void DakkQuest_View::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  // The row counts depend on the view's height. This also scrolls back to the top.
  UpdateRows();
}

UIWindow* DakkQuest_View::ShownPane() const {
  if (kind == 1) return news;
  return ongoing;
}

void DakkQuest_View::UpdateRows() {
  visibleRows = height_ / kRowHeight;
  scrollPos = 0;
  UIWindow* pane = ShownPane();
  // Reached when the view is resized before its panes exist: equal counts mean there is nothing to
  // scroll.
  if (!pane) {
    totalRows = visibleRows;
    return;
  }
  // A taller pane gets one row more than the division gives, so the remainder at its end can be
  // reached. totalRows is therefore never below visibleRows, which ScrollBy relies on.
  totalRows = height_ < pane->GetHeight() ? pane->GetHeight() / kRowHeight + 1 : visibleRows;
  ApplyScroll();
}

void DakkQuest_View::ApplyScroll() {
  UIWindow* pane = ShownPane();
  if (!pane) return;
  int offset = kRowHeight * scrollPos;
  // The extra row could scroll past the end, so the offset stops where the bottoms meet: a pane of
  // 400 in a view of 338 moves up by at most 62.
  if (pane->GetHeight() < offset + height_) offset = pane->GetHeight() - height_;
  const int y = -offset;
  // An unchanged position costs no redraw.
  if (y != pane->GetY()) {
    pane->Move(0, y);
    pane->Invalidate();
    Invalidate();
  }
}

void DakkQuest_View::OnDraw() {
  ClearDC(kKey);
  std::string art = kind == 1 ? (news ? news->Background() : std::string()) : QuestArt("news_quest\\questview_bg.bmp");
  if (!art.empty()) {
    // A view wider than tall uses a second picture, with "_3" put before the four-character
    // extension: questview_bg.bmp becomes questview_bg_3.bmp.
    if (width_ > height_ && art.size() >= 4) art.insert(art.size() - 4, "_3");
    DrawBitmap(0, 0, ui_art::Bitmap(*this, art), true);
  }
  if (kind == 1) DrawNewsFrames();
}

void DakkQuest_View::DrawNewsFrames() {
  if (!news) return;
  const struct {
    int block;
    const char* name;
  } frames[] = {{0, "bg_quest01"}, {2, "bg_quest02"}};
  for (const auto& f : frames) {
    const std::string stem = std::string("news_quest\\") + f.name;
    const CBitmapRes* top = ui_art::Bitmap(*this, QuestArt(stem + "_top.tga"));
    const CBitmapRes* centre = ui_art::Bitmap(*this, QuestArt(stem + "_center.tga"));
    const CBitmapRes* bottom = ui_art::Bitmap(*this, QuestArt(stem + "_bottom.tga"));
    const UITagTextViewer* block = news->Block(f.block);
    // A frame is drawn complete or not at all, so one missing picture skips just that frame.
    if (!top || !centre || !bottom || !block) continue;
    // The block's position is relative to its pane, so adding the pane's y, negative once
    // scrolled, makes the frame travel with the text.
    const int y0 = news->GetY() + block->GetY(), y1 = y0 + block->GetHeight();
    DrawBitmap(5, y0, top, true);
    // The centre's first row fills the frame between its top and bottom.
    for (int y = y0 + top->GetHeight(); y < y1 - bottom->GetHeight(); ++y)
      DrawBitmapPart(5, y, centre, true, false, 0, 0, centre->GetWidth(), 1);
    DrawBitmap(5, y1 - bottom->GetHeight(), bottom, true);
  }
}

void DakkQuest_View::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

// --- the detail pane ---

void DakkQuest_ViewWnd::OnCreate(int width, int height) {
  view_ = NewChild<DakkQuest_View>(data_);
  // The view leaves 9 pixels on the right for the scrollbar and 35 at the top for the title.
  view_->Create(width - 9, kViewHeight);
  view_->Move(0, 35);
  AddChild(view_);
  bar_ = NewChild<UIScrollBar>();
  bar_->Create(width - 9, 0, 1, height);
  AddChild(bar_);
  UpdateScrollBar();
  title_ = NewChild<UIStaticText3>();
  title_->Create(238, 15);
  title_->Move(17, 14);
  title_->SetTextColor(29, 50, 85);
  title_->SetFont(0, 12, true, false);
  AddChild(title_);
}

void DakkQuest_ViewWnd::Resize(int width, int height) {
  // The view goes first, because its new row counts decide whether the scrollbar is shown. The
  // null checks allow a resize before OnCreate.
  if (view_) view_->Resize(width - 9, height - 35);
  if (bar_) bar_->Resize(9, height);
  UpdateScrollBar();
  UIWindow::Resize(width, height);
}

void DakkQuest_ViewWnd::ShowQuest(uint32_t quest, bool recommended, bool force) {
  // The quest already on show is not laid out again, which keeps its scroll position. After its
  // data has changed, the caller must pass force.
  if (quest == current_ && !force) return;
  if (quest == 0) {
    title_->SetTextCentered("", false);
    view_->SetShow(false);
  } else {
    view_->SetShow(true);
    const state::QuestBook* book = data_.Book();
    std::string title;
    if (book && recommended) {
      auto it = book->recommended().find(quest);
      if (it != book->recommended().end()) title = it->second.title;
    } else if (book) {
      title = book->Info(quest).title;
    }
    title_->SetTextCentered(title, false);
    // kind must be set before UpdateRows, which measures the pane that kind selects.
    view_->kind = recommended ? 1 : 0;
    view_->ongoing->SetShow(!recommended);
    view_->news->SetShow(recommended);
    if (recommended)
      view_->news->SetQuest(quest);
    else
      view_->ongoing->SetQuest(quest);
    // Comes after SetQuest, since that call can change the pane's height; the new quest starts at
    // the top.
    view_->UpdateRows();
    view_->Invalidate();
  }
  UpdateScrollBar();
  title_->Invalidate();
  Invalidate();
  current_ = quest;
}

bool DakkQuest_ViewWnd::ScrollBy(int rows) {
  const int old = view_->scrollPos;
  int pos = std::max(old + rows, 0);
  // The last position is the number of rows that do not fit: 20 rows with 18 visible allow 0 to 2.
  // When everything fits, the limit is 0.
  pos = std::min(pos, view_->totalRows - view_->visibleRows);
  view_->scrollPos = pos;
  view_->ApplyScroll();
  // False means the position was already at its limit, so the bar needs no update.
  if (pos == old) return false;
  bar_->SetPos(pos);
  bar_->Invalidate();
  Invalidate();
  return true;
}

void DakkQuest_ViewWnd::UpdateScrollBar() {
  if (!bar_) return;
  if (!view_) {
    bar_->SetShow(false);
    return;
  }
  if (view_->visibleRows < view_->totalRows) {
    // The bar's range equals the limit in ScrollBy, so bar and view agree on the last position.
    bar_->SetRange(view_->totalRows - view_->visibleRows, view_->visibleRows, view_->totalRows);
    bar_->SetShow(true);
    bar_->SetPos(view_->scrollPos);
    bar_->Invalidate();
    Invalidate();
  } else {
    bar_->SetPos(view_->scrollPos);
    bar_->SetShow(false);
  }
}

void DakkQuest_ViewWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawBitmap(width_ - 9, 0, ui_art::Bitmap(*this, QuestArt("Info_scrooll.bmp")), true);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, QuestArt("Info_title.bmp")), true);
}

void DakkQuest_ViewWnd::OnWheel(int delta) {
  // A negative delta moves one row down and any other delta one row up, whatever its size.
  if (bar_ && bar_->IsShown()) SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? 1 : -1);
}

intptr_t DakkQuest_ViewWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message == WindowMsg::ScrollBy || message == WindowMsg::ScrollUp || message == WindowMsg::ScrollDown) {
    // A hidden bar means the whole quest fits, so the answer is that no rows were moved.
    if (!bar_ || !bar_->IsShown()) return 0;
    const int old = view_->scrollPos;
    ScrollBy(message == WindowMsg::ScrollBy ? int(a1) : message == WindowMsg::ScrollUp ? -1 : 1);
    // Answers the rows really moved, which can be fewer than asked: a request for 5 rows with 2
    // left returns 2, and upward moves are negative.
    return view_->scrollPos - old;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
