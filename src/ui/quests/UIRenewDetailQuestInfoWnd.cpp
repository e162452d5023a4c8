/*
 * Shows one quest in a window holding two panes of equal size at the same place, of which SetQuest
 * shows one and hides the other. The ongoing pane is torn down and laid out afresh for each quest,
 * top to bottom with a running y, while the recommended pane keeps its three text viewers and
 * refills them. Both build on UIRenewQuestPane for scroll bars, labels and the NPC portrait. The
 * window itself paints the background, title, banner and deadline behind and around the panes,
 * choosing by recommended_, and passes Rebuild on to the pane in use.
 */
#include "ui/quests/UIRenewDetailQuestInfoWnd.h"

#include <cstdio>

#include "platform/MessageBox.h"
#include "state/quests/QuestBook.h"
#include "3dlib/text/DC.h"
#include "resource/BitmapRes.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/quests/DakkQuestView.h"
#include "ui/quests/UINpcSprWnd.h"

namespace {

constexpr uint32_t kKey = ui_art::kKeyColour;
// The NPC portrait's size when the NPC's picture is missing.
constexpr int kNpcWidth = 75, kNpcHeight = 145;
constexpr int kMsgCaption = 3400, kMsgContent = 3401, kMsgMonsters = 3402, kMsgRewards = 3403, kMsgExp = 3404,
              kMsgJobExp = 3405, kMsgItems = 3406, kMsgCount = 182, kMsgDeadline = 2195;

std::string Art(const std::string& name) { return ui_art::Ui("renew_questui\\" + name); }

// Clearing first makes this a replacement, so an empty list leaves an empty viewer.
void Refill(UITagTextViewer* viewer, const std::vector<std::string>& lines) {
  viewer->Clear();
  for (const std::string& line : lines)
    viewer->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>(line.c_str()));
}

// Shared by the window and both panes. It reports true even when there is no manager to delete the
// window, and callers return at once on true without touching their members again, which matters
// if the deletion takes effect immediately.
bool CloseOn(UIWindow& window, WindowMsg message, intptr_t a1) {
  if (message != WindowMsg::Command || a1 != UIRenewDetailQuestInfoWnd::kClose) return false;
  if (UIWindowMgr* m = window.Manager()) m->DeleteWindow(UIRenewDetailQuestInfoWnd::kWindowId);
  return true;
}

// A texture drawn into a rectangle, its alpha scaled by alpha / 255 (the key
// colour left out).
void DrawModulated(UIWindow& w, const CBitmapRes* bitmap, int x, int y, int width, int height, uint32_t alpha) {
  CDCBitmap* surface = w.GetSurface();
  if (!surface || !bitmap || !bitmap->GetPixels() || width <= 0 || height <= 0) return;
  // The picture is stretched into a scratch surface of the target size and its alpha changed
  // there, so the loaded bitmap keeps its own pixels for the next drawing.
  CDCBitmap scratch{unsigned(width), unsigned(height)};
  scratch.StretchPixels(0, 0, int(bitmap->GetWidth()), int(bitmap->GetHeight()), width, height, bitmap->GetPixels());
  uint32_t* pixels = scratch.GetPixels();
  if (!pixels) return;
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
    const uint32_t p = pixels[i];
    // An opaque pixel with alpha 0x80 gets 255 * 128 / 255 = 128, about half strength. A pixel
    // equal to the key gets 0 and so disappears in the blend.
    const uint32_t a = p == kKey ? 0 : (p >> 24) * alpha / 255;
    pixels[i] = a << 24 | (p & 0xFFFFFF);
  }
  surface->BlendPixels(x, y, 0, 0, width, height, pixels, width, height, false, true);
}

}  // namespace

// --- the panes' bar ---

void UIRenewQuestScrollBar::OnDraw() {
  if (!ClearForDraw(kKey)) return;
  // The bar has a member called Art that yields a bitmap and hides the path helper of the same
  // name, hence the explicit ::Art for the inner call.
  const CBitmapRes* up = Art(::Art("bt_scrollbar_arrow_upper.bmp"));
  const CBitmapRes* down = Art(::Art("bt_scrollbar_arrow_down.bmp"));
  const CBitmapRes* thumbTop = Art(::Art("bt_scrollBar_up.bmp"));
  const CBitmapRes* thumbEnd = Art(::Art("bt_scrollBar_down.bmp"));
  const int o = ThumbStart(), t = GetThumbLength();
  // The plain look is used only if both the upper arrow and the thumb piece are missing; with just
  // one of them absent the art is still drawn.
  if (!up && !thumbTop) {
    // Without its art: a plain track and thumb.
    FillRect(0, 0, width_, height_, 0xFFE6DCD0);
    FillRect(2, o, width_ - 4, t, 0xFFB4A08C);
    return;
  }
  DrawBitmap(0, 0, up, true);
  DrawBitmap(0, height_ - (down ? int(down->GetHeight()) : arrowSize), down, true);
  // The thumb is tiled every 4 pixels and closed by an end piece in its last 4. With a start of 15
  // and a length of 20 the tiles go to 15, 19, 23 and 27 and the end to 31. For a length that
  // isn't a multiple of 4 the last tile reaches into the end's place, so the end is drawn after
  // it.
  for (int y = o; y < o + t - 4; y += 4) DrawBitmap(0, y, thumbTop, true);
  DrawBitmap(0, o + t - 4, thumbEnd, true);
}

// --- the panes ---

void UIRenewQuestPane::OnCreate(int, int) { Restart(); }

// Clearing takes the bars and the content away, so a derived pane must forget its pointers to old
// children, as the ongoing pane does with npc_ and huntLabels_. Each bar stops kBarSize short of
// the far edge, which keeps the corner where they meet free.
void UIRenewQuestPane::Restart() {
  ClearContents();
  auto* horizontal = NewChild<UIScrollBar>();
  horizontal->Create(0, height_ - kBarSize, 0, width_ - kBarSize);
  horizontal->horizontalStep = kStep;
  auto* vertical = NewChild<UIRenewQuestScrollBar>();
  vertical->Create(width_ - kBarSize, 0, 1, height_ - kBarSize);
  vertical->verticalStep = kStep;
  SetBars(horizontal, vertical);
  UpdateScrollBars();
}

void UIRenewQuestPane::Place(UIWindow* child, int x, int y) {
  if (!child) return;
  AddChild(child);
  // The bars stay above the content.
  for (UIScrollBar* bar : {HorizontalBar(), VerticalBar()})
    if (bar) {
      // The bar is taken out without being destroyed, since the next line adds the same object
      // again behind the new child in the list.
      RemoveChild(bar, false);
      AddChild(bar);
    }
  MoveContent(child, x, y);
}

// The width is measured from the text plus 4 pixels, so a label created with an empty string has
// to be resized when it gets its text, as RebuildHuntLines does. The colour holds red in its low
// byte: 29 | 85 << 8 | 160 << 16 is RGB(29, 85, 160).
UIStaticText2* UIRenewQuestPane::AddLabel(const std::string& text, int x, int y, uint32_t colour) {
  auto* label = NewChild<UIStaticText2>();
  label->Create(std::max(GetTextWidth(text, 0, 0, 12, false, false) + 4, 1), 14);
  label->SetTextColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
  label->SetText(text, false);
  Place(label, x, y);
  return label;
}

UINpcSprWnd* UIRenewQuestPane::AddNpc(const state::QuestHeader& quest, int right, int top) {
  if (quest.npcSpriteName.empty()) return nullptr;
  auto* npc = NewChild<UINpcSprWnd>();
  // The sprite has to be set before Place, because the position is worked out from the portrait's
  // width and height.
  npc->SetNpcSprite(kNpcWidth, kNpcHeight, quest.npcSpriteName);
  if (!quest.naviTargetText.empty()) npc->SetNaviTarget(quest.naviTargetText, quest.naviX, quest.naviY);
  Place(npc, right - npc->GetWidth(), top < 0 ? -top - npc->GetHeight() : top);
  return npc;
}

// The pane is filled with the key colour rather than a picture of its own, and the parent, which
// paints the background and banner, is asked to redraw along with it.
void UIRenewQuestPane::OnDraw() {
  ClearDC(kKey);
  if (parent_) parent_->Invalidate();
}

void UIRenewQuestPane::OnWheel(int delta) {
  // A negative delta moves the content forward by 15, a positive one back by 15. The vertical bar
  // is passed as the sender, and nothing is sent while the content fits.
  if (VerticalNeeded()) SendMsg(VerticalBar(), WindowMsg::ScrollBy, delta < 0 ? kWheelStep : -kWheelStep);
}

// --- the ongoing pane ---

void UIOngoingQuestScrollWnd::OnCreate(int width, int height) {
  UIRenewQuestPane::OnCreate(width, height);
  // Quest 0 lays out the headings with empty content, so content_ exists before the first real
  // quest arrives.
  SetQuest(0);
}

void UIOngoingQuestScrollWnd::SetQuest(uint32_t quest) {
  quest_ = quest;
  const state::QuestBook* book = data_.Book();
  static const state::QuestInfo kNone;
  const state::QuestInfo& info = book && quest ? book->Info(quest) : kNone;
  // Everything below is created anew, so the pointers to the old portrait and hunting labels are
  // dropped right after this call and before anything can use them.
  Restart();
  npc_ = nullptr;
  huntLabels_.clear();
  auto picture = [this](const std::string& path, int x, int y) {
    auto* bitmap = NewChild<UIStaticBitmap>();
    bitmap->SetBitmap(path);
    bitmap->Create(std::max(bitmap->GetWidth(), 1), std::max(bitmap->GetHeight(), 1));
    Place(bitmap, x, y);
    return bitmap;
  };
  const int lineHeight = 17;
  picture(Art("img_duruzu.bmp"), 9, 9);
  AddLabel(data_.Msg(kMsgContent), 24, 9);
  content_ = NewChild<UITagTextViewer>();
  content_->Create(290, 20);
  content_->background = kKey;
  Place(content_, 32, 30);
  Refill(content_, info.descriptionLines);
  // The height is known only after the text is in. Everything further down is stacked from it:
  // with a content height of 60, y becomes 30 + 60 + 6 = 96, and after the heading the hunting
  // lines start at 120.
  content_->FitHeight(0);
  MoveContent(content_, 32, 30);
  int y = 30 + content_->GetHeight() + 6;
  picture(Art("img_line.bmp"), 9, y);
  AddLabel(data_.Msg(kMsgMonsters), 24, y + 6);
  y += 24;
  const int hunts = std::min<int>(info.huntCount, int(state::QuestInfo::kMaxTargets));
  // The labels start out empty and RebuildHuntLines fills and sizes them, so the same code serves
  // the first layout and later progress updates. It reads quest_, which is why that is set at the
  // top of this method.
  for (int i = 0; i < hunts; ++i) huntLabels_.push_back(AddLabel("", 32, y + lineHeight * i));
  RebuildHuntLines();
  y += lineHeight * hunts + 6;
  picture(Art("img_line.bmp"), 9, y);
  npc_ = AddNpc(info, width_ - 30, y + 6);
  AddLabel(data_.Msg(kMsgRewards), 24, y + 6);
  AddLabel(data_.Msg(kMsgExp) + " " + info.expRewardText, 32, y + 24);
  AddLabel(data_.Msg(kMsgJobExp) + " " + info.jobExpRewardText, 32, y + 41);
  AddLabel(data_.Msg(kMsgItems), 24, y + 60);
  y += 78;
  rewards_.clear();
  for (const state::QuestReward& reward : info.rewards) {
    char count[64];
    std::snprintf(count, sizeof count, data_.Msg(kMsgCount).c_str(), reward.count);
    rewards_.push_back(data_.ItemName(reward.itemId) + count);
    picture(Art("img_questIocn.bmp"), 24, y);
    std::string resource = data_.ItemResourceName(reward.itemId);
    // An item without a resource name gets a fixed picture instead, so its row still has an icon.
    if (resource.empty()) resource = "사과";
    picture(ui_art::Ui("item\\" + resource + ".bmp"), 32, y + 8);
    AddLabel(rewards_.back(), 70, y + 10, 29 | 85 << 8 | 160 << 16);
    y += 40;
  }
  Invalidate();
}

// Refreshes the hunting texts in place, without a new layout, so the scroll bars and the other
// children survive a Rebuild message.
void UIOngoingQuestScrollWnd::RebuildHuntLines() {
  huntLines_.clear();
  const state::QuestBook* book = data_.Book();
  if (!book) return;
  const state::QuestInfo& info = book->Info(quest_);
  for (int i = 0; i < info.huntCount && i < int(state::QuestInfo::kMaxTargets); ++i) {
    huntLines_.push_back(QuestObjectiveLine(info.targets[size_t(i)], data_));
    // Labels are made only in SetQuest. If the quest has gained targets since then, their lines
    // are still recorded in huntLines_ but have no label to appear in.
    if (size_t(i) >= huntLabels_.size()) continue;
    UIStaticText2* label = huntLabels_[size_t(i)];
    // The new text can be wider than the old one, for instance when a count goes from 9 to 10, so
    // the label is resized before it is set.
    label->Resize(GetTextWidth(huntLines_.back(), 0, 0, 12, false, false) + 4, 14);
    label->SetText(huntLines_.back(), false);
  }
  UpdateScrollBars();
  Invalidate();
}

intptr_t UIOngoingQuestScrollWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  if (CloseOn(*this, message, a1)) return 0;
  if (message == WindowMsg::Rebuild) {
    RebuildHuntLines();
    return 0;
  }
  return UIRenewQuestPane::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- the recommended pane ---

void UIRecommededQuestScrollWnd::OnCreate(int width, int height) {
  // This must come first: the base call empties the pane and would take the three viewers with it.
  UIRenewQuestPane::OnCreate(width, height);
  const struct {
    int width, height, x, y;
    uint32_t colour;
  } blocks[] = {{306, 121, 16, 10, 0x000000}, {213, 60, 16, 157, 0x000000}, {199, 83, 16, 228, 0x0000FF}};
  for (int k = 0; k < 3; ++k) {
    UITagTextViewer* b = NewChild<UITagTextViewer>();
    b->Create(blocks[k].width, blocks[k].height);
    b->background = kKey;
    b->textColour = blocks[k].colour;
    // Block k receives descriptionLines[k] in SetQuest, so the order of the table decides which
    // story part goes where.
    Place(b, blocks[k].x, blocks[k].y);
    blocks_[k] = b;
  }
}

void UIRecommededQuestScrollWnd::SetQuest(uint32_t id) {
  const state::QuestBook* book = data_.Book();
  static const state::RecommendedQuest kNone;
  // An unknown id, or no book, falls back to an empty quest: the three blocks are cleared and,
  // with no sprite name, no portrait is added.
  const state::RecommendedQuest* quest = &kNone;
  if (book)
    if (auto it = book->recommended().find(id); it != book->recommended().end()) quest = &it->second;
  for (int k = 0; k < 3; ++k) Refill(blocks_[k], quest->descriptionLines[size_t(k)]);
  // The viewers stay for the life of the pane, so the old portrait is removed by itself here
  // instead of through Restart, which would leave blocks_ pointing at cleared children.
  if (npc_) RemoveContent(npc_, true);
  // The negative top fixes the bottom edge instead: in a pane 322 high it is 312, so a portrait
  // 145 high starts at 167.
  npc_ = AddNpc(*quest, width_ - 40, -(height_ - 10));
  UpdateScrollBars();
  Invalidate();
}

intptr_t UIRecommededQuestScrollWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                             intptr_t a4) {
  if (CloseOn(*this, message, a1)) return 0;
  return UIRenewQuestPane::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- the window ---

void UIRenewDetailQuestInfoWnd::OnCreate(int, int) {
  ongoing_ = NewChild<UIOngoingQuestScrollWnd>(data_);
  ongoing_->Create(342, 322);
  ongoing_->Move(0, 62);
  AddChild(ongoing_);
  news_ = NewChild<UIRecommededQuestScrollWnd>(data_);
  news_->Create(342, 322);
  news_->Move(0, 62);
  // Hidden at first to agree with recommended_, which starts as 0.
  news_->SetShow(false);
  AddChild(news_);
  UIBitmapButton* close = AddLookButton(*this, kClose,
                                        {ui_art::Basic("btn_close.bmp"), ui_art::Basic("btn_close_a.bmp"),
                                         ui_art::Basic("btn_close_b.bmp")});
  close->Move(288, 388);
}

// Quest 0 is ignored and the present page stays. The deadline is cleared up front, so a quest
// without an end date, or a recommended one, doesn't inherit the previous text.
void UIRenewDetailQuestInfoWnd::SetQuest(uint32_t quest, bool recommended) {
  if (quest == 0) return;
  quest_ = quest;
  recommended_ = recommended ? 1 : 0;
  deadline_.clear();
  const state::QuestBook* book = data_.Book();
  if (recommended) {
    ongoing_->SetShow(false);
    news_->SetShow(true);
    news_->SetQuest(quest);
    banner_.clear();
    if (book)
      if (auto it = book->recommended().find(quest); it != book->recommended().end() && !it->second.imageName.empty())
        banner_ = Art(it->second.imageName);
  } else {
    // Find is used here because it can answer null, which separates an unknown quest from one with
    // data; an empty title counts as unknown as well.
    const state::QuestInfo* info = book ? book->Find(quest) : nullptr;
    if (!info || info->title.empty()) {
      char text[64];
      std::snprintf(text, sizeof text, "Not found Quest Info = %lu", static_cast<unsigned long>(quest));
      platform::ShowMessageBox(text, "Error");
      return;
    }
    news_->SetShow(false);
    ongoing_->SetShow(true);
    ongoing_->SetQuest(quest);
    // An end year of 1970 or earlier is taken as no deadline, which leaves the string empty.
    if (info->endYear > 1970) {
      char text[128];
      std::snprintf(text, sizeof text, "%s [%02d/%02d/%02d %02d:%02d]", data_.Msg(kMsgDeadline).c_str(), info->endYear,
                    info->endMonth, info->endDay, info->endHour, info->endMinute);
      deadline_ = text;
    }
  }
  Invalidate();
}

void UIRenewDetailQuestInfoWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  const state::QuestBook* book = data_.Book();
  std::string title;
  // The title is looked up at each drawing rather than stored, so it follows the book; a
  // recommended quest no longer there simply has none.
  if (recommended_) {
    DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_questSub2.bmp")), true);
    if (book)
      if (auto it = book->recommended().find(quest_); it != book->recommended().end()) title = it->second.title;
    DrawTextCentered(0, 39, title, width_, 0, 12, 0x55321D, false);
    if (!banner_.empty()) DrawBitmap(3, 64, ui_art::Bitmap(*this, banner_), true);
    // The two half-transparent panels go over the banner and lie behind the pane's first and third
    // text blocks. The third block, for example, sits at 228 in the pane, thus 62 + 228 = 290 in
    // the window, inside the panel that begins at 283.
    DrawModulated(*this, ui_art::Bitmap(*this, Art("bg_quest01.bmp")), 9, 70, 324, 138, 0x80);
    DrawModulated(*this, ui_art::Bitmap(*this, Art("bg_quest02.bmp")), 9, 283, 208, 92, 0x80);
  } else {
    DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_questSub.bmp")), true);
    if (book && quest_) title = book->Info(quest_).title;
    DrawTextCentered(0, 39, title, width_, 0, 12, 0x55321D, false);
    DrawText(12, 393, deadline_, -1, 0, 12, 0x161BD2, false, false);
  }
  DrawText(16, 2, data_.Msg(kMsgCaption), -1, 0, 13, 0, false, false);
}

void UIRenewDetailQuestInfoWnd::OnLBtnDown(int x, int y) {
  // Presses below the top strip stop here, so the frame's own handling starts only from y 0 to 16.
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UIRenewDetailQuestInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                              intptr_t a3, intptr_t a4) {
  if (CloseOn(*this, message, a1)) return 0;
  // Only the pane in use is told. The ongoing one answers by refreshing its hunting lines, while
  // the recommended one has no handling of its own and hands the message to its base class.
  if (message == WindowMsg::Rebuild) {
    (recommended_ ? static_cast<UIWindow*>(news_) : ongoing_)->SendMsg(this, WindowMsg::Rebuild, a1, a2, a3, a4);
    return 0;
  }
  if (message == WindowMsg::ShowItem) {
    // a1 carries the quest id and a nonzero a2 selects the recommended list, so equal ids in the
    // two lists are kept apart.
    SetQuest(uint32_t(a1), a2 != 0);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// Each window and both its panes hold a reference to this data, so it must be non-null and outlive
// them.
void RegisterQuestDetailWindow(WindowRegistry& registry, ui::QuestData* data) {
  registry.RegisterClass("UIRenewDetailQuestInfoWnd",
                         [data](int) -> UIWindow* { return new UIRenewDetailQuestInfoWnd(*data); });
}
