#include "client/windows/ClientMapWindows.h"

#include "client/map/ClientMap.h"

#include <string>

#include "mode/game/CommandToggles.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/replay/ReplayPlayback.h"

void ClientMapWindows::ChatLine(std::string_view text, uint32_t colour, int kind, std::string_view extra) {
  const std::string line(text), more(extra);
  a_.windows.ChatLine(line.c_str(), colour, kind, more.empty() ? 0 : reinterpret_cast<intptr_t>(more.c_str()));
}

void ClientMapWindows::SecondChatLine(std::string_view text, uint32_t colour, int kind, std::string_view extra) {
  const std::string line(text), more(extra);
  a_.windows.SecondChatLine(line.c_str(), colour, kind, more.empty() ? 0 : reinterpret_cast<intptr_t>(more.c_str()));
}

void ClientMapWindows::ChatRoomLine(std::string_view text, uint32_t colour, int kind) {
  (void)kind;
  a_.windows.ChatRoomLine(std::string(text).c_str(), colour);
}

void ClientMapWindows::RaiseChat() { a_.windows.RaiseChat(); }

// Both boxes are waited for also in play: the frames their loop runs take no
// packets (the game mode's poll and the link's batch see to that), so the
// packets behind the one that raised a box are handled, in order, once it is
// closed.
int ClientMapWindows::MessageBox(std::string_view text) {
  return a_.windows.ShowMessageBox(std::string(text), 0, true, true, 0, "메시지", 280, 120, 0);
}

int ClientMapWindows::ButtonlessBox(std::string_view text) {
  return a_.windows.ShowMessageBox(std::string(text), 1, true, true, 0, "메시지", 280, 120, 0);
}

void ClientMapWindows::ErrorBox(std::string_view text) {
  a_.windows.ShowMessageBox(std::string(text), 0, true, false, 0, "Error", 280, 120, 0);
}

bool ClientMapWindows::HasWindow(int id) { return a_.windows.GetWindow(id) != nullptr; }

bool ClientMapWindows::MakeWindow(int id) { return a_.windows.MakeWindow(id) != nullptr; }

bool ClientMapWindows::DeleteWindow(int id) { return a_.windows.DeleteWindow(id); }

bool ClientMapWindows::PlayWindowEvent(std::span<const uint8_t> event) { return ::PlayWindowEvent(a_.windows, event); }

// The manager shows and hides the windows it keeps flags for its own way (and
// refuses some during a replay); any other open window is shown or hidden as
// it stands.
void ClientMapWindows::ShowWindow(int id, bool show) {
  if (a_.windows.SetWindowShow(id, show)) return;
  if (id == WindowId::Chat || id == WindowId::Shortcut || id == WindowId::ItemDropCount) return;
  if (UIWindow* window = a_.windows.GetWindow(id)) window->SetShow(show);
}

void ClientMapWindows::SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c) {
  if (UIWindow* window = a_.windows.GetWindow(id)) window->SendMsg(nullptr, message, a, b, c);
}

void ClientMapWindows::ShowWaitWindow(std::string_view text, int) {
  if (UIWindow* wait = a_.windows.MakeWindow(WindowId::Wait)) {
    const std::string copy(text);
    wait->SendMsg(nullptr, WindowMsg::ProgressText, reinterpret_cast<intptr_t>(copy.c_str()), 17, 1);
  }
}

bool ClientMapWindows::IsFriend(std::string_view name) { return a_.windows.IsFriend(std::string(name)); }

bool ClientMapWindows::ChatSuppressed() {
  return a_.toggles && (a_.toggles->On(CmdSwitch::kNoTalkMsg) || a_.toggles->On(CmdSwitch::kNoTalkMsgWithGuild));
}

void ClientMapWindows::UpdateMiniPartyWnd(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
  a_.windows.UpdateMiniPartyWnd(accountId, hp, maxHp, sp, maxSp);
}

UITransBalloonText* ClientMapWindows::LiveBalloon(int which) const {
  // Found again by its serial: a map change or the manager may have deleted
  // the balloon since, and a later window can sit at its old address. A
  // balloon is a top-level window, so only those are looked through: this
  // runs before every batch of packets, where a walk of the whole window
  // tree (a list of every child made each time) was wasted.
  const uint32_t serial = balloonSerials_[which];
  if (serial == 0) return nullptr;
  for (UIWindow* window : a_.windows.Windows())
    if (window->GetSerial() == serial) return dynamic_cast<UITransBalloonText*>(window);
  return nullptr;
}

void ClientMapWindows::PlaceBalloons() {
  const int screen = a_.windows.ScreenWidth();
  const auto centred = [screen](const UIWindow& w) { return (screen - 640) / 2 - w.GetWidth() / 2 + 320; };
  UITransBalloonText* upper = LiveBalloon(0);
  UITransBalloonText* lower = LiveBalloon(1);
  if (upper) upper->Move(centred(*upper), 51);
  if (lower) lower->Move(centred(*lower), upper ? upper->GetY() + upper->GetHeight() + 17 : 51);
}

void ClientMapWindows::ShowBalloon(BalloonSlot slot, const BalloonFill& fill) {
  const int which = slot == BalloonSlot::Upper ? 0 : 1;
  UITransBalloonText* balloon = LiveBalloon(which);
  if (!balloon) {
    balloon = new UITransBalloonText();
    balloon->Create(8, 8);
    a_.windows.AddWindowAtBottom(balloon);
    balloonSerials_[which] = balloon->GetSerial();
  }
  balloonStamps_[which] = platform::GetTickMs();
  constexpr size_t kLineBytes = 72;
  if (fill.asTextColour) {
    // The text replaces the lines (an empty one leaves them), and the colours
    // an earlier fill gave its lines go with them.
    if (!fill.text.empty()) {
      balloon->ClearLines();
      balloon->SetText(fill.text, int{kLineBytes});
    }
    for (const std::string& line : fill.moreLines) balloon->AddLine(line);
    balloon->textColour = fill.colour;
  } else {
    std::vector<std::string> lines;
    SplitTextIntoLines(fill.text, lines, kLineBytes, balloon->TextCodePage(), UIBalloonText::kMaxLines,
                       balloon->TextCharsetMarks());
    lines.insert(lines.end(), fill.moreLines.begin(), fill.moreLines.end());
    balloon->SetColorText(lines.empty() ? std::string() : lines.front(), fill.colour);
    for (size_t n = 1; n < lines.size(); ++n) balloon->AddColorLine(lines[n], fill.colour);
  }
  if (fill.fontSize) balloon->SetFontSize(*fill.fontSize);
  if (fill.stacked) return PlaceBalloons();
  const int screen = a_.windows.ScreenWidth();
  balloon->Move((screen - 640) / 2 - balloon->GetWidth() / 2 + 320, 51);
}

void ClientMapWindows::ExpireBalloons(uint32_t now) {
  for (int which = 0; which < 2; ++which) {
    UITransBalloonText* balloon = LiveBalloon(which);
    if (balloon && now - balloonStamps_[which] > 20000) a_.windows.RemoveWindow(balloon);
    if (!balloon || now - balloonStamps_[which] > 20000) balloonSerials_[which] = 0;
  }
}

void ClientMapWindows::RefreshWindows() { a_.state.RefreshWindows(); }

void RegisterWindows(ClientMapHandlers& map) {
  map.Add<ClientMapWindows, WindowsPort>();
}
