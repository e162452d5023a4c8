// The map entry, input-lock, restart, quit and camera packets played through
// the composed client on the field map: the mode requested of the mode
// runner, the game mode's lock, the chat lines, the camera-information
// window and the view's destination.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "world/view/View.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Fixed(uint16_t id, std::initializer_list<std::pair<uint64_t, int>> fields) {
  Bytes p = {uint8_t(id), uint8_t(id >> 8)};
  for (const auto& [value, width] : fields)
    for (int i = 0; i < width; ++i) p.push_back(i < 8 ? uint8_t(i < 8 ? value >> (8 * i) : 0) : 0);  // a wider field pads with 0
  return p;
}
uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

class ClientMapEntryPacketsTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    EnterField();
    client.State().SetMapName("field");
    roottest::LoadMessageTexts(client, {{502, "(you cannot quit now)"}}, 600);
  }

 public:
  UIWindowMgr& Windows() { return client.WindowManager(); }
  std::vector<std::string> SaidSince(size_t mark) { return TextsSince(mark); }
};

}  // namespace

TEST_F(ClientMapEntryPacketsTest, EntryLockRestartQuitAndCameraPackets) {
  struct Case {
    const char* what;
    std::vector<Bytes> packets;
    int nextMode;  // the mode requested of the mode runner (-1: none)
    const char* nextMap;
    std::vector<std::string> said;
    std::function<void(ClientMapEntryPacketsTest&)> check;
  };
  // The old map accept: tick, then cell 100, 60 facing 4.
  const Bytes accepted = Fixed(0x0073, {{123456, 4}, {100 >> 2, 1}, {(100 & 3) << 6 | 60 >> 4, 1},
                                        {(60 & 15) << 4 | 4, 1}, {0, 2}});
  const std::vector<Case> cases = {
      {"the old map accept asks for the game mode on the current map", {accepted}, 1, "field.rsw", {}, nullptr},
      {"the input lock ends", {Fixed(0x0093, {})}, -1, "", {},
       [](ClientMapEntryPacketsTest& t) { EXPECT_EQ(t.game_->leavingMap, 0); }},
      {"a restart of kind 0 asks for no mode", {Fixed(0x00B3, {{0, 1}})}, -1, "", {}, nullptr},
      {"a restart of kind 1 goes back to the character selection", {Fixed(0x00B3, {{1, 1}})}, 0, "login.rsw", {},
       nullptr},
      {"a refused quit says so", {Fixed(0x018B, {{1, 2}})}, -1, "", {"(you cannot quit now)"}, nullptr},
      {"another quit answer says nothing", {Fixed(0x018B, {{2, 2}})}, -1, "", {}, nullptr},
      {"the camera's destination is the server's",
       {Fixed(0x0A78, {{0, 1}, {FloatBits(300.0f), 4}, {FloatBits(45.0f), 4}, {FloatBits(-40.0f), 4}})}, -1, "", {},
       [](ClientMapEntryPacketsTest& t) {
         ASSERT_NE(t.game_->View(), nullptr);
         EXPECT_FLOAT_EQ(t.game_->View()->targetDistance, 300.0f);
         EXPECT_FLOAT_EQ(t.game_->View()->targetRotation, 45.0f);
         EXPECT_FLOAT_EQ(t.game_->View()->targetLatitude, -40.0f);
       }},
      {"the camera information turns on, then off",
       {Fixed(0x0A78, {{1, 1}, {0, 12}}), Fixed(0x0A78, {{1, 1}, {0, 12}})}, -1, "",
       {"Camera Info On", "Camera Info Off"},
       [](ClientMapEntryPacketsTest& t) {
         UIWindow* info = t.Windows().GetWindow(WindowId::ViewCameraInfo);
         ASSERT_NE(info, nullptr);
         EXPECT_FALSE(info->IsShown());
       }},
  };
  CModeRunner& modes = client.GetShell().modes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modes.nextModeType = -1;
    modes.nextMapName[0] = 0;
    game_->leavingMap = 1;
    const size_t mark = client.WindowManager().RecentChatLines().size();
    for (const Bytes& p : c.packets) Deliver(p);
    EXPECT_EQ(modes.nextModeType, c.nextMode);
    EXPECT_STREQ(modes.nextMapName, c.nextMap);
    EXPECT_EQ(SaidSince(mark), c.said);
    if (c.check) c.check(*this);
  }
}

// The experience bar along the screen's bottom is made again at every map
// entry and goes on top of the window list like every new window, over the
// chat window that the move keeps.
TEST_F(ClientMapEntryPacketsTest, AMapChangeMakesTheExperienceBarAgainOverTheKeptChatWindow) {
  UIWindowMgr& windows = Windows();
  windows.SetScreenSize(1024, 768);
  windows.RaiseChat();  // as the first entry after the login shows it
  auto order = [&windows]() {
    std::vector<int> ids;
    for (UIWindow* w : windows.Windows())
      if (w->GetId() == WindowId::Chat || w->GetId() == WindowId::ExpBar) ids.push_back(w->GetId());
    return ids;
  };
  const std::vector<int> chatOnTop = {WindowId::ExpBar, WindowId::Chat};
  ASSERT_EQ(order(), chatOnTop);
  // A snowy copy of the field to go to and come back from.
  std::ifstream field(dir_.Path() + "/data/field.rsw", std::ios::binary);
  dir_.WriteFile("data/snowfield.rsw", std::string(std::istreambuf_iterator<char>(field), {}));
  for (const char* map : {"snowfield.gat", "field.gat"}) {
    SCOPED_TRACE(map);
    Bytes move = {0x91, 0x00};
    for (size_t i = 0; i < 16; ++i) move.push_back(i < std::strlen(map) ? uint8_t(map[i]) : 0);
    for (uint8_t b : {10, 0, 12, 0}) move.push_back(b);
    Deliver(move);
    Shell& shell = client.GetShell();
    ASSERT_EQ(shell.modes.nextModeType, 1);
    // The mode runner ends this game mode and enters the next map in a new one.
    shell.modes.currentMode = nullptr;
    game_->OnExit();
    mode_ = roottest::EnterFieldMap(client, shell.modes.nextMapName);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    EXPECT_EQ(order(), (std::vector<int>{WindowId::Chat, WindowId::ExpBar}));
    UIWindow* chat = windows.GetWindow(WindowId::Chat);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->IsShown());
  }
}
