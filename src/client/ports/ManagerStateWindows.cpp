/*
 * Turns the client state's window requests into calls on the window manager. A StateWindow value
 * is mapped to a numeric window id, the window is looked up by that id at each call, and the
 * message or redraw goes to the window found. Every method tests for the manager first and does
 * nothing while it is absent.
 */
#include "client/ports/ManagerStateWindows.h"

#include <string>

#include "ui/items/UIEquipWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

int IdOfStateWindow(state::StateWindow window) {
  switch (window) {
    case state::StateWindow::BasicInfo: return 0;
    case state::StateWindow::MessengerGroup: return 34;
    case state::StateWindow::Cart: return 40;
    case state::StateWindow::Storage: return 33;
    case state::StateWindow::Exchange: return 31;
    case state::StateWindow::ShopMakeFirst: return 41;
    case state::StateWindow::ShopMakeSecond: return 174;
    case state::StateWindow::MirrorFirst: return 42;
    case state::StateWindow::MirrorSecond: return 175;
    case state::StateWindow::MirrorThird: return 179;
    case state::StateWindow::HomunInfo: return 113;
    case state::StateWindow::MerInfo: return 125;
    case state::StateWindow::NewSkillList: return 37;
    case state::StateWindow::Equip: return 10;
    case state::StateWindow::ItemParamChangeDisplay: return 50;
    case state::StateWindow::NewChat: return 1;
  }
  // The switch has no default, so a compiler that warns about unhandled enum values can point out
  // a missing case; at run time such a value ends here.
  return -1;
}

}  // namespace

bool ManagerStateWindows::SendToWindow(state::StateWindow window, WindowMsg message, intptr_t a, intptr_t b,
                                       intptr_t c) {
  UIWindow* target = manager_ ? manager_->GetWindow(IdOfStateWindow(window)) : nullptr;
  // False tells the caller that no window got the message.
  if (!target) return false;
  target->SendMsg(nullptr, message, a, b, c);
  return true;
}

void ManagerStateWindows::RefreshAndInvalidate(state::StateWindow window) {
  if (UIWindow* target = manager_ ? manager_->GetWindow(IdOfStateWindow(window)) : nullptr) target->InvalidateAll();
}

void ManagerStateWindows::RefreshWindows() {
  if (manager_) manager_->RefreshCharacterWnds();
}

void ManagerStateWindows::SendMsg(int type, std::string_view text, uint32_t colour, int filter) {
  if (!manager_) return;
  // A string_view need not end in a zero byte and the manager is given a C string, so a terminated
  // copy is made that lives until the call returns.
  std::string copy(text);
  manager_->SendMsg(static_cast<WindowMgrMsg>(type), copy.c_str(), colour, filter);
}

void ManagerStateWindows::RebuildMiniPartyWindows() {
  if (manager_) manager_->FactoryFacts().RebuildMiniPartyWindows();
}

void ManagerStateWindows::SendRefreshToInfoWnds() {
  if (manager_) manager_->SendRefreshToInfoWnds();
}

void ManagerStateWindows::RefreshEquipSwapPanel() {
  UIWindow* equipment = manager_ ? manager_->GetWindow(IdOfStateWindow(state::StateWindow::Equip)) : nullptr;
  // The cast gives null for a null pointer as well as for a window of another type, so one test
  // covers both.
  if (auto* window = dynamic_cast<UIEquipWnd*>(equipment)) window->RefreshSwapPanel();
}
