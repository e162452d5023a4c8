// The login road end to end on the UI harness: the real login mode over the
// window manager's windows and scripted servers on 127.0.0.1. The player types
// the account and password, presses Enter, picks the second server with the
// arrow key and Enter, and the character selection window shows the two
// characters of the list (the last frame is written as a PNG).
#include <gtest/gtest.h>

#include "../mode/LoginFixture.h"
#include "CharacterFixtures.h"
#include "client/login/ClientLogin.h"
#include "client/login/ClientLoginWindows.h"
#include "FakeServer.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "mode/login/LoginPackets.h"
#include "ui/login/UILoginWindows.h"
#include "ui/controls/UIListBox.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/controls/UIStatics.h"
#include "fakes/mode/login/LoginPortsFakes.h"
#include "fakes/ui/login/LoginRoadPortsFakes.h"

namespace uitest {
namespace {

using testsupport::ByteString;
using testsupport::FakeServer;
using testsupport::PutU16;
using testsupport::PutU32;

// The facts over the running login mode, characters drawn from the fixture files.
class ModeFacts : public ui::FakeLoginRoadFacts {
 public:
  // Holds a reference to the caller's mode pointer, not a copy, because the facts are registered
  // with the windows before the mode exists. The pointer must be set before SlotCounts or
  // HighestSlot is called, as both dereference it unchecked.
  ModeFacts(CLoginMode*& mode, LoginRunState& run, LayerFiles& files) : mode_(mode), run_(run), files_(files) {}
  ui::CharacterSlotCounts SlotCounts() override {
    const CLoginMode::SlotCounts& s = mode_->Slots();
    return {s.normal, s.premium, s.billing, s.creatable, s.usable};
  }
  int HighestSlot() override { return mode_->GetHighestSlot(); }
  bool LoginWindowShown() override { return run_.loginWindowShown; }
  int SelectedSlot() override { return run_.pending[charrec::kSlot]; }
  // The choice lives in one byte of the pending record that the login mode's run state also holds,
  // so window and mode see the same slot; values above 255 would wrap.
  void SetSelectedSlot(int slot) override { run_.pending[charrec::kSlot] = uint8_t(slot); }
  void DrawCharacter(UIWindow& window, const ui::WindowCharacterLook& look, int x, int y, int) override {
    ++drawn;
    DrawWindowCharacter(window, looks, files_, look, 1, x, y);
  }
  FixtureLooks looks;
  int drawn = 0;

 private:
  CLoginMode*& mode_;
  LoginRunState& run_;
  LayerFiles& files_;
};

// Builds one 175-byte character record. Fields left unset stay zero, and the numbers are copied in
// host byte order. The name is copied without its terminator, so the zero fill ends it.
ByteString Record(uint32_t id, const char* name, uint8_t slot, uint8_t sex, int16_t head, int16_t hat, int32_t robe,
                  int16_t cloth, int16_t hair) {
  ByteString r(175, 0);
  std::memcpy(&r[0], &id, 4);
  r[50] = 200;  // HP
  r[66] = 80;   // SP
  std::memcpy(&r[86], &head, 2);
  r[92] = 42;  // base level
  std::memcpy(&r[96], &hat, 2);
  std::memcpy(&r[104], &hair, 2);
  std::memcpy(&r[106], &cloth, 2);
  std::memcpy(&r[108], name, std::strlen(name));
  // Bytes 132 to 137 become 5 to 10, six distinct values.
  for (int i = 0; i < 6; ++i) r[size_t(132 + i)] = uint8_t(5 + i);
  r[138] = slot;
  // Ten bytes are the whole text without its terminator; the zero at offset 152 ends it.
  std::memcpy(&r[142], "town01.gat", 10);
  std::memcpy(&r[162], &robe, 4);
  r[174] = sex;
  return r;
}

TEST(LoginRoadTest, FromTypingTheAccountToTwoCharactersOnTheSelectionWindow) {
  UiHarness h(1024, 768);
  UIWindowMgr& m = h.Mgr();
  uiharness::RegisterHarnessWindows(m);
  AddCharacterFiles(h.Resources());
  HarnessLayerFiles files(h.Resources());
  shelltest::ScopedFakes fakes;
  fakes.shell.modes.Reset();
  h.State().SetSettings(&fakes.settings);
  // Clears the settings pointer even when a failed ASSERT returns early. Declared after the fakes
  // and the harness, it is destroyed before both, so the client state never keeps a pointer to
  // dead settings.
  struct SettingsBack {
    CClientState& state;
    ~SettingsBack() { state.SetSettings(nullptr); }
  } settingsBack{h.State()};

  FakeServer account, character;
  logintest::FakeConfig config;
  config.settings.address = "127.0.0.1";
  config.settings.languageType = 1;
  config.settings.serverType = 0;
  config.settings.clientVersion = 20;
  config.settings.loginHost = account.HostText();
  CTovConnection connection;
  NoLoginReplay replay;
  LoginRunState run;
  WindowManagerLoginWindows windows(m, nullptr, &h.State(), nullptr);
  CLoginMode* current = nullptr;
  ModeFacts facts(current, run, files);
  RegisterLoginWindows(m.Registry(), &facts);

  FakeLoginServices services;
  CLoginMode mode(LoginModeContext{fakes.shell.modeContext, connection, nullptr, windows, config, replay,
                                   h.State(), &services},
                  run);
  current = &mode;
  h.Mode().modeType = 0;
  // Messages the windows send to the harness mode go on to the real login mode, whose result comes
  // back to the sender.
  h.Mode().forward = [&](int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    return mode.SendMsg(message, a, b, c, d);
  };
  mode.OnInit("login.rsw");
  // The mode steps before the frame, so what it changes in the windows is already there when that
  // frame runs.
  auto step = [&](int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      mode.Step();
      h.Frame();
    }
  };
  // Gives up after 400 steps, so a stalled exchange fails instead of hanging. The condition is
  // evaluated again for the result, so it must stay true once met: hence HasClient() is asked
  // before Accept(), which is not repeated for a client already taken.
  auto stepUntil = [&](auto done) {
    for (int i = 0; i < 400 && !done(); ++i) step();
    return done();
  };
  step(2);

  // The login window: type the account, then the password, and press Enter.
  auto* login = dynamic_cast<UILoginWnd*>(m.GetWindow(3));
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(m.GetFocusEdit(), login->AccountField());
  for (char ch : std::string("alice")) h.Keyboard().language.OnChar(uint8_t(ch), 0);
  step();
  // The frame after the focus change empties the placeholder; typing must wait for it.
  m.SetFocusEdit(login->PasswordField());
  step();
  EXPECT_STREQ(login->PasswordField()->GetText(), "");  // the placeholder went with the focus
  for (char ch : std::string("secret1")) h.Keyboard().language.OnChar(uint8_t(ch), 0);
  step();
  EXPECT_EQ(login->PasswordField()->passwordChar, '*');
  h.KeyDown(13);
  EXPECT_EQ(m.GetWindow(3), nullptr);

  // The account server takes the coded login and lists two servers.
  ASSERT_TRUE(stepUntil([&] { return account.HasClient() || account.Accept(1); }));
  // The request leaves the send queue as the mode steps, so reading starts once the queue is
  // empty.
  ASSERT_TRUE(stepUntil([&] { return connection.SendQueue().Empty(); }));
  const ByteString request = account.ReadAvailable();
  ASSERT_FALSE(request.empty());
  EXPECT_EQ(std::string(request.begin(), request.end()).find("secret1"), std::string::npos);  // never in clear
  ByteString answer;
  PutU16(answer, 0x0AC9);
  // Total length: a 47-byte header and two 160-byte entries, 367 in all. The header is 16 bytes
  // written here, zeros up to 46, and one last byte.
  PutU16(answer, uint16_t(47 + 2 * 160));
  PutU32(answer, 11);
  PutU32(answer, 2000001);
  PutU32(answer, 22);
  answer.resize(46, 0);
  answer.push_back(11);
  for (const char* name : {"Alpha", "Beta"}) {
    ByteString r(160, 0);
    r[0] = 127, r[3] = 1;
    // The port goes low byte first: 6900 (0x1AF4) would give F4, 1A. Both entries name the same
    // character server, so the connection alone cannot tell which row was picked; the selection
    // check below does.
    r[4] = uint8_t(character.Port() & 0xFF), r[5] = uint8_t(character.Port() >> 8);
    std::memcpy(&r[6], name, std::strlen(name));
    answer.insert(answer.end(), r.begin(), r.end());
  }
  ASSERT_TRUE(account.Send(answer));
  ASSERT_TRUE(stepUntil([&] { return m.GetWindow(2) != nullptr; }));
  auto* servers = dynamic_cast<UISelectServerWnd*>(m.GetWindow(2));
  ASSERT_NE(servers, nullptr);
  ASSERT_EQ(servers->List()->RowCount(), 2);
  step();
  h.KeyDown(40);  // down: the second server
  step();
  EXPECT_EQ(servers->List()->GetSelected(), 1);
  h.KeyDown(13);

  // The character server: the account id raw, then a paged list of two.
  ASSERT_TRUE(stepUntil([&] { return character.HasClient() || character.Accept(1); }));
  EXPECT_EQ(character.Read(17).size(), 17u);
  // The account id 2000001 (0x001E8481), low byte first, the same value the account server sent.
  ByteString list = {0x81, 0x84, 0x1E, 0x00};
  ByteString head = {0x2D, 0x08, 29, 0, 9, 0, 0, 9, 9};
  head.resize(29, 0);
  list.insert(list.end(), head.begin(), head.end());
  ByteString page = {0x72, 0x0B};
  // A 4-byte header and two 175-byte records, 354 in all.
  PutU16(page, uint16_t(4 + 2 * 175));
  for (const ByteString& r : {Record(101, "Aster", 0, 1, 1, 10, 0, 1, 2), Record(102, "Briar", 1, 0, 2, 11, 5, 2, 1)})
    page.insert(page.end(), r.begin(), r.end());
  list.insert(list.end(), page.begin(), page.end());
  // Id, 29-byte head and page go out in one send, 387 bytes, so the client has to find the packet
  // borders itself.
  ASSERT_TRUE(character.Send(list));
  ASSERT_TRUE(stepUntil([&] { return m.GetWindow(277) != nullptr; }));
  step(3);
  auto* select = dynamic_cast<UINewSelectCharWnd*>(m.GetWindow(277));
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(mode.CharCount(), 2);
  EXPECT_FALSE(select->IsEmptySlot(0));
  EXPECT_FALSE(select->IsEmptySlot(1));
  EXPECT_TRUE(select->IsEmptySlot(2));
  EXPECT_EQ(select->NameLabel(0)->Text(), "Aster");
  EXPECT_EQ(select->NameLabel(1)->Text(), "Briar");
  // A lower bound, because the characters are drawn again on later frames.
  EXPECT_GE(facts.drawn, 2);
  // The level written at offset 92 of the record.
  EXPECT_EQ(select->InfoLabel(1)->Text(), "42");
  testsupport::TempDir dir;
  ASSERT_TRUE(h.WritePng(dir.Join("login-road.png")));
}

}  // namespace
}  // namespace uitest
