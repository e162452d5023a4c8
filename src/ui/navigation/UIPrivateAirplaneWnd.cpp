/*
 * Offers three payment buttons for a flight to the map selected in the navigation and shows one
 * notice below them. OnCreate builds the buttons from the data interface, Recheck decides whether
 * they may be used and which notice applies, and Pay turns a press into one of two requests.
 * OnProcess keeps the remaining pass time current. The pass button must stay the last entry of
 * payments_, because several methods reach it through back().
 */
#include "ui/navigation/UIPrivateAirplaneWnd.h"

#include <cstdio>
#include <cstring>

#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/navigation/PrivateAirshipData.h"

namespace {

struct OwnText {
  int number;
  const char* text;
};

// The window's own texts, used where the message table has none.
constexpr OwnText kTexts[] = {
    {676, "알수 없음"},
    {3330, "비용지불"},
    {3331, "출발 가능한 맵이 아닙니다."},
    {3332, "이동 불가능한 맵입니다"},
    {3353, "동일한 맵으로 이동할 수 없습니다."},
    {3354, "사망시 이동이 불가능합니다."},
    {3387, "NPC가 있는 맵의 랜덤 좌표로 이동 됩니다."},
    {3605, "이동 시 사용한 아이템은 재교환이 불가능합니다."},
    {3610, "자유이동권"},
    {3611, "%d시간 이용, %s %d개"},
    {3612, "자유이용권 사용중"},
};

constexpr uint32_t kNoticeColour = 0x3512B5;

std::string Art(const std::string& name) { return ui_art::Ui("private_airplane\\" + name); }

// The map name of a game-mode map: cut before its first ".rsw".
std::string GatName(const std::string& map) {
  // "prontera.rsw" becomes "prontera.gat"; a name without ".rsw" just gets ".gat" added. The map
  // checks and the comparison with the target need this form.
  const size_t rsw = map.find(".rsw");
  return (rsw == std::string::npos ? map : map.substr(0, rsw)) + ".gat";
}

}  // namespace

// Takes the message table's entry unless it is null, empty or starts with "NO MSG", then the
// window's own text, and an empty string when neither has the number.
std::string UIPrivateAirplaneWnd::Text(int number) const {
  const char* table = MsgText(number);
  if (table && *table && std::strncmp(table, "NO MSG", 6) != 0) return table;
  for (const OwnText& t : kTexts)
    if (t.number == number) return t.text;
  return {};
}

void UIPrivateAirplaneWnd::OnCreate(int width, int) {
  MakeBaseButton();
  MakeCloseButton("", width);
  const std::vector<int32_t> items = data_.NeedItems();
  const PrivateAirshipPass pass = data_.Pass();
  struct Payment {
    int id;
    const char* stem;
    int x;
    int32_t item;
  };
  // A missing need item leaves its button in place with item id 0. Both item buttons share one
  // control id, so the item id is what tells their payments apart.
  const Payment payments[] = {{kPayItem, "btn_Pay1", 8, items.size() > 0 ? items[0] : 0},
                              {kPayItem, "btn_Pay2", 73, items.size() > 1 ? items[1] : 0},
                              {kFreePass, "btn_Pay3", 138, pass.itemId}};
  for (const Payment& p : payments) {
    auto* button = NewChild<UIBmpTextButton2>();
    const std::string stem = Art(p.stem);
    button->SetBitmapName(stem + "_normal.bmp", 0);
    button->SetBitmapName(stem + "_over.bmp", 1);
    button->SetBitmapName(stem + "_press.bmp", 2);
    button->SetBitmapName(stem + "_disabled.bmp", 3);
    button->Create(button->bitmapWidth, button->bitmapHeight);
    button->Move(p.x, 23);
    button->SetId(p.id);
    button->value = p.item;
    std::string name = data_.ItemName(p.item);
    if (p.id == kFreePass) {
      // The pass button has two captions: its name at index 0 and, at index 1, the time that
      // OnProcess overwrites while the pass runs.
      button->SetCaption(Text(3610), 0, 11, 0, false, false, -1000, 24);
      button->SetCaption("00:00:00", 1, 11, 0, false, false, -1000, 36);
    } else {
      button->SetCaption(name.empty() ? "Unknown" : name, 0, 11, 0, false, false, -1000, 36);
    }
    AddChild(button);
    payments_.push_back(button);
  }
  UIBmpTextButton2* free = payments_.back();
  if (data_.HasPassStatus()) {
    free->SetToolTip(Text(3612).c_str());
  } else {
    std::string name = data_.ItemName(pass.itemId);
    if (name.empty()) name = Text(676);
    char tip[260];
    // The text is used as the format, so a table entry must take a number, a string and a number
    // in this order. Hours are cut to whole ones: 7200 seconds give 2, 5400 give 1. A tip longer
    // than 259 bytes is cut off.
    std::snprintf(tip, sizeof tip, Text(3611).c_str(), pass.seconds / 3600, name.c_str(), pass.count);
    free->SetToolTip(tip);
  }
}

// Starts from enabled buttons, so an earlier refusal does not linger, and then works out the
// notice for the present selection. An entry of kind 2 skips the map and player checks and keeps
// its buttons enabled.
void UIPrivateAirplaneWnd::Recheck() {
  notice_.clear();
  for (UIBmpTextButton2* button : payments_) {
    button->SetEnable(true);
    button->SetLook(0);
  }
  if (data_.SelectedKind() == 2) {
    notice_ = Text(3387);
  } else {
    const std::string current = GatName(data_.CurrentMapName());
    const std::string target = data_.SelectedMapName() + ".gat";
    // Each check that fails overwrites the notice of the one before, so the last has the highest
    // rank: a dead player on a map that is no start map reads the text about being dead.
    if (!data_.IsStartableMap(current)) notice_ = Text(3331);
    if (!data_.IsEndableMap(target)) notice_ = Text(3332);
    if (current == target) notice_ = Text(3353);
    if (data_.PlayerDead()) notice_ = Text(3354);
    // Up to here a notice means a refusal. The general hint is therefore set after this test; set
    // earlier, it would disable the buttons.
    if (!notice_.empty())
      SendMsg(this, WindowMsg::DisableAll);
    else
      notice_ = Text(3605);
  }
  Invalidate();
}

void UIPrivateAirplaneWnd::ShowNotice(const std::string& text) {
  notice_ = text;
  Invalidate();
}

void UIPrivateAirplaneWnd::SetFreePassTip(const std::string& text) {
  if (!payments_.empty()) payments_.back()->SetToolTip(text.c_str());
}

// The pass button has two roles: without the pass status it asks for the pass, with it it pays for
// the flight like an item button.
void UIPrivateAirplaneWnd::Pay(int control, int32_t itemId) {
  if (control == kFreePass && !data_.HasPassStatus()) return data_.SendPassRequest(itemId);
  data_.SendMove(data_.SelectedMapName() + ".gat", itemId);
}

intptr_t UIPrivateAirplaneWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kClose) {
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    // Leaves before the base class call below, which would otherwise run on a window already
    // handed over for deletion.
    return 0;
  }
  if (message == WindowMsg::Command && (a1 == kPayItem || a1 == kFreePass))
    Pay(static_cast<int>(a1), static_cast<int32_t>(a2));
  if (message == WindowMsg::DisableAll) {
    for (UIBmpTextButton2* button : payments_) {
      button->disabled = 1;
      button->Invalidate();
    }
    Invalidate();
  }
  // a1 is either kRecheck, 0 for nothing, or the address of a text. ShowNotice copies the text, so
  // the sender's buffer need last no longer than the call.
  if (message == WindowMsg::Recheck && a1 == kRecheck)
    Recheck();
  else if (message == WindowMsg::Recheck && a1 != 0)
    ShowNotice(reinterpret_cast<const char*>(a1));
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIPrivateAirplaneWnd::OnProcess() {
  const uint32_t now = NowMs();
  // Refreshes at most about twice a second. The unsigned difference survives a wrap of the clock:
  // from 4294967196 to 500 it is 600.
  if (now - lastTimer_ <= 500) return;
  lastTimer_ = now;
  if (data_.HasPassStatus() && !payments_.empty()) payments_.back()->SetCaptionText(data_.PassTimeText(), 1);
}

void UIPrivateAirplaneWnd::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_pay.bmp"), false), false);
  const std::string title = Text(3330);
  // White one pixel down and right, then black on top, gives the title a light edge; the black
  // text has to come second.
  DrawText(19, 4, title, 0, 0, 12, 0xFFFFFF, false, false);
  DrawText(18, 3, title, 0, 0, 12, 0x000000, false, false);
  if (notice_.empty()) return;
  DrawBitmap(7, 86, ui_art::Bitmap(*this, Art("ico_notic.bmp"), false), true);
  std::vector<std::string> lines;
  std::vector<bool> breaks;
  WrapTextToLines(notice_, lines, breaks, 164);
  const int n = static_cast<int>(lines.size());
  // Centres the lines in a band 32 pixels high that starts at y 78. One line lands at 78 + 10 =
  // 88, two at 82 and 94; three are taller than the band and start at 76.
  for (int i = 0; i < n; ++i)
    DrawText(26, 78 + 12 * i + (32 - 12 * n) / 2, lines[static_cast<size_t>(i)], 0, 0, 12, kNoticeColour, false,
             false);
}

// The window keeps a reference to the data, so the data must outlive each window made here.
// Without data no window is created.
void RegisterPrivateAirplaneWindow(WindowRegistry& registry, PrivateAirshipData* data) {
  registry.RegisterClass("UIPrivateAirplaneWnd", [data](int) -> UIWindow* {
    return data ? new UIPrivateAirplaneWnd(*data) : nullptr;
  });
}
