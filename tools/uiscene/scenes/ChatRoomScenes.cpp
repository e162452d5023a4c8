// The chat-room forms and the waiting box: the make window with a title, the
// private choice and its starred password; the change window of a running
// room; the waiting box with its text and Cancel button.
#include <cstdlib>
#include <memory>
#include <string>

#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/chatroom/UIChatRoomMakeWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/trade/UIWaitBoxes.h"
#include "fakes/ui/chatroom/ChatRoomFormPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// The rim test comes first, so the mark can't overwrite the border. The mark is a bar 11 pixels
// wide and 3 high about the centre: at 13 by 14 the centre is (6, 7), and the bar fills x 1 to 11
// and y 6 to 8, right up to both side rims.
std::shared_ptr<CBitmapRes> Button(int width, int height, uint32_t fill, uint32_t mark) {
  return Art(width, height, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return 0xFF505050;
    return std::abs(x - width / 2) <= 5 && std::abs(y - height / 2) <= 1 ? mark : fill;
  });
}

}  // namespace

void ChatRoomForms(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kBasic + "titlebar_fix.bmp"] = Art(280, 17, [](int x, int y) -> uint32_t {
    if (y == 16 || x == 0 || x == 279) return 0xFF203050;
    // Green climbs by 6 a row from 0x60. The last row to get here is y = 15, which gives 96 + 90 =
    // 186, so the sum stays inside its byte and never carries into red.
    return 0xFF000000 | (0x30u << 16) | ((0x60u + uint32_t(y) * 6) << 8) | 0xC0u;
  });
  b[kBasic + "chatwin0_bg.bmp"] = Art(280, 103, [](int x, int y) -> uint32_t {
    if (x == 0 || x == 279 || y == 102) return 0xFF707070;
    return y >= 74 ? 0xFFE6E2DA : 0xFFF4EFE6;
  });
  AddAnswerBoxArt(b);
  for (const char* look : {"a", "b", "c"})
    b[kBasic + "txtbox_btn_" + look + ".bmp"] = Button(13, 14, 0xFFE0E0E8, 0xFF404060);
  b[kUi + "radiobtn_on.bmp"] = Art(11, 11, [](int x, int y) -> uint32_t {
    // Squared distance from the centre pixel, which avoids a square root: up to 4 is the dot of
    // radius 2, up to 25 the disc of radius 5. A corner has 25 + 25 = 50 and turns magenta.
    const int d = (x - 5) * (x - 5) + (y - 5) * (y - 5);
    return d <= 4 ? 0xFF203880 : d <= 25 ? 0xFFFFFFFF : 0xFFFF00FF;
  });
  b[kUi + "radiobtn_off.bmp"] = Art(11, 11, [](int x, int y) -> uint32_t {
    const int d = (x - 5) * (x - 5) + (y - 5) * (y - 5);
    return d <= 25 ? 0xFFFFFFFF : 0xFFFF00FF;
  });

  // Static, so the reference given to both windows stays valid after this function returns. Later
  // runs of the scene get the same object.
  static ui::FakeChatRoomFormData forms;
  auto* make = Place(m, new UIChatRoomMakeWnd(forms), 10, 10, 280, 120);
  make->TitleEdit()->SetText(h.Say("모여라 상인들", "Merchants, gather here"));
  make->PasswordEdit()->SetText("secret");
  // The choice goes through the window's own command handling, as a message from the radio button,
  // instead of being set on the button alone.
  make->SendMsg(make->Radio(1), WindowMsg::Command, UIChatRoomMakeWnd::kRadio, 1);

  auto* change = Place(m, new UIChatRoomChangeWnd(forms), 300, 10, 280, 120);
  ui::ChatRoomInfo room;
  room.title = "Mira's corner";
  room.publicFlag = 1;
  room.memberLimit = 10;
  // The record travels as an address in an integer, so the handler must read it back as the same
  // ChatRoomInfo type. It lives on this function's stack.
  change->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));

  auto* wait = Place(m, new UIWaitWnd(), 155, 140, 280, 120);
  wait->SendMsg(nullptr, WindowMsg::CancelWait);
  wait->SetMsg(h.Say("잠시만 기다려 주세요.", "Please wait a moment."));
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
