#include "ui/quests/UIRenewDetailQuestInfoWnd.h"

#include <cstdio>

#include "platform/MessageBox.h"
#include "state/quests/QuestBook.h"
#include "ui/controls/UIButton.h"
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

void Refill(UITagTextViewer* viewer, const std::vector<std::string>& lines) {
  viewer->Clear();
  for (const std::string& line : lines)
    viewer->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>(line.c_str()));
}

// The pane's NPC portrait, made for each quest the pane shows: the sprite's
// size or 75 x 145 (transparent) when its files are missing; none without a
// sprite name.
void PlaceNpc(UIWindow& pane, UINpcSprWnd*& npc, const state::QuestHeader& quest, int x, int y) {
  if (npc) pane.RemoveChild(npc, true);
  npc = nullptr;
  if (quest.npcSpriteName.empty()) return;
  npc = pane.NewChild<UINpcSprWnd>();
  npc->SetNpcSprite(kNpcWidth, kNpcHeight, quest.npcSpriteName);
  npc->Move(x - npc->GetWidth(), y < 0 ? -y - npc->GetHeight() : y);
  if (!quest.naviTargetText.empty()) npc->SetNaviTarget(quest.naviTargetText, quest.naviX, quest.naviY);
  pane.AddChild(npc);
}

bool CloseOn(UIWindow& window, WindowMsg message, intptr_t a1) {
  if (message != WindowMsg::Command || a1 != UIRenewDetailQuestInfoWnd::kClose) return false;
  if (UIWindowMgr* m = window.Manager()) m->DeleteWindow(UIRenewDetailQuestInfoWnd::kWindowId);
  return true;
}

}  // namespace

// --- the ongoing pane ---

void UIOngoingQuestScrollWnd::OnCreate(int, int) {
  content_ = NewChild<UITagTextViewer>();
  content_->Create(290, 20);
  content_->Move(32, 30);
  content_->background = kKey;
  AddChild(content_);
}

void UIOngoingQuestScrollWnd::SetQuest(uint32_t quest) {
  quest_ = quest;
  const state::QuestBook* book = data_.Book();
  static const state::QuestInfo kNone;
  const state::QuestInfo& info = book ? book->Info(quest) : kNone;
  Refill(content_, info.descriptionLines);
  content_->FitHeight(0);
  RebuildHuntLines();
  PlaceNpc(*this, npc_, info, width_ - 30, content_->GetY() + content_->GetHeight() + 40 + 17 * int(huntLines_.size()));
  exp_ = info.expRewardText;
  jobExp_ = info.jobExpRewardText;
  rewards_.clear();
  for (const state::QuestReward& reward : info.rewards) {
    char count[64];
    std::snprintf(count, sizeof count, data_.Msg(kMsgCount).c_str(), reward.count);
    rewards_.push_back(data_.ItemName(reward.itemId) + count);
  }
  Invalidate();
}

void UIOngoingQuestScrollWnd::RebuildHuntLines() {
  huntLines_.clear();
  const state::QuestBook* book = data_.Book();
  if (!book) return;
  const state::QuestInfo& info = book->Info(quest_);
  for (int i = 0; i < info.huntCount && i < int(state::QuestInfo::kMaxTargets); ++i)
    huntLines_.push_back(QuestObjectiveLine(info.targets[size_t(i)], data_));
  Invalidate();
}

void UIOngoingQuestScrollWnd::OnDraw() {
  ClearDC(kKey);
  if (parent_) parent_->Invalidate();
  auto text = [&](int x, int y, const std::string& s, uint32_t colour = 0) {
    DrawText(x, y, s, -1, 0, 12, colour, false, false);
  };
  DrawBitmap(9, 9, ui_art::Bitmap(*this, Art("img_duruzu.bmp")), true);
  text(24, 9, data_.Msg(kMsgContent));
  int y = content_->GetY() + content_->GetHeight() + 6;
  DrawBitmap(9, y, ui_art::Bitmap(*this, Art("img_line.bmp")), true);
  text(24, y + 6, data_.Msg(kMsgMonsters));
  y += 24;
  for (const std::string& line : huntLines_) text(32, y, line), y += 17;
  y += 6;
  DrawBitmap(9, y, ui_art::Bitmap(*this, Art("img_line.bmp")), true);
  text(24, y + 6, data_.Msg(kMsgRewards));
  text(32, y + 24, data_.Msg(kMsgExp) + " " + exp_);
  text(32, y + 41, data_.Msg(kMsgJobExp) + " " + jobExp_);
  text(24, y + 60, data_.Msg(kMsgItems));
  y += 78;
  for (const std::string& reward : rewards_) {
    DrawBitmap(24, y, ui_art::Bitmap(*this, Art("img_questIocn.bmp")), true);
    text(70, y + 10, reward, 29 | 85 << 8 | 160 << 16);
    y += 40;
  }
}

intptr_t UIOngoingQuestScrollWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  if (CloseOn(*this, message, a1)) return 0;
  if (message == WindowMsg::Rebuild) {
    RebuildHuntLines();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- the recommended pane ---

void UIRecommededQuestScrollWnd::OnCreate(int, int) {
  const struct {
    int width, height, x, y;
    uint32_t colour;
  } blocks[] = {{306, 121, 16, 10, 0x000000}, {213, 60, 16, 157, 0x000000}, {199, 83, 16, 228, 0x0000FF}};
  for (int k = 0; k < 3; ++k) {
    UITagTextViewer* b = NewChild<UITagTextViewer>();
    b->Create(blocks[k].width, blocks[k].height);
    b->Move(blocks[k].x, blocks[k].y);
    b->background = kKey;
    b->textColour = blocks[k].colour;
    AddChild(b);
    blocks_[k] = b;
  }
}

void UIRecommededQuestScrollWnd::SetQuest(uint32_t id) {
  const state::QuestBook* book = data_.Book();
  static const state::RecommendedQuest kNone;
  const state::RecommendedQuest* quest = &kNone;
  if (book)
    if (auto it = book->recommended().find(id); it != book->recommended().end()) quest = &it->second;
  for (int k = 0; k < 3; ++k) Refill(blocks_[k], quest->descriptionLines[size_t(k)]);
  PlaceNpc(*this, npc_, *quest, width_ - 40, -(height_ - 10));
  Invalidate();
}

void UIRecommededQuestScrollWnd::OnDraw() {
  ClearDC(kKey);
  if (parent_) parent_->Invalidate();
}

intptr_t UIRecommededQuestScrollWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                             intptr_t a4) {
  if (CloseOn(*this, message, a1)) return 0;
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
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
  news_->SetShow(false);
  AddChild(news_);
  UIBitmapButton* close = AddLookButton(*this, kClose,
                                        {ui_art::Basic("btn_close.bmp"), ui_art::Basic("btn_close_a.bmp"),
                                         ui_art::Basic("btn_close_b.bmp")});
  close->Move(288, 388);
}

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
  if (recommended_) {
    DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_questSub2.bmp")), true);
    if (book)
      if (auto it = book->recommended().find(quest_); it != book->recommended().end()) title = it->second.title;
    DrawTextCentered(0, 39, title, width_, 0, 12, 0x55321D, false);
    if (!banner_.empty()) DrawBitmap(3, 64, ui_art::Bitmap(*this, banner_), true);
  } else {
    DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_questSub.bmp")), true);
    if (book && quest_) title = book->Info(quest_).title;
    DrawTextCentered(0, 39, title, width_, 0, 12, 0x55321D, false);
    DrawText(12, 393, deadline_, -1, 0, 12, 0x161BD2, false, false);
  }
  DrawText(16, 2, data_.Msg(kMsgCaption), -1, 0, 13, 0, false, false);
}

void UIRenewDetailQuestInfoWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UIRenewDetailQuestInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                              intptr_t a3, intptr_t a4) {
  if (CloseOn(*this, message, a1)) return 0;
  if (message == WindowMsg::Rebuild) {
    (recommended_ ? static_cast<UIWindow*>(news_) : ongoing_)->SendMsg(this, WindowMsg::Rebuild, a1, a2, a3, a4);
    return 0;
  }
  if (message == WindowMsg::ShowItem) {
    SetQuest(uint32_t(a1), a2 != 0);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterQuestDetailWindow(WindowRegistry& registry, ui::QuestData* data) {
  registry.RegisterClass("UIRenewDetailQuestInfoWnd",
                         [data](int) -> UIWindow* { return new UIRenewDetailQuestInfoWnd(*data); });
}
