// The options the server keeps, as the composed client shows and uses them:
// the configuration kinds of the log-in options are the values the equipment
// window's show box and the call command read, and the mail reception setting
// is what the game settings window's mail box shows, from its creation and on
// the server's answer to a change.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "platform/ByteWriter.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/settings/UIGraphicSettingWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;
using W = UIGraphicSettingWnd;

// 0x0A95, 0x0AA8 and 0x0ADC: the two configuration kinds, then (the longer
// forms) the pet's and the homunculus's feeding options.
Bytes ConfigOptions(uint16_t id, uint8_t kind0, uint8_t kind1) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(id), w.U8(kind0), w.U8(kind1);
  if (id != 0x0A95) w.U8(0);
  if (id == 0x0ADC) w.U8(0);
  return p;
}

// 0x02D8: the configuration request of a kind and its value.
Bytes ConfigRequest(uint32_t kind, uint32_t value) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x02D8), w.U32(kind), w.U32(value);
  return p;
}

// 0x0B94: the answer to a change of the mail reception setting.
Bytes GraphicOptionResult(int32_t shown, int32_t changed, int32_t value) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x0B94), w.I32(shown), w.I32(changed), w.I32(value);
  return p;
}

// 0x0B95: the graphic options as (type, value) entries.
Bytes GraphicOptionList(std::initializer_list<std::pair<int32_t, int32_t>> entries) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x0B95), w.U16(uint16_t(4 + 8 * entries.size()));
  for (const auto& [type, value] : entries) w.I32(type), w.I32(value);
  return p;
}

// 0x0B93: the mail reception request the window's box sends.
Bytes MailRequest(uint32_t value) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x0B93), w.U16(0), w.U32(1), w.U32(value);
  return p;
}

class ClientServerOptionsTest : public roottest::OnConnectedFieldMapTest {
 protected:
  Bytes SentBytes(size_t size, int timeoutMs = 2000) {
    const testsupport::ByteString sent = Sent(size, timeoutMs);
    return Bytes(sent.begin(), sent.end());
  }
  // What the call command (/call) sends.
  Bytes CallCommand() {
    const std::string args[3];
    game_->RunSlashCommand(229, args);
    return SentBytes(10);
  }
};

}  // namespace

// Each form of the log-in options sets what the open equipment window's show
// box shows (it refreshes on the packet) and what the call command toggles
// from: the first /call after the server said calls are refused asks for
// them again (0), and the other way round.
TEST_F(ClientServerOptionsTest, TheLogInConfigurationKindsAreWhatTheEquipmentBoxAndTheCallCommandRead) {
  EnterConnected();
  if (HasFatalFailure()) return;
  auto* equip = dynamic_cast<UIEquipWnd*>(client.WindowManager().MakeWindow(WindowId::Equipment));
  ASSERT_NE(equip, nullptr);
  ASSERT_NE(equip->ShowCheck(), nullptr);
  for (uint16_t id : {uint16_t(0x0A95), uint16_t(0x0AA8), uint16_t(0x0ADC)}) {
    for (uint8_t value : {uint8_t(1), uint8_t(0)}) {
      SCOPED_TRACE(testing::Message() << std::hex << id << " with " << int(value));
      Deliver(ConfigOptions(id, value, value));
      EXPECT_EQ(equip->ShowCheck()->GetState(), value);
      EXPECT_EQ(CallCommand(), ConfigRequest(1, value == 1 ? 0 : 1));
    }
  }
  // A window made after the packet starts with the server's value.
  client.WindowManager().DeleteWindow(WindowId::Equipment);
  Deliver(ConfigOptions(0x0ADC, 1, 0));
  equip = dynamic_cast<UIEquipWnd*>(client.WindowManager().MakeWindow(WindowId::Equipment));
  ASSERT_NE(equip, nullptr);
  EXPECT_EQ(equip->ShowCheck()->GetState(), 1);
  EXPECT_EQ(CallCommand(), ConfigRequest(1, 1));
  client.WindowManager().DeleteWindow(WindowId::Equipment);
}

// The mail reception setting of the log-in list (the last type-1 entry) is
// what the game settings window's mail box shows when it is made; the
// server's answer to a change sets the open box, and sends nothing back: the
// next packet out is the one the player's next click asks for.
TEST_F(ClientServerOptionsTest, TheMailBoxShowsTheServersSettingFromCreationAndOnItsAnswer) {
  EnterConnected();
  if (HasFatalFailure()) return;
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* what;
    Bytes list;
    int shown;
  } lists[] = {
      {"on", GraphicOptionList({{2, 0}, {1, 1}}), 1},
      {"off by the last entry", GraphicOptionList({{1, 1}, {1, 0}}), 0},
      {"on again, other types ignored", GraphicOptionList({{1, 1}, {3, 0}}), 1},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.what);
    Deliver(l.list);
    auto* w = dynamic_cast<W*>(windows.MakeWindow(WindowId::GraphicSetting));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SwitchBox(W::kMail)->GetState(), l.shown);
    windows.DeleteWindow(WindowId::GraphicSetting);
  }

  auto* w = dynamic_cast<W*>(windows.MakeWindow(WindowId::GraphicSetting));
  ASSERT_NE(w, nullptr);
  UICheckBox* mail = w->SwitchBox(W::kMail);
  ASSERT_EQ(mail->GetState(), 1);
  const struct {
    const char* what;
    Bytes answer;
    int shown;
  } answers[] = {
      {"turned off", GraphicOptionResult(1, 1, 0), 0},
      {"not a change", GraphicOptionResult(0, 0, 1), 0},
      {"turned on", GraphicOptionResult(0, 1, 1), 1},
      {"turned off again", GraphicOptionResult(0, 1, 0), 0},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.what);
    Deliver(a.answer);
    EXPECT_EQ(mail->GetState(), a.shown);
  }
  mail->SetCheck(1);
  EXPECT_EQ(SentBytes(12), MailRequest(1));
  windows.DeleteWindow(WindowId::GraphicSetting);
}
