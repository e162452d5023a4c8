/*
 * Paints the followed quests as stacked bands and turns right clicks on them into a menu or the
 * quest window. OnDraw and FindQuestAt walk the book's ongoing quests with the same filter, cap
 * and band heights, so a click lands on what was painted; a change to one walk must be made in the
 * other. The hit is kept in hovered_ as a position in the book, which later menu and row messages
 * turn back into a quest id. StoreLayout saves nothing until a Layout message has supplied the
 * record.
 */
#include "ui/quests/UIQuestDisplay.h"

#include <algorithm>
#include <iterator>

#include "state/ClientState.h"
#include "state/quests/QuestBook.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/text/TagMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"


namespace {

constexpr uint32_t kColourKey = 0xFF00FF;
constexpr uint32_t kTitleColour = 225 | (214 << 8);  // RGB(225, 214, 0)
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kFontSize = 12;
constexpr int kMsgShowQuest = 1622, kMsgErase = 351, kMsgDone = 2030;
constexpr const char* kHintImage = "유저인터페이스\\UIRenewal\\questui_mini\\mouseR.bmp";

}  // namespace

// The heights leave room for the hunting lines that OnDraw puts at 28 + 13 * i: a third line
// starts at 54, inside the 80 pixels. Counts outside 1 to 3 get 40, since no hunting lines are
// drawn for them.
int UIQuestDisplay::BandHeight(int huntCount) {
  if (huntCount == 1) return 50;
  if (huntCount == 2 || huntCount == 3) return 80;
  return 40;
}

// Just the low byte of state is compared, so higher bits have no influence on the listing.
bool UIQuestDisplay::Listed(const state::QuestInfo& info) { return (info.state & 0xFF) == 1 && info.simpleView == 1; }

void UIQuestDisplay::StoreLayout() {
  if (layout_) layout_->Set("QUESTDISPLAY", IsShown() ? 1 : 0);
}

std::string UIQuestDisplay::Clean(const std::string& text) {
  std::string out = RemoveColorCodes(text);
  out = StripUrlTags(out);
  out = StripNaviTags(out);
  out = StripTipboxTags(out);
  out = StripItemTags(out);
  out = StripInfoTags(out);
  // Item links read as the chat shows them (only while there is a chat window).
  if (UIWindowMgr* manager = Manager())
    if (auto* chat = dynamic_cast<UINewChatWnd*>(manager->GetWindow(WindowId::Chat)))
      out = chat->DecodeLinkText(out);
  out = CTagMgr::ShowNaviLink(out);
  return StripQuestTags(out);
}

// The limit counts bytes, not characters: 30 bytes pass unchanged, 31 are cut and end in "...". A
// null cut leaves the dots alone.
std::string UIQuestDisplay::Cut(const std::string& text) {
  if (text.size() <= static_cast<size_t>(kTitleBytes)) return text;
  const char* cut = CutTextToBytes(text.c_str(), kTitleBytes);
  return std::string(cut ? cut : "") + "...";
}

std::string UIQuestDisplay::TargetLine(const state::QuestInfo& info, size_t target) {
  const state::QuestTarget& t = info.targets[target];
  if (t.goal <= 0) return {};
  std::string text;
  // A level bound of 0 is treated as open: 10 and 0 name level 10 alone, 0 and 20 name level 20
  // alone, 10 and 20 give "Lv.10~Lv.20". A negative bound, or 0 for both, leaves the levels out.
  if (t.mobId == state::kConditionTarget) {
    text = state::MakeConditionText(t.conditions, t.minLevel, t.maxLevel, [this](int n) { return data_.Msg(n); });
  } else if (t.minLevel < 0 || t.maxLevel < 0 || (t.minLevel == 0 && t.maxLevel == 0)) {
    text = t.name;
  } else if (t.maxLevel == 0) {
    text = t.name + " Lv." + std::to_string(t.minLevel) + "\xA1\xE3";
  } else if (t.minLevel == 0) {
    text = t.name + " Lv." + std::to_string(t.maxLevel) + "\xA1\xE5";
  } else {
    text = t.name + " Lv." + std::to_string(t.minLevel) + "~Lv." + std::to_string(t.maxLevel);
  }
  text = Clean(text);
  if (t.current == t.goal) return text + " ( " + data_.Msg(kMsgDone) + " )";
  return text + " ( " + std::to_string(t.current) + " / " + std::to_string(t.goal) + " )";
}

void UIQuestDisplay::OnDraw() {
  ClearDC(kColourKey);
  // Reset before the early return, so that without a book OnMouseHover doesn't work with the
  // height of an earlier drawing.
  contentHeight_ = 0;
  const state::QuestBook* book = data_.Book();
  if (!book) return;
  size_t listed = 0;
  int top = 0;
  for (const auto& [id, info] : book->ongoing()) {
    if (!Listed(info)) continue;
    // The sixth listed quest ends the loop undrawn; quests that fail Listed don't use up a place.
    if (listed++ == kMaxListed) break;
    const std::string title = info.title.empty() ? "Unknown Quest, ID = " + std::to_string(id) : info.title;
    DrawTextShadowed(0, top, Cut(title), -1, kTitleColour, kBlack, 0, kFontSize, false);
    const std::string summary = info.descriptionLines.empty() ? std::string() : Cut(Clean(info.summary));
    if (!summary.empty()) DrawTextShadowed(0, top + 15, summary, -1, kWhite, kBlack, 0, kFontSize, false);
    if (info.huntCount >= 1 && info.huntCount <= 3) {
      for (size_t i = 0; i < static_cast<size_t>(info.huntCount); ++i) {
        const std::string line = TargetLine(info, i);
        if (line.empty()) continue;
        const int y = top + 28 + 13 * static_cast<int>(i);
        DrawText(11, y + 1, line, -1, 0, kFontSize, kBlack, false, false);
        DrawText(10, y, line, -1, 0, kFontSize, kWhite, false, false);
      }
    }
    top += BandHeight(info.huntCount);
  }
  contentHeight_ = top;
}

int UIQuestDisplay::FindQuestAt(int y) {
  hovered_ = -1;
  const state::QuestBook* book = data_.Book();
  if (!book) return -1;
  int index = -1, top = 0;
  size_t listed = 0;
  const bool edition = EditionLook();
  for (const auto& [id, info] : book->ongoing()) {
    // Unlisted quests count too, because QuestAt steps through the whole book: if just the second
    // and fourth quests are listed, the possible answers are 1 and 3.
    ++index;
    if (!Listed(info)) continue;
    if (listed++ == kMaxListed) break;
    // The whole band answers in the edition look, the title line alone in the classic one.
    const int end = edition ? top + BandHeight(info.huntCount) : top + 15;
    // With one hunting target the first band answers from 0 to 45 in the edition look and from 0
    // to 10 in the classic one. The next band has its top at 50 and answers from 47, so two bands
    // never claim the same y.
    if (y >= std::max(0, top - 3) && y <= end - 5) return hovered_ = index;
    top += BandHeight(info.huntCount);
  }
  return -1;
}

// The range check also covers an index kept from a time when the book held more quests.
uint32_t UIQuestDisplay::QuestAt(int index) {
  const state::QuestBook* book = data_.Book();
  if (!book || index < 0 || static_cast<size_t>(index) >= book->ongoing().size()) return 0;
  return std::next(book->ongoing().begin(), index)->first;
}

void UIQuestDisplay::OnRBtnUp(int x, int y) {
  (void)x;
  const int before = hovered_;
  FindQuestAt(y);
  if (hovered_ != before) Invalidate();
  // The edition look opens the quest at once, the classic one asks first.
  if (hovered_ >= 0) SendMsg(this, EditionLook() ? WindowMsg::QuestRowSelected : WindowMsg::OpenMenu);
}

void UIQuestDisplay::OnMouseHover(int x, int y) {
  // In the edition look the quests' bands show the right-click hint.
  if (!EditionLook() || y > contentHeight_) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  int ax = x, ay = y;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowImageBalloon(kHintImage, ax + 15, ay - 9);
}

bool UIQuestDisplay::EditionLook() const {
  const ui::WindowContext* context = Context();
  return context && context->state.Options().saved.newUiDakk != 0;
}

void UIQuestDisplay::OpenMenu() {
  menu_.clear();
  // The entries stay in a member because the choice comes back later as a MenuCommand, whose a1
  // CommandAt resolves against this same list.
  if (hovered_ >= 0) menu_ = {{data_.Msg(kMsgShowQuest), kShowQuest}, {data_.Msg(kMsgErase), kStopFollowing}};
  ui::guild::OpenPopupMenu(*this, WindowId::QuestDisplay, menu_);
}

intptr_t UIQuestDisplay::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  switch (message) {
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) SetShow(layout_->Get("QUESTDISPLAY") != 0);
      if (UIWindowMgr* manager = Manager())
        if (UIWindow* window = manager->GetWindow(WindowId::RenewQuest))
          window->SendMsg(this, WindowMsg::QuestDisplayShown, IsShown() ? 1 : 0);
      return 0;
    case WindowMsg::MenuCommand: {
      const uint32_t quest = QuestAt(hovered_);
      if (!quest) return 0;
      const int command = ui::guild::CommandAt(menu_, a1);
      if (command == kStopFollowing) {
        // A nonzero id means QuestAt had a book, so the pointer is used unchecked here. A quest
        // whose low state byte is 1 sends false; the book itself isn't changed.
        const state::QuestInfo& info = data_.Book()->Info(quest);
        data_.SendQuestActive(quest, (info.state & 0xFF) == 0);
        Invalidate();
      } else if (command == kShowQuest) {
        SendMsg(this, WindowMsg::QuestRowSelected);
      }
      return 0;
    }
    case WindowMsg::OpenMenu:
      OpenMenu();
      return 0;
    case WindowMsg::QuestRowSelected: {
      const uint32_t quest = QuestAt(hovered_);
      UIWindowMgr* manager = Manager();
      if (!quest || !manager) return 0;
      if (UIWindow* window = manager->MakeWindow(WindowId::RenewQuest))
        window->SendMsg(this, WindowMsg::ShowQuestWindow, static_cast<intptr_t>(quest));
      return 0;
    }
    default: return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

// The window keeps a reference made from this pointer, so data must be non-null and outlive the
// windows created here.
void RegisterQuestDisplay(WindowRegistry& registry, ui::QuestData* data) {
  registry.RegisterClass("UIQuestDisplay", [data](int) -> UIWindow* { return new UIQuestDisplay(*data); });
}
