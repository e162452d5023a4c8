/*
 * Puts two one-button icon windows on screen and turns a click on either into an action. OnCreate
 * adds the button, whose Command message comes back to the window's own HandleMsg. The mail icon
 * works locally, making or deleting the inbox window through the window manager. The roulette icon
 * just sends a request packet and opens no window itself.
 */
#include "ui/notice/UIIconWnds.h"

#include <cstdint>
#include <string>

#include "requests/roulette/RouletteRequests.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

void AddIcon(UIWindow& window, int id, const std::string& art) {
  const std::string name = ui_art::Basic(art);
  // The same picture serves for all three looks, so the icon does not change under the mouse or
  // when pressed.
  AddLookButton(window, id, {name, name, name})->Move(0, 0);
}

}  // namespace

void UIOpenMailBoxWnd::OnCreate(int, int) { AddIcon(*this, kIcon, "qydexsystem\\renewal\\icon_noti_gotmail.bmp"); }

intptr_t UIOpenMailBoxWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (a1 != kIcon || !manager || !context) return 0;
  // The mail cannot be used during an item work.
  const std::pair<int, int> blocking[] = {
      {WindowId::Refining, 2992}, {WindowId::GradeEnchant, 3715}, {WindowId::Enchant, 3843}};
  // The first open window in list order decides the message and ends the click: with Refining and
  // Enchant both open, only text 2992 is printed and the inbox stays as it was.
  for (const auto& [window, text] : blocking) {
    if (manager->GetWindow(window)) {
      context->chat.PrintChatLine(MsgText(text), 0x0000FF);
      return 0;
    }
  }
  if (manager->GetWindow(WindowId::QydexInbox))
    manager->DeleteWindow(WindowId::QydexInbox);
  else
    manager->MakeWindow(WindowId::QydexInbox);
  return 0;
}

void UIOpenRoulletteWnd::OnCreate(int, int) { AddIcon(*this, kIcon, "roullette\\RoulletteIcon.bmp"); }

intptr_t UIOpenRoulletteWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  // While the roulette window is open a click sends nothing, so no second open request goes out.
  if (a1 != kIcon || !manager || !context || manager->GetWindow(WindowId::Roulette)) return 0;
  const requests::Packet packet = requests::RequestRouletteOpen();
  context->commands.Send(packet.data(), packet.size());
  return 0;
}

void RegisterIconWindows(WindowRegistry& registry) {
  registry.RegisterClass("UIOpenMailBoxWnd", [](int) -> UIWindow* { return new UIOpenMailBoxWnd(); });
  registry.RegisterClass("UIOpenRoulletteWnd", [](int) -> UIWindow* { return new UIOpenRoulletteWnd(); });
}
