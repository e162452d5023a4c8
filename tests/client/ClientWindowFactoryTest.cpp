// What the window factory reads of the composed client, seen at a map entry
// as the mode runner makes it (the game mode runs while it enters): the
// minimap zoom window (14) opens with window 0 on a map that has a minimap;
// the cash-shop call (190) and roulette (268) buttons show by their chat
// command switches; the cart window (40) opens only where the map's
// properties allow a cart; the loading pictures come in their order until
// "/loading" asks for them at random; the saved layouts are applied when a
// window opens and stored when it goes; a machine low on memory gets the
// graphic settings with window 0; the character choice is as wide as the
// login mode's list asks and its balloon names the login mode's character
// under the pointer; window events go into a recording by the
// replay's options.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/login/LoginMode.h"
#include "client/replay/ClientReplay.h"
#include "replay/ReplayMgr.h"
#include "platform/SettingsStore.h"
#include "shell/Environment.h"
#include "shell/LoginModeMsg.h"
#include "shell/Ports.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/login/UISelCharForUServerWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/trade/UIWaitBoxes.h"

namespace {

class ClientWindowFactoryTest : public roottest::FieldClientTest {
 protected:
  void TearDown() override { Leave(); }

  // Enters "field" as the mode runner does: the game mode is the running one
  // while it sets the map up.
  CGameMode* Enter() {
    roottest::WriteFieldMap(dir_);
    Shell& shell = client.GetShell();
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    mode_ = factory(1, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    auto* game = dynamic_cast<CGameMode*>(mode_.get());
    if (!game) return nullptr;
    shell.modes.currentMode = game;
    shell.modes.modeType = 1;
    game->OnInit("field.rsw");
    return game;
  }
  void Leave() {
    if (!mode_) return;
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    mode_->OnExit();
    mode_.reset();
    client.WindowManager().RemoveAllWindows();
  }
  CommandToggles& Toggles() { return *client.GameContext().slash->Toggles(); }

  std::unique_ptr<CMode> mode_;
};

}  // namespace

// Window 0 of a map entry brings the minimap zoom window (and with it the map
// name banner) on a map that has a minimap; a map on the client state's list
// of maps without one gets neither window 14 nor its banner from it.
TEST_F(ClientWindowFactoryTest, TheMapEntryOpensTheMinimapOnMapsThatHaveOne) {
  struct Case {
    std::vector<std::string> withoutMinimap;
    bool zoomWindow;
  };
  const Case cases[] = {{{}, true}, {{"other.rsw"}, true}, {{"field.rsw"}, false}};
  for (const Case& c : cases) {
    client.State().Map().minimapExceptions = c.withoutMinimap;
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(client.WindowManager().GetWindow(WindowId::MinimapZoom) != nullptr, c.zoomWindow)
        << c.withoutMinimap.size();
    Leave();
  }
}

// The quest tracker (204) of a map entry takes the strip of the look the
// options choose (the edition look narrow under the minimap, the classic one
// wider and higher) and is shown or hidden by its saved shown flag.
TEST_F(ClientWindowFactoryTest, TheQuestTrackerTakesItsLooksPlaceAndItsSavedShownFlag) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  struct Case {
    int look, shown;
    int x, y, w;
  };
  const Case cases[] = {{1, 1, 1024 - 195, 253, 190}, {0, 1, 1024 - 320, 150, 250}, {1, 0, 1024 - 195, 253, 190}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "look " << c.look << ", shown " << c.shown);
    client.State().Options().saved.newUiDakk = c.look;
    client.WindowManager().SetLayoutValue("QUESTDISPWNDINFO.QUESTDISPLAY", c.shown);
    ASSERT_NE(Enter(), nullptr);
    UIWindow* tracker = client.WindowManager().GetWindow(WindowId::QuestDisplay);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->GetX(), c.x);
    EXPECT_EQ(tracker->GetY(), c.y);
    EXPECT_EQ(tracker->GetWidth(), c.w);
    EXPECT_EQ(tracker->GetHeight(), 400);
    EXPECT_EQ(tracker->IsShown(), c.shown != 0);
    Leave();
  }
}

// The call (190, made at every map entry) and roulette (268) buttons show by
// the "/cashshop" and "/roulette" switches as they stand when they are made.
TEST_F(ClientWindowFactoryTest, TheShortcutSideButtonsShowByTheirSwitches) {
  struct Case {
    int cashShop, roulette;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    Toggles().Set(CmdSwitch::kCashShop, c.cashShop);
    Toggles().Set(CmdSwitch::kRoulette, c.roulette);
    ASSERT_NE(Enter(), nullptr);
    UIWindowMgr& windows = client.WindowManager();
    UIWindow* call = windows.GetWindow(WindowId::CashCall);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->IsShown(), c.cashShop != 0) << c.cashShop << c.roulette;
    UIWindow* roulette = windows.MakeWindow(WindowId::OpenRoulette);
    ASSERT_NE(roulette, nullptr);
    EXPECT_EQ(roulette->IsShown(), c.roulette != 0) << c.cashShop << c.roulette;
    Leave();
  }
}

// A fresh client shows the roulette button when it is made; "/roulette"
// (218) hides it and brings it back, and the button made again after a hide
// stays hidden.
TEST_F(ClientWindowFactoryTest, TheRouletteButtonShowsUntilRouletteHidesIt) {
  CGameMode* game = Enter();
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* button = windows.MakeWindow(WindowId::OpenRoulette);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsShown());
  struct Step {
    bool remake, shown;
  };
  for (const Step& s : {Step{false, false}, Step{true, false}, Step{false, true}, Step{true, true}}) {
    if (s.remake) {
      windows.DeleteWindow(WindowId::OpenRoulette);
      button = windows.MakeWindow(WindowId::OpenRoulette);
      ASSERT_NE(button, nullptr);
    } else {
      game->RunSlashCommand(218, nullptr);
      button = windows.GetWindow(WindowId::OpenRoulette);
      ASSERT_NE(button, nullptr);
    }
    EXPECT_EQ(button->IsShown(), s.shown) << s.remake << s.shown;
  }
}

// The cart window opens where the map server's map properties (0x099B, bit
// 9: property 40) allow a cart; elsewhere the chat says message 2380.
TEST_F(ClientWindowFactoryTest, TheCartWindowOpensWhereTheMapAllowsACart) {
  // A message table with the refusal's text (an empty table's lines are not shown).
  std::vector<std::string> texts(4099);
  texts[2380] = "(no cart here)";
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  client.State().MsgStrings().LoadText(table);
  ASSERT_NE(Enter(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    uint32_t bits;
    bool opens;
  };
  for (const Case& c : {Case{0, false}, Case{1u << 9, true}, Case{1u << 10, false}}) {
    windows.DeleteWindow(WindowId::MerchantItem);
    // struct.pack('<HhI', 0x099B, 0, bits)
    Deliver({0x9B, 0x09, 0, 0, uint8_t(c.bits), uint8_t(c.bits >> 8), uint8_t(c.bits >> 16), uint8_t(c.bits >> 24)});
    windows.ChatLine("(before the cart)");  // the line the refusal would follow
    EXPECT_EQ(windows.MakeWindow(WindowId::MerchantItem) != nullptr, c.opens) << c.bits;
    EXPECT_EQ(windows.RecentChatLines().back().text == client.State().MsgStrings().Text(2380), !c.opens) << c.bits;
  }
}

// The loading window shows the pictures in their order from the start of the
// run; "/loading" (143) switches to pictures at random and back.
TEST_F(ClientWindowFactoryTest, LoadingPicturesComeInOrderUntilLoadingAsksForRandomOnes) {
  client.ClientInfo().loadingScreens = {"a.jpg", "b.jpg", "c.jpg"};
  CGameMode* game = Enter();
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto picture = [&windows] {
    windows.DeleteWindow(WindowId::Loading);
    auto* loading = dynamic_cast<UILoadingWnd*>(windows.MakeWindow(WindowId::Loading));
    return loading ? loading->Picture() : std::string("(none)");
  };
  // The map entry has shown one picture already: the next ones go on round
  // the pictures found and the built-in one after them.
  const std::vector<std::string> round = {"a.jpg", "b.jpg", "c.jpg", "loading00.jpg"};
  auto place = [&round](const std::string& shown) {
    for (size_t i = 0; i < round.size(); ++i)
      if (shown.size() >= round[i].size() && shown.compare(shown.size() - round[i].size(), std::string::npos, round[i]) == 0)
        return int(i);
    return -1;
  };
  const int first = place(picture());
  ASSERT_NE(first, -1);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(place(picture()), (first + i) % 4) << i;
  game->RunSlashCommand(143, nullptr);
  EXPECT_FALSE(Toggles().On(CmdSwitch::kFixedLoading));
  std::set<std::string> random;
  for (int i = 0; i < 40; ++i) random.insert(picture());
  EXPECT_EQ(random, (std::set<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
  game->RunSlashCommand(143, nullptr);
  EXPECT_TRUE(Toggles().On(CmdSwitch::kFixedLoading));
}

// Every window the factory gives a saved record opens at the record's place
// and, when the manager removes it, leaves its last place in the record, which
// is what the layout file keeps for the next run.
TEST_F(ClientWindowFactoryTest, EveryRecordedWindowOpensAtItsRecordAndLeavesItsLastPlaceInIt) {
  // The records are checked against the screen the renderer has.
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  ASSERT_NE(Enter(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  // The layouts as the start reads them: a first run, so every record has
  // its default.
  platform::SettingsStore store(dir_.Join("settings.json"));
  ASSERT_EQ(windows.ReadLayout(store, "Software\\Tirnavel"), "");
  // The companion windows open only while the player has the companion.
  client.State().Companions().petId = 1001;
  client.State().Companions().homunId = 1002;
  client.State().Companions().mercId = 1003;
  // The cart window opens only where the map allows a cart (0x099B, bit 9).
  Deliver({0x9B, 0x09, 0, 0, 0x00, 0x02, 0, 0});
  const struct {
    int id;
    const char* record;
  } cases[] = {
      {WindowId::BasicInfo, "BASICINFOWNDINFO"},
      {WindowId::Item, "ITEMWNDINFO"},
      {WindowId::Equipment, "EQUIPWNDINFO"},
      {WindowId::Status, "STATUSWNDINFO"},
      {WindowId::ItemCollection, "ITEMCOLLECTIONWNDINFO"},
      {WindowId::SayDialog, "SAYDIALOGWNDINFO"},
      {WindowId::Choose, "CHOOSEWNDINFO"},
      {WindowId::ItemShop, "ITEMSHOPWNDINFO"},
      {WindowId::ItemPurchase, "ITEMPURCHASEWNDINFO"},
      {WindowId::ItemSell, "ITEMSELLWNDINFO"},
      {WindowId::ExchangeAccept, "EXCHANGEACCEPTWNDINFO"},
      {WindowId::ItemStore, "ITEMSTOREWNDINFO"},
      {WindowId::MessengerGroup, "MESSENGERGROUPWNDINFO"},
      {WindowId::Shortcut, "SHORTCUTWNDINFO"},
      {WindowId::MerchantShopMake, "MERCHANTSHOPMAKEWNDINFO"},
      {WindowId::MerchantMirrorItem, "MERCHANTMIRRORITEMWNDINFO"},
      {WindowId::MerchantItemShop, "MERCHANTITEMSHOPWNDINFO"},
      {WindowId::MerchantItemPurchase, "MERCHANTITEMPURCHASEWNDINFO"},
      {WindowId::MerchantItemMyShop, "MERCHANTITEMMYSHOPWNDINFO"},
      {WindowId::ItemParamChangeDisplay, "ITEMPARAMCHANGEDISPLAYWNDINFO"},
      {WindowId::PartySetting, "PARTYSETTINGWNDINFO"},
      {WindowId::ItemIdentify, "ITEMIDENTIFYWNDINFO"},
      {WindowId::ItemComposition, "ITEMCOMPOSITIONWNDINFO"},
      {WindowId::CombinedCardItemCollection, "COMBINEDCARDITEMCOLLECTIONWNDINFO"},
      {WindowId::Emotion, "EMOTIONWNDINFO"},
      {WindowId::EmotionList, "EMOTIONLISTWNDINFO"},
      {WindowId::PetInfo, "PETINFOWNDINFO"},
      {WindowId::HomunculusInfo, "HOMUNINFOWNDINFO"},
      {WindowId::MercenaryInfo, "MERINFOWNDINFO"},
      {WindowId::SubChatHistory, "SUBCHATWNDST"},
      {WindowId::ItemStoreFind, "ITEMSTOREFINDWNDINFO"},
      {WindowId::ItemShop2, "ITEMSHOPWNDINFO"},
      {WindowId::ItemSell2, "ITEMSELLWNDINFO"},
      {WindowId::SeekParty, "BOOKINGWNDINFO"},
      {WindowId::SeekPartyList, "BOOKINGLISTWNDINFO"},
      {WindowId::JobList, "BOOKINGMBCHECKWNDINFO"},
      {WindowId::BuyingStoreMake, "BUYINGSTOREMAKEWNDINFO"},
      {WindowId::BuyingStoreMirrorItem, "BUYINGSTOREMIRRORITEMWNDINFO"},
      {WindowId::BuyingStoreItemMyShop, "BUYINGSTOREITEMMYSHOPWNDINFO"},
      {WindowId::BuyingStoreItemShop, "BUYINGSTOREITEMSHOPWNDINFO"},
      {WindowId::BuyingStoreItemSell, "BUYINGSTOREITEMSELLWNDINFO"},
      {WindowId::BuyingStoreMirrorSellList, "BUYINGSTOREMIRRORSELLLISTWNDINFO"},
      {WindowId::CashShopLegacy, "QCASHWNDINFO"},
      {WindowId::ReplayRecordControl, "REPLAYRECCONTROLWNDINFO"},
      {WindowId::Navigation, "NAVIGATIONWNDINFO"},
      {WindowId::ClanInfoManage, "CLANWNDINFO"},
      {WindowId::ParaItemShop, "ITEMSHOPWNDINFO"},
      {WindowId::ParaItemPurchase, "ITEMPURCHASEWNDINFO"},
      {WindowId::MiniMap, "MINIMAPWNDINFO"},
      {WindowId::RegisterParty, "ADVEN_REGISTERWNDINFO"},
      {WindowId::AdventurerPartyBoard, "ADVEN_PARTYBOARDWNDINFO"},
      {WindowId::Bartermarket, "ITEMSHOPWNDINFO"},
      {WindowId::BarterItemPurchase, "ITEMPURCHASEWNDINFO"},
      {WindowId::ApplyForParty, "ADVEN_JOINWNDINFO"},
      {WindowId::NewSkillList, "SKILLLISTWNDINFO"},
      {WindowId::MerchantItem, "MERCHANTITEMWNDINFO"},
      {WindowId::SeekPartyMessageBox, "BOOKINGMBWNDINFO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.id << " (" << c.record << ")");
    const std::string record = c.record;
    if (UIWindow* open = windows.GetWindow(c.id)) windows.RemoveWindow(open);
    // The registration form opens only while no advertisement of one's own is up.
    if (c.id == WindowId::SeekPartyMessageBox) windows.DeleteWindow(WindowId::SeekParty);
    windows.SetLayoutValue(record + ".X", 37);
    windows.SetLayoutValue(record + ".Y", 41);
    UIWindow* w = windows.MakeWindow(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetX(), 37);
    EXPECT_EQ(w->GetY(), 41);
    w->Move(53, 59);
    const int x = w->GetX(), y = w->GetY();  // as the window's own rule keeps it
    windows.RemoveWindow(w);
    EXPECT_EQ(windows.GetLayoutValue(record + ".X"), x);
    EXPECT_EQ(windows.GetLayoutValue(record + ".Y"), y);
  }
  // The card comparison window (250) is handed the card window's record but
  // stands at the left of the card window (82) and leaves the record as it is.
  UIWindow* card = windows.MakeWindow(WindowId::CombinedCardItemCollection);
  ASSERT_NE(card, nullptr);
  card->Move(400, 90);
  const int recordX = windows.GetLayoutValue("COMBINEDCARDITEMCOLLECTIONWNDINFO.X");
  const int recordY = windows.GetLayoutValue("COMBINEDCARDITEMCOLLECTIONWNDINFO.Y");
  UIWindow* comparison = windows.MakeWindow(WindowId::CombinedCardItemCollectionComparison);
  ASSERT_NE(comparison, nullptr);
  EXPECT_EQ(comparison->GetX(), 400 - card->GetWidth());
  EXPECT_EQ(comparison->GetY(), 90);
  comparison->Move(5, 7);
  windows.RemoveWindow(comparison);
  EXPECT_EQ(windows.GetLayoutValue("COMBINEDCARDITEMCOLLECTIONWNDINFO.X"), recordX);
  EXPECT_EQ(windows.GetLayoutValue("COMBINEDCARDITEMCOLLECTIONWNDINFO.Y"), recordY);
  Leave();  // the windows go before the renderer
}

// The quick slots (159) are sized by the window script and then placed by
// their own record: a record inside the screen is where they open and takes
// their last place when the manager removes them; a record that does not fit
// the screen gives the default place (0, 139).
TEST_F(ClientWindowFactoryTest, TheQuickSlotsOpenAtTheirRecordAndLeaveTheirLastPlaceInIt) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  ASSERT_NE(Enter(), nullptr);
  CClientState& state = client.State();
  state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
  state.m_luaBridge->Open();
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetWindowInfo(id) return 200, 40, 77, 34 end", "windows", &error))
      << error;
  UIWindowMgr& windows = client.WindowManager();
  platform::SettingsStore store(dir_.Join("settings.json"));
  ASSERT_EQ(windows.ReadLayout(store, "Software\\Tirnavel"), "");
  const struct {
    const char* what;
    int recordX, recordY;
    int openX, openY;
  } cases[] = {
      {"a record inside the screen", 37, 41, 37, 41},
      {"a record beyond the right edge", 1000, 41, 0, 139},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (UIWindow* open = windows.GetWindow(WindowId::QuickSlot)) windows.RemoveWindow(open);
    windows.SetLayoutValue("QUICKSLOTWNDINFO.X", c.recordX);
    windows.SetLayoutValue("QUICKSLOTWNDINFO.Y", c.recordY);
    windows.SetLayoutValue("QUICKSLOTWNDINFO.W", 77);
    windows.SetLayoutValue("QUICKSLOTWNDINFO.H", 34);
    UIWindow* w = windows.MakeWindow(WindowId::QuickSlot);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetX(), c.openX);
    EXPECT_EQ(w->GetY(), c.openY);
    w->Move(53, 59);
    windows.RemoveWindow(w);
    EXPECT_EQ(windows.GetLayoutValue("QUICKSLOTWNDINFO.X"), 53);
    EXPECT_EQ(windows.GetLayoutValue("QUICKSLOTWNDINFO.Y"), 59);
  }
  Leave();
}

// The friend-option and guild-helper records are not filled on a first run:
// their windows find an empty record, put their default in its place and open
// there at their own size. The guild helper opens next where it was left; the
// friend options store their own size, which their record's rule refuses, so
// they open at the default again.
TEST_F(ClientWindowFactoryTest, WindowsWithAnEmptyFirstRecordOpenAtTheirDefaultAndKeepTheirLaterPlace) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  ASSERT_NE(Enter(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  platform::SettingsStore store(dir_.Join("settings.json"));
  ASSERT_EQ(windows.ReadLayout(store, "Software\\Tirnavel"), "");
  const struct {
    int id;
    const char* record;
    int x, y, recordW, recordH;  // the default record
    int w, h;                    // the window's own size
    bool keepsPlace;             // the next window opens where this one was left
  } cases[] = {
      {WindowId::FriendOption, "FRIENDOPTIONWNDINFO", 200, 120, 280, 120, 213, 90, false},
      {WindowId::GuildHelper, "GUILDHELPERWNDINFO", 230, 0, 200, 150, 200, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.id << " (" << c.record << ")");
    const std::string record = c.record;
    if (UIWindow* open = windows.GetWindow(c.id)) windows.RemoveWindow(open);
    EXPECT_EQ(windows.GetLayoutValue(record + ".W"), 0);
    UIWindow* w = windows.MakeWindow(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetX(), c.x);
    EXPECT_EQ(w->GetY(), c.y);
    EXPECT_EQ(w->GetWidth(), c.w);
    EXPECT_EQ(w->GetHeight(), c.h);
    EXPECT_EQ(windows.GetLayoutValue(record + ".W"), c.recordW);
    EXPECT_EQ(windows.GetLayoutValue(record + ".H"), c.recordH);
    w->Move(61, 67);
    windows.RemoveWindow(w);
    UIWindow* again = windows.MakeWindow(c.id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetX(), c.keepsPlace ? 61 : c.x);
    EXPECT_EQ(again->GetY(), c.keepsPlace ? 67 : c.y);
    windows.RemoveWindow(again);
  }
  Leave();
}

// A booking window whose saved record is too small for it or leaves the
// screen opens at its default record (510, 360) instead, the job list too.
TEST_F(ClientWindowFactoryTest, BookingWindowsWithABadRecordOpenAtTheirDefault) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  ASSERT_NE(Enter(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  platform::SettingsStore store(dir_.Join("settings.json"));
  ASSERT_EQ(windows.ReadLayout(store, "Software\\Tirnavel"), "");
  const struct {
    const char* what;
    int id;
    const char* record;
    int x, y, w, h;  // the saved record
    int width, height;  // the default record's size
  } cases[] = {
      {"job list off the screen", WindowId::JobList, "BOOKINGMBCHECKWNDINFO", 5000, 41, 152, 199, 152, 199},
      {"job list too small", WindowId::JobList, "BOOKINGMBCHECKWNDINFO", 37, 41, 151, 199, 152, 199},
      {"registration form off the screen", WindowId::SeekPartyMessageBox, "BOOKINGMBWNDINFO", 37, 5000, 360, 350,
       360, 350},
      {"own advertisement too small", WindowId::SeekParty, "BOOKINGWNDINFO", 37, 41, 152, 198, 152, 199},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string record = c.record;
    if (UIWindow* open = windows.GetWindow(c.id)) windows.RemoveWindow(open);
    windows.SetLayoutValue(record + ".X", c.x);
    windows.SetLayoutValue(record + ".Y", c.y);
    windows.SetLayoutValue(record + ".W", c.w);
    windows.SetLayoutValue(record + ".H", c.h);
    UIWindow* w = windows.MakeWindow(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetX(), 510);
    EXPECT_EQ(w->GetY(), 360);
    EXPECT_EQ(windows.GetLayoutValue(record + ".W"), c.width);
    EXPECT_EQ(windows.GetLayoutValue(record + ".H"), c.height);
    windows.RemoveWindow(w);
  }
  Leave();
}

// The start reads the layouts through the client's window port from the
// client state's settings and the end writes them back after the windows
// have been removed: a window left somewhere in one run opens there in the
// next, and a record the next screen cannot hold gives the default again.
TEST_F(ClientWindowFactoryTest, TheLayoutsWrittenAtTheEndAreWhatTheNextStartReads) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  ASSERT_NE(Enter(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  platform::SettingsStore store(dir_.Join("settings.json"));
  client.State().SetSettings(&store);
  WindowSystem& port = client.Environment().windows;
  port.ReadWindowLayout();  // a first run: the defaults
  const struct {
    int id;
    const char* record;
    int x, y;  // where the window is left
  } cases[] = {
      {WindowId::NewSkillList, "SKILLLISTWNDINFO", 101, 33},
      {WindowId::ReplayRecordControl, "REPLAYRECCONTROLWNDINFO", 407, 211},
      {WindowId::ItemShop, "ITEMSHOPWNDINFO", 12, 300},
  };
  for (const auto& c : cases) {
    UIWindow* w = windows.MakeWindow(c.id);
    ASSERT_NE(w, nullptr) << c.id;
    w->Move(c.x, c.y);
  }
  port.RemoveAllWindows();
  port.WriteWindowLayout();
  // What the manager holds now is not what comes back: the stored values are.
  for (const auto& c : cases) {
    windows.SetLayoutValue(std::string(c.record) + ".X", 1);
    windows.SetLayoutValue(std::string(c.record) + ".Y", 1);
  }
  port.ReadWindowLayout();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(windows.GetLayoutValue(std::string(c.record) + ".X"), c.x);
    UIWindow* w = windows.MakeWindow(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetX(), c.x);
    EXPECT_EQ(w->GetY(), c.y);
  }
  // A shop rectangle stored too small for the shop's rule opens at the default.
  windows.DeleteWindow(WindowId::ItemShop);
  windows.SetLayoutValue("ITEMSHOPWNDINFO.W", 100);
  windows.SetLayoutValue("ITEMSHOPWNDINFO.H", 100);
  UIWindow* shop = windows.MakeWindow(WindowId::ItemShop);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetX(), 0);
  EXPECT_EQ(shop->GetY(), 120);
  EXPECT_EQ(windows.GetLayoutValue("ITEMSHOPWNDINFO.W"), 280);
  EXPECT_EQ(windows.GetLayoutValue("ITEMSHOPWNDINFO.H"), 312);
  client.State().SetSettings(nullptr);
  Leave();
}

// Window 0 brings the graphic settings (305) along on a machine low on memory
// when the option asks for it and both detail levels stand at 2.
TEST_F(ClientWindowFactoryTest, AMachineLowOnMemoryOpensTheGraphicSettingsWithWindowZero) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  ASSERT_NE(Enter(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  CClientState& state = client.State();
  struct Case {
    int32_t lowMemory, option, spriteMode, textureMode;
    bool opens;
  };
  const Case cases[] = {{1, 1, 2, 2, true},  {0, 1, 2, 2, false}, {1, 0, 2, 2, false},
                        {1, 1, 1, 2, false}, {1, 1, 2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lowMemory << c.option << c.spriteMode << c.textureMode);
    windows.DeleteWindow(WindowId::GraphicSetting);
    windows.DeleteWindow(WindowId::BasicInfo);
    state.m_playStart.lowMemory = c.lowMemory;
    state.Options().game.m_bAutoOpenDetailWindowIfLowMemory = c.option;
    state.Display().spriteMode = c.spriteMode;
    state.Display().textureMode = c.textureMode;
    ASSERT_NE(windows.MakeWindow(WindowId::BasicInfo), nullptr);
    EXPECT_EQ(windows.GetWindow(WindowId::GraphicSetting) != nullptr, c.opens);
  }
  Leave();
}

// A map change ends the game mode and enters the next map in a new one: the
// loading screen takes the windows down (the chat family stays), and window 0
// of the entry brings back those that were open; one closed before stays closed.
TEST_F(ClientWindowFactoryTest, AMapChangeReopensTheWindowsThatWereOpen) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  ASSERT_NE(Enter(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* chat = windows.MakeWindow(WindowId::Chat);
  ASSERT_NE(chat, nullptr);
  const uint32_t chatSerial = chat->GetSerial();
  const int open[] = {WindowId::Item, WindowId::Status, WindowId::NewSkillList};
  std::vector<uint32_t> serials;
  for (int id : open) {
    UIWindow* w = windows.MakeWindow(id);
    ASSERT_NE(w, nullptr) << id;
    serials.push_back(w->GetSerial());
  }
  ASSERT_NE(windows.MakeWindow(WindowId::Equipment), nullptr);
  windows.DeleteWindow(WindowId::Equipment);
  // The old game mode ends as the mode runner ends it; the next one enters.
  Shell& shell = client.GetShell();
  shell.modes.currentMode = nullptr;
  mode_->OnExit();
  mode_.reset();
  ASSERT_NE(Enter(), nullptr);
  ASSERT_NE(windows.GetWindow(WindowId::Chat), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::Chat)->GetSerial(), chatSerial) << "the chat window stays";
  for (size_t i = 0; i < std::size(open); ++i) {
    UIWindow* w = windows.GetWindow(open[i]);
    ASSERT_NE(w, nullptr) << open[i];
    EXPECT_NE(w->GetSerial(), serials[i]) << open[i] << " is made again";
  }
  EXPECT_EQ(windows.GetWindow(WindowId::Equipment), nullptr);
  Leave();
}

// The character choice of window 127 is 783 wide after a character list of 13
// or more records and 540 after 12 or fewer, as the login mode counted them.
TEST_F(ClientWindowFactoryTest, TheCharacterChoiceWidensForMoreThanTwelveCharacters) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  Shell& shell = client.GetShell();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(0, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  auto* login = dynamic_cast<CLoginMode*>(mode.get());
  ASSERT_NE(login, nullptr);
  shell.modes.currentMode = login;
  shell.modes.modeType = 0;
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    int characters, width;
  };
  for (const Case c : {Case{12, 540}, Case{13, 783}, Case{1, 540}}) {
    SCOPED_TRACE(c.characters);
    // 0x0448: a list that replaces the one kept, 175 bytes a character.
    const size_t length = 4 + size_t(c.characters) * 175;
    std::vector<uint8_t> list(length, 0);
    list[0] = 0x48, list[1] = 0x04, list[2] = uint8_t(length), list[3] = uint8_t(length >> 8);
    for (int i = 0; i < c.characters; ++i) {
      uint8_t* record = list.data() + 4 + size_t(i) * 175;
      record[0] = uint8_t(100 + i);
      const std::string name = "C" + std::to_string(i);
      std::copy(name.begin(), name.end(), record + 108);
      record[138] = uint8_t(i);  // its slot
    }
    ASSERT_TRUE(login->HandlePacket(list));
    ASSERT_EQ(login->CharCount(), c.characters);
    windows.DeleteWindow(WindowId::SelectCharacterForServer);
    auto* choice = dynamic_cast<UISelCharForUServerWnd*>(windows.MakeWindow(WindowId::SelectCharacterForServer));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetWidth(), c.width);
    // The balloon names the character the login mode keeps for the slot
    // under the pointer: the second row starts at slot 6 (12 a page) or 9.
    const int secondRow = c.width > 540 ? 9 : 6;
    for (const auto& [x, y, slot] : {std::tuple{30, 100, 0}, std::tuple{30, 260, secondRow}}) {
      choice->OnMouseMove(x, y);
      if (slot >= c.characters) {
        EXPECT_EQ(choice->Balloon(), nullptr) << slot;
        continue;
      }
      ASSERT_NE(choice->Balloon(), nullptr) << slot;
      ASSERT_EQ(choice->BalloonLines().size(), 24u);
      EXPECT_EQ(choice->BalloonLines()[1], "C" + std::to_string(slot));
    }
  }
  shell.modes.currentMode = nullptr;
  windows.RemoveAllWindows();
}

// The character choice settles each character's head number as the head
// path builder turns it (a human style above 42 becomes 13) and writes it back
// into the login mode's record; a number the builder keeps stays.
TEST_F(ClientWindowFactoryTest, TheCharacterChoiceWritesTheSettledHeadIntoTheLoginRecord) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  Shell& shell = client.GetShell();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(0, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  auto* login = dynamic_cast<CLoginMode*>(mode.get());
  ASSERT_NE(login, nullptr);
  shell.modes.currentMode = login;
  shell.modes.modeType = 0;
  client.State().SetSex(1);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::UIResourceMgr));  // the sprite path builder
  const int16_t heads[] = {50, 5, -2};
  const int16_t settled[] = {13, 5, 13};
  const size_t length = 4 + std::size(heads) * 175;
  std::vector<uint8_t> list(length, 0);
  list[0] = 0x48, list[1] = 0x04, list[2] = uint8_t(length), list[3] = uint8_t(length >> 8);
  for (size_t i = 0; i < std::size(heads); ++i) {
    uint8_t* record = list.data() + 4 + i * 175;
    record[0] = uint8_t(100 + i);
    record[86] = uint8_t(heads[i]), record[87] = uint8_t(uint16_t(heads[i]) >> 8);
    record[138] = uint8_t(i);
    record[174] = 0;  // the record's own sex byte, which the figures do not read
  }
  ASSERT_TRUE(login->HandlePacket(list));
  UIWindowMgr& windows = client.WindowManager();
  ASSERT_NE(windows.MakeWindow(WindowId::SelectCharacterForServer), nullptr);
  for (size_t i = 0; i < std::size(heads); ++i) {
    const auto* record = reinterpret_cast<const uint8_t*>(
        login->SendMsg(int(LoginModeMsg::CharacterBySlot), intptr_t(i), 0, 0, 0));
    ASSERT_NE(record, nullptr) << i;
    EXPECT_EQ(int16_t(record[86] | record[87] << 8), settled[i]) << "slot " << i;
  }
  shell.modes.currentMode = nullptr;
  windows.RemoveAllWindows();
  client.Managers().DestroyManager(Manager::UIResourceMgr);
}

// While a replay is recorded, a window the factory builds anew for a row that
// records its opening (the items, 8) goes into the recording as an event, an
// open one made again does not, and the closing of the tip window (315) too;
// both only with the replay's options 0, 2 and 8. A control press of the item
// window is never recorded; one of the warp list (308), which records its
// presses, is recorded whatever the options.
TEST_F(ClientWindowFactoryTest, WindowEventsGoIntoARecordingByTheReplaysOptions) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  ASSERT_NE(Enter(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  replay::ReplayMgr& replay = client.Replay().Mgr();
  ASSERT_TRUE(replay.OpenForWriting(dir_.Join("windows.trf")));
  ASSERT_TRUE(replay.SetState(replay::kRecording));
  struct Case {
    bool options;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.options);
    std::vector<uint8_t> options(10, 0);
    if (c.options) options[0] = options[2] = options[8] = 1;
    replay.SetOptions(options);
    windows.DeleteWindow(WindowId::Item);
    windows.DeleteWindow(315);
    int before = replay.RecordCounter();
    ASSERT_NE(windows.MakeWindow(WindowId::Item), nullptr);
    EXPECT_EQ(replay.RecordCounter(), before + (c.options ? 1 : 0)) << "a new item window";
    before = replay.RecordCounter();
    UIWindow* items = windows.MakeWindow(WindowId::Item);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(replay.RecordCounter(), before) << "the open item window again";
    ASSERT_NE(windows.MakeWindow(315), nullptr);
    before = replay.RecordCounter();
    windows.DeleteWindow(315);
    EXPECT_EQ(replay.RecordCounter(), before + (c.options ? 1 : 0)) << "the tip window closed";
    before = replay.RecordCounter();
    items->SendMsg(items, WindowMsg::Command, 12345);
    EXPECT_EQ(replay.RecordCounter(), before) << "a control press of the item window";
    UIWindow* warps = windows.MakeWindow(WindowId::ShowWarp);
    ASSERT_NE(warps, nullptr);
    before = replay.RecordCounter();
    warps->SendMsg(warps, WindowMsg::Command, 12345);
    EXPECT_EQ(replay.RecordCounter(), before + 1) << "a control press of the warp list";
  }
  replay.SetState(replay::kIdle);
  replay.CloseFile();
  Leave();
}
