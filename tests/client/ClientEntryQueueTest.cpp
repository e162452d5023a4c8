// The battleground queue in the composed client: the list window shows the
// table's battlegrounds (a repeated display name gives one row), the queue
// state fills the stand-by window's lines from the battleground it names,
// and accepting the entry request sends 0x08E0 with both names and closes
// the queue windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/contents/ClientContents.h"
#include "client/replay/ClientReplayBlocks.h"
#include "client/ports/ClientManagerChain.h"
#include "script/EntryQueue.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/ClientState.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/entryqueue/UIEntryQueueWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/npc/UISystemWnds.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Named(uint16_t id, const std::vector<std::string>& names, int32_t position = -1) {
  Bytes p = {uint8_t(id), uint8_t(id >> 8)};
  for (const std::string& name : names)
    for (size_t i = 0; i < 24; ++i) p.push_back(i < name.size() ? uint8_t(name[i]) : 0);
  if (position >= 0)
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(position >> (8 * i)));
  return p;
}

ENTRY_QUEUE_INFO Entry(int32_t id, const std::string& name, const std::string& display, int a, int b) {
  ENTRY_QUEUE_INFO e;
  e.id = id;
  CopyBounded(e.text1, sizeof e.text1, name);
  CopyBounded(e.text2, sizeof e.text2, display);
  e.number1 = a, e.number2 = b;
  e.byteNumbers[4] = 3, e.number3 = 80, e.number4 = 99;
  return e;
}

class ClientEntryQueueTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    client.State().MsgStrings().Load(&client.Files());  // the built-in texts
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EntryQueueMgr));
    CTableMng* table = client.Managers().EntryQueues();
    table->AddEntry(2, Entry(2, "Tierra", "Tierra Valley", 10, 10));
    table->AddEntry(4, Entry(4, "Flavius", "Flavius", 7, 7));
    table->AddEntry(6, Entry(6, "Flavius2", "Flavius", 5, 5));  // same display name: no second row
  }
  void TearDown() override { client.Managers().DestroyManager(Manager::EntryQueueMgr); }
  UIWindowMgr& Windows() { return client.WindowManager(); }
};

}  // namespace

TEST_F(ClientEntryQueueTest, TheListShowsTheTableAndItsRules) {
  auto* list = dynamic_cast<UIEntryQueueWnd*>(Windows().MakeWindow(WindowId::EntryQueue));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->List()->RowCount(), 2);
  EXPECT_EQ(list->List()->GetEntryId(1), 4);
  // The first battleground is shown: its team sizes and level rule.
  EXPECT_EQ(list->Values()[0], "Tierra Valley");
  EXPECT_EQ(list->Values()[2], "10 VS 10");
  EXPECT_EQ(list->Values()[3], "Base LV 80 ~ 99");
  list->SendMsg(nullptr, WindowMsg::RowChosen, 0, 1);
  EXPECT_EQ(list->Values()[0], "Flavius");
  EXPECT_EQ(list->Values()[2], "7 VS 7");
}

// A recording keeps the battlefield list's selected row (only while the list
// is open); played back, that row is chosen again and its battleground shown.
TEST_F(ClientEntryQueueTest, AReplayChoosesTheListsRowAgain) {
  CEntryQueueMgr* queue = &ContentsOf(client.State())->EntryQueue();
  const std::vector<uint8_t> closed = clientreplay::WriteEntryQueueChunk(queue, &Windows());
  auto* list = dynamic_cast<UIEntryQueueWnd*>(Windows().MakeWindow(WindowId::EntryQueue));
  ASSERT_NE(list, nullptr);
  list->SendMsg(nullptr, WindowMsg::RowChosen, 0, 1);
  ASSERT_EQ(list->GetSelectedRow(), 1);
  const std::vector<uint8_t> open = clientreplay::WriteEntryQueueChunk(queue, &Windows());
  list->SendMsg(nullptr, WindowMsg::RowChosen, 0, 0);
  clientreplay::ApplyEntryQueueChunk(closed, queue, &Windows());
  EXPECT_EQ(list->GetSelectedRow(), 0) << "no row kept while the list was closed";
  clientreplay::ApplyEntryQueueChunk(open, queue, &Windows());
  EXPECT_EQ(list->GetSelectedRow(), 1);
  EXPECT_EQ(list->Values()[0], "Flavius");
}

TEST_F(ClientEntryQueueTest, QueueStateAndAcceptedEntryRequest) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));

  Windows().MakeWindow(WindowId::EntryQueue);
  Windows().DeleteWindow(WindowId::EntryQueue);  // leaves Tierra current
  // The server names Flavius: the stand-by window shows its needed players.
  Deliver({0x0E, 0x09});  // reset: no current battleground
  Deliver(Named(0x08D9, {"Flavius"}, 3));
  auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(Windows().GetWindow(WindowId::EntryQueueStandBy));
  ASSERT_NE(standBy, nullptr);
  ASSERT_EQ(standBy->Lines().size(), 3u);
  EXPECT_NE(standBy->Lines()[0].find("Flavius"), std::string::npos);
  EXPECT_NE(standBy->Lines()[1].find("14"), std::string::npos);
  EXPECT_NE(standBy->Lines()[2].find("3"), std::string::npos);

  Deliver(Named(0x08DF, {"Flavius", "Team Red"}));
  auto* request = dynamic_cast<UIEntryQueueRequestWnd*>(Windows().GetWindow(WindowId::EntryQueueRequest));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->SecondsLeft(), 20);
  request->SendMsg(nullptr, WindowMsg::Command, UIEntryQueueRequestWnd::kOk);
  // struct.pack('<HB24s24s', 0x08E0, 1, b'Flavius', b'Team Red')
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(
      "E0 08 01 46 6C 61 76 69 75 73 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "54 65 61 6D 20 52 65 64 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")))
      << server.LastError();
  Windows().ProcessInput(client.GetShell().modeContext.mouse);
  EXPECT_EQ(Windows().GetWindow(WindowId::EntryQueueRequest), nullptr);
  EXPECT_EQ(Windows().GetWindow(WindowId::EntryQueueStandBy), nullptr);
}

// While status 668 lasts on the player an application is held back with box
// 2156 and nothing goes out; once it ends the application is asked for.
TEST_F(ClientEntryQueueTest, AnApplicationWaitsWhileStatus668Lasts) {
  constexpr uint32_t kSelf = 2000001;
  client.State().Character().accountId = kSelf;
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  auto* list = dynamic_cast<UIEntryQueueWnd*>(Windows().MakeWindow(WindowId::EntryQueue));
  ASSERT_NE(list, nullptr);
  const struct {
    bool waiting;
    int message;
  } cases[] = {{true, 2156}, {false, 2146}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The short status notice of status 668 for the player.
    Deliver({0x96, 0x01, 0x9C, 0x02, uint8_t(kSelf), uint8_t(kSelf >> 8), uint8_t(kSelf >> 16), uint8_t(kSelf >> 24),
             uint8_t(c.waiting)});
    // Without a running mode type the boxes answer at once (and stay open).
    client.GetShell().modes.modeType = -1;
    list->SendMsg(nullptr, WindowMsg::Command, UIEntryQueueWnd::kIndividual);
    client.GetShell().modes.modeType = 1;
    std::string shown;
    for (UIWindow* w : Windows().Windows())
      if (auto* box = dynamic_cast<UIMessageBox*>(w)) shown = box->DisplayText();
    EXPECT_NE(shown.find(client.State().MsgStrings().Text(c.message)), std::string::npos) << shown;
    for (UIWindow* w : Windows().Windows())
      if (dynamic_cast<UIMessageBox*>(w)) Windows().PostDeleteWindow(w);
    Windows().ProcessInput(client.GetShell().modeContext.mouse);
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
}

// The battlefield button toggles the list while the player is not queued; while
// queued it asks for the queue state instead. The return to the login screen
// leaves the queue.
TEST_F(ClientEntryQueueTest, BattlefieldButtonWhileQueuedAndTheReturnToLogin) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  CEntryQueueMgr& queue = ContentsOf(client.State())->EntryQueue();

  const WindowClassConstructor* make = Windows().Registry().FindClass("UIButtonsOfBasicWnd");
  ASSERT_NE(make, nullptr);
  auto* buttons = dynamic_cast<UIButtonsOfBasicWnd*>((*make)(0));
  if (buttons) Windows().Adopt(buttons);
  ASSERT_NE(buttons, nullptr);
  buttons->SendMsg(nullptr, WindowMsg::Command, UIButtonsOfBasicWnd::kBattleFieldCommand);
  EXPECT_NE(Windows().GetWindow(WindowId::EntryQueue), nullptr);  // Tierra is now current
  buttons->SendMsg(nullptr, WindowMsg::Command, UIButtonsOfBasicWnd::kBattleFieldCommand);
  EXPECT_EQ(Windows().GetWindow(WindowId::EntryQueue), nullptr);

  // 0x08D8: result 1 (queued) and the queue name.
  Bytes applied = Named(0x08D8, {"Tierra"});
  applied.insert(applied.begin() + 2, 0x01);
  Deliver(applied);
  ASSERT_TRUE(queue.Queued());
  buttons->SendMsg(nullptr, WindowMsg::Command, UIButtonsOfBasicWnd::kBattleFieldCommand);
  // struct.pack('<H24s', 0x090A, b'Tierra')
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(
      "0A 09 54 69 65 72 72 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")))
      << server.LastError();
  EXPECT_EQ(Windows().GetWindow(WindowId::EntryQueue), nullptr);

  ModeFactory factory = client.GetShell().modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> login = factory(0, client.GetShell().modeContext);
  client.GetShell().modes.SetModeFactory(std::move(factory));
  EXPECT_FALSE(queue.Queued());
  EXPECT_EQ(queue.Current(), nullptr);
}

// The battleground table comes from the data scripts: making the manager runs
// ReadEntryQueueList, whose AddEntryQueue calls fill it (the first record of
// an id stays); no table file is looked for.
TEST_F(ClientEntryQueueTest, TheManagerTakesItsTableFromTheDataScript) {
  client.Managers().DestroyManager(Manager::EntryQueueMgr);
  CClientState& state = client.State();
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk(R"(
    function ReadEntryQueueList()
      AddEntryQueue(3, "Tierra", "Tierra Valley", 10, 10, 0, 0, 0, 0, 2, 80, 0, "a", "b", "c", "d", "")
      AddEntryQueue(3, "Other", "Other", 1, 1, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
      AddEntryQueue(5, "Flavius", "Flavius Arena", 7, 7, 0, 0, 0, 0, 3, 60, 99, "", "", "", "", "")
    end)",
                                          "queues", &error))
      << error;
  const size_t boxes = boxes_.Boxes().size();
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EntryQueueMgr));
  EXPECT_FALSE(client.Managers().CreateManager(Manager::EntryQueueMgr));  // made once
  const CTableMng* table = client.Managers().EntryQueues();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->GetEntry(3), nullptr);
  EXPECT_STREQ(table->GetEntry(3)->text2, "Tierra Valley");
  EXPECT_EQ(table->GetEntry(3)->number1, 10);
  ASSERT_NE(table->GetEntry(5), nullptr);
  EXPECT_EQ(table->GetEntry(5)->number4, 99);
  EXPECT_EQ(boxes_.Boxes().size(), boxes);  // no table file is asked for
}

