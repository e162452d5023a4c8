// The composed client's web services: made by the start-up chain's steps,
// reached by the login road, pumped by the frame, posting to the address of
// the scripts' settings.
#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "FakeServer.h"
#include "FakeWebService.h"
#include "FieldMap.h"
#include "client/ports/ConnectionPorts.h"
#include "platform/FileSystem.h"
#include "state/guild/GuildEmblemCache.h"
#include "client/contents/ClientContents.h"
#include "contents/hotkeys/UserHotkeyMgr.h"
#include "client/work/ClientWebServices.h"
#include "contents/web/WebWorkMgr.h"
#include "platform/work/AsyncWork.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"
#include "shell/RegistryKey.h"
#include "script/LuaBridge.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "state/shops/ShopsRecord.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

class ClientWebServicesTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client.Managers().CreateManager(Manager::AsyncWorkMgr));
    ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::AsyncWorkStart));
    ASSERT_TRUE(Web().WorkExists());
  }
  void TearDown() override { client.Managers().DestroyManager(Manager::AsyncWorkMgr); }
  ClientWebServices& Web() { return dynamic_cast<ClientWebServices&>(client.Environment().web); }
  void SetServiceAddress(const std::string& address) {
    std::string error;
    ASSERT_TRUE(client.State().m_luaBridge->RunChunk("AssistAddr = \"" + address + "\"", "settings", &error)) << error;
  }
  // The run's identity: a signed-in account of "World" with one character.
  void SignIn(const std::array<uint8_t, 16>& token) {
    CClientState& state = client.State();
    state.Login().area.webToken = token;
    state.Login().area.hasWebToken = true;
    state.Login().worldName = "World";
    state.Character().accountId = 2000001;
    state.Character().charId = 150001;
  }
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      Web().ProcessAsyncResponses(1000);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(ClientWebServicesTest, TheAccountsSettingsLoadOnTheLoginRoadAndTheQuitSavesTheChange) {
  // The test client loads no data scripts: the address comes from a script
  // layer of the test's own.
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready());
  SetServiceAddress(web.Address());
  web.SetAnswer("/userconfig/load", {200, R"({"Type": 1, "data": {"WhisperBlockList": ["Bob"]}})"});
  web.SetAnswer("/userconfig/save", {200, ""});
  CClientState& state = client.State();
  state.Login().area.webToken = {9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0};
  state.Login().area.hasWebToken = true;

  Web().ResetAccountData();
  Web().LoadUserData("World", 2000001, 0);
  ASSERT_TRUE(PumpUntil([&] { return state.WhisperBlocks().Contains("Bob"); }));
  EXPECT_EQ(web.Posts()[0].Names(), (std::vector<std::string>{"AID", "WorldName"})) << "the load asks without the token";

  state.WhisperBlocks().Add("Eve");
  Web().SaveAccountLinkedUserData();
  EXPECT_EQ(Web().PendingWebRequests(), 1);
  ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
  ASSERT_TRUE(web.WaitPosts(2));
  EXPECT_NE(web.PostsTo("/userconfig/save")[0].Field("data").find("Eve"), std::string::npos);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// The player's key bindings follow the account: a download with bindings
// clears the scripts' own table, writes each entry back through the scripts
// and saves the key file; an applied change makes the next save upload the
// bindings under their tab names, in tab order.
TEST_F(ClientWebServicesTest, KeyBindingsComeDownIntoTheScriptsAndGoUpAfterAChange) {
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  script::CLuaBridge& bridge = *client.State().m_luaBridge;
  std::string error;
  ASSERT_TRUE(bridge.RunChunk(R"(
    local sizes = {2, 1, 1, 3}
    function GetOriginalHotKeyListSize(g) return sizes[g] end
    user = {}
    function GetUserHotKeyInfo(g, s)
      local e = user[g] and user[g][s]
      if e then return e[1], e[2], "", e[3] end
      return 0, 0, "", ""
    end
    function GetOriginalHotKeyInfo(g, s) return 0, 0, "", "default" end
    function ChangeUserHotKey(g, s, desc, k1, k2) user[g] = user[g] or {} user[g][s] = {k1, k2, desc} end
    function ClearUserHotKeys(name) user = {} cleared = (cleared or 0) + 1 end)",
                              "hotkeys", &error))
      << error;
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_TRUE(contents && contents->Hotkeys());
  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready());
  SetServiceAddress(web.Address());
  web.SetAnswer("/userconfig/load", {200, R"({"Type": 1, "data": {"UserHotkey_V2": {
      "SkillBar_1Tab": [{"index": 0, "key1": 65, "key2": 0, "desc": "bar1"}, {"index": -1, "key1": 1, "key2": 1, "desc": "skipped"}],
      "InterfaceTab": [{"index": 0, "key1": 70, "key2": 17, "desc": "status"}]}}})"});
  web.SetAnswer("/userconfig/save", {200, ""});
  SignIn({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
  Web().ResetAccountData();
  Web().LoadUserData("World", 2000001, 0);
  auto luaText = [&bridge](const std::string& expression) {
    std::string error;
    bridge.RunChunk("probe = tostring(" + expression + ")", "probe", &error);
    return bridge.GetGlobalString("probe");
  };
  ASSERT_TRUE(PumpUntil([&] { return luaText("user[2] and user[2][0] and user[2][0][3]") == "status"; }));
  EXPECT_EQ(luaText("user[1][0][3]"), "bar1");
  EXPECT_EQ(luaText("user[1][-1]"), "nil") << "an entry without a slot is skipped";
  EXPECT_TRUE(contents->Hotkeys()->serverCopy);
  EXPECT_TRUE(platform::FileExists("SaveData/UserKeys_s.lua"));

  // Nothing changed and the service holds a copy: no bindings go up.
  EXPECT_FALSE(contents->Hotkeys()->HasUploadableKeys(&bridge));
  contents->Hotkeys()->changeCounter = 1;  // the key-settings window applied a change
  Web().SaveAccountLinkedUserData();
  ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
  ASSERT_TRUE(web.WaitPosts(2));
  const std::string data = web.PostsTo("/userconfig/save").at(0).Field("data");
  EXPECT_NE(data.find("UserHotkey_V2"), std::string::npos) << data;
  const size_t bar = data.find("SkillBar_1Tab"), interface = data.find("InterfaceTab");
  ASSERT_NE(bar, std::string::npos) << data;
  ASSERT_NE(interface, std::string::npos) << data;
  EXPECT_NE(data.find("\"bar1\""), std::string::npos);
  EXPECT_NE(data.find("\"status\""), std::string::npos);
  EXPECT_EQ(luaText("cleared"), "2") << "the download and the upload each clear the scripts' table";
}

// Quitting posts one display log of the screen; a closed shop's set-up goes
// out under the player's ids and a load asks for the shop kind.
TEST_F(ClientWebServicesTest, TheDisplayLogAndTheShopBackupPostTheRunsIdentity) {
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready());
  SetServiceAddress(web.Address());
  web.SetAnswer("/log/display", {200, R"({"Type": 1})"});
  web.SetAnswer("/MerchantStore/save", {200, R"({"Type": 1})"});
  web.SetAnswer("/MerchantStore/load", {200, R"({"Type": 4})"});
  CClientState& state = client.State();
  SignIn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0});
  Web().ResetAccountData();

  Web().PostDisplayLog();
  EXPECT_EQ(Web().PendingWebRequests(), 1);
  ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
  ASSERT_EQ(web.PostsTo("/log/display").size(), 1u);
  const auto log = web.PostsTo("/log/display")[0];
  const WindowSettings screen = client.Environment().clientState.GetWindowSettings();
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"AID", "AuthToken", "WorldName", "Width", "Height", "Full", "UIVer"}));
  EXPECT_EQ(log.Field("AID"), "2000001");
  EXPECT_EQ(log.Field("AuthToken"), "") << "a text part ends at its first zero byte";
  EXPECT_EQ(log.Field("Width"), std::to_string(screen.width));
  EXPECT_EQ(log.Field("Height"), std::to_string(screen.height));
  EXPECT_EQ(log.Field("Full"), "0");
  EXPECT_EQ(log.Field("UIVer"), "0");

  ITEM_INSTANCE potion;
  potion.SetItemId(501);
  potion.index = 2;
  potion.count = 5;
  potion.price = 40;
  state.Shops().myShopItems.Add(potion);
  ASSERT_NE(Web().ShopBackup(), nullptr);
  Web().ShopBackup()->title = "Potions";
  Web().SaveShopBackup(0);
  ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
  ASSERT_EQ(web.PostsTo("/MerchantStore/save").size(), 1u);
  const auto save = web.PostsTo("/MerchantStore/save")[0];
  EXPECT_EQ(save.Field("GID"), "150001");
  EXPECT_EQ(save.Field("Type"), "0");
  EXPECT_NE(save.Field("data").find("\"Price\": 40"), std::string::npos) << save.Field("data");
  EXPECT_NE(save.Field("data").find("\"Title\": \"Potions\""), std::string::npos);

  EXPECT_TRUE(Web().LoadShopBackup(1));
  ASSERT_TRUE(web.WaitPosts(3));
  EXPECT_EQ(web.PostsTo("/MerchantStore/load")[0].Field("Type"), "1");
}

// The start-up chain's work manager holds one pool of works for each of the
// sixteen requests, under the key its request asks by; posts made one after
// the other take their works from the pool again: the display log's pool
// makes its two reserve works and then hands out the earliest given back.
TEST_F(ClientWebServicesTest, EachRequestTakesItsWorkFromItsOwnPoolAndGivesItBack) {
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  ASSERT_NE(Web().Work(), nullptr);
  work::NRecycleObjectPoolMgr& pools = Web().Work()->Pools();
  const char* keys[] = {"AccountLinkedUserData_Load",    "AccountLinkedUserData_Save",    "CharacterLinkedUserData_Load",
                        "CharacterLinkedUserData_Save",  "TwitterData_Send",              "Emblem_Upload",
                        "Emblem_Download",               "MerchantStoreInformation_Load", "MerchantStoreInformation_Save",
                        "PartyList_Load",                "MyParty_Load",                  "Register_Party",
                        "Stop_Recruiting",               "Change_PartyMaster",            "PartyInfo_Load",
                        "Save DisplayLog"};
  EXPECT_EQ(pools.Count(), std::size(keys));
  std::set<const work::NRecycleObjectPoolInter*> distinct;
  for (const char* key : keys) {
    EXPECT_NE(pools.Find(key), nullptr) << key;
    distinct.insert(pools.Find(key));
  }
  EXPECT_EQ(distinct.size(), std::size(keys));
  EXPECT_EQ(pools.Find("SaveDisplayLog"), nullptr);

  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready());
  SetServiceAddress(web.Address());
  web.SetAnswer("/log/display", {200, R"({"Type": 1})"});
  SignIn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  auto* logs = dynamic_cast<work::NRecycleObjectPool<web::WebPostWork>*>(pools.Find("Save DisplayLog"));
  ASSERT_NE(logs, nullptr);
  for (int post = 1; post <= 5; ++post) {
    SCOPED_TRACE(post);
    Web().PostDisplayLog();
    ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
    EXPECT_EQ(logs->MadeCount(), size_t(std::min(post, 2)));
    EXPECT_EQ(logs->FreeCount(), logs->MadeCount()) << "given back after its answer";
  }
  EXPECT_EQ(web.PostsTo("/log/display").size(), 5u);
}

// A shared screenshot goes up as the picture file's bytes with the comment,
// the account and the token's 16 bytes, in the service's order; the caller
// hears whether it went through.
TEST_F(ClientWebServicesTest, AScreenshotPostSendsThePictureAndTheCommentInOrder) {
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  EXPECT_FALSE(Web().CanPostSns());
  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready());
  SetServiceAddress(web.Address());
  web.SetAnswer("/twitter/upload", {200, ""});
  CClientState& state = client.State();
  state.Login().area.webToken = {7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0};
  state.Login().area.hasWebToken = true;
  state.Character().accountId = 2000001;
  const std::string picture = "shot.jpg";
  {
    std::ofstream out(picture, std::ios::binary);
    out << std::string("\xFF\xD8\x00jpeg\xFF\xD9", 9);
  }
  ASSERT_TRUE(Web().CanPostSns());
  int outcome = -1;
  ASSERT_TRUE(Web().PostSns("Hello \xC7\xD1", picture, [&](bool sent) { outcome = sent ? 1 : 0; }));
  ASSERT_TRUE(PumpUntil([&] { return outcome != -1; }));
  EXPECT_EQ(outcome, 1);
  ASSERT_EQ(web.PostsTo("/twitter/upload").size(), 1u);
  const auto post = web.PostsTo("/twitter/upload")[0];
  EXPECT_EQ(post.Names(), (std::vector<std::string>{"image", "tweet", "AID", "AuthToken", "submit"}));
  EXPECT_EQ(post.Field("image"), std::string("\xFF\xD8\x00jpeg\xFF\xD9", 9));
  EXPECT_EQ(post.Field("tweet"), "Hello \xED\x95\x9C");
  EXPECT_EQ(post.Field("AID"), "2000001");
  EXPECT_EQ(post.Field("AuthToken"), "\x07") << "a text part ends at its first zero byte";
  EXPECT_EQ(post.Field("submit"), "submit");

  // A service that is gone: the caller hears of the failure.
  SetServiceAddress("http://127.0.0.1:1");
  outcome = -1;
  ASSERT_TRUE(Web().PostSns("again", picture, [&](bool sent) { outcome = sent ? 1 : 0; }));
  ASSERT_TRUE(PumpUntil([&] { return outcome != -1; }));
  EXPECT_EQ(outcome, 0);
}

// Against the stand-in service that keeps what it is given, every post these
// services make is answered: the account's settings saved and loaded again
// after a new login, the character's levels, a guild master's new emblem
// (reported to the map server) downloaded back into the emblem cache, a
// shop's backup saved and loaded, and the display log.
TEST_F(ClientWebServicesTest, TheKeepingServiceAnswersEverySaveAndLoadOfTheRun) {
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  testsupport::FakeWebService::Options keeping;
  keeping.keep = true;
  testsupport::FakeWebService web(keeping);
  ASSERT_TRUE(web.Ready());
  SetServiceAddress(web.Address());
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  // The test map's own missing art has said what it lacks by now.
  const size_t boxesOfTheMap = boxes_.Boxes().size();
  CClientState& state = client.State();
  SignIn({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3});

  // The account's settings: nothing kept yet (Type 2), a change saved, and a
  // later login gets it back.
  Web().ResetAccountData();
  Web().LoadUserData("World", 2000001, 0);
  ASSERT_TRUE(PumpUntil([&] { return Web().Account()->Loaded(); }));
  state.WhisperBlocks().Add("Eve");
  Web().SaveAccountLinkedUserData();
  ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
  Web().ResetAccountData();
  EXPECT_FALSE(state.WhisperBlocks().Contains("Eve"));
  Web().LoadUserData("World", 2000001, 0);
  ASSERT_TRUE(PumpUntil([&] { return state.WhisperBlocks().Contains("Eve"); }));

  // The character's levels: none kept (Type 4: this computer's, both lists
  // to save), saved, then given back. This computer's level of a
  // level-selectable skill comes back from the program's registry.
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk(
      "function GetSkillIdName(id) if id == 28 then return 'AL_HEAL' end return '' end\n"
      "function IsLevelUseSkill(id) return id == 28 end",
      "skills", &error))
      << error;
  state::SkillEntry heal;
  heal.skillId = 28;
  heal.level = 10;
  heal.idName = "AL_HEAL";
  state.Skills().lists.PutPlayer(heal, true);
  {
    CRegistryKey key(client.Environment().settings);
    const uint32_t level = 7;
    ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey() + "\\SkillUseLevelInfo"));
    ASSERT_TRUE(key.SetValue("AL_HEAL0", REG_DWORD, &level, 4));
  }
  Web().LoadUserData("World", 2000001, 150001);
  ASSERT_TRUE(PumpUntil([&] { return Web().Character()->Loaded(); }));
  EXPECT_EQ(state.GetInstantVar(7), 1);
  EXPECT_EQ(state.Skills().lists.SelectedLevel(28), 7);
  Web().SaveCharacterLinkedUserData();
  ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
  Web().LoadUserData("World", 2000001, 150001);
  ASSERT_TRUE(web.WaitPosts(6));
  ASSERT_TRUE(PumpUntil([&] { return Web().Character()->Loaded(); }));
  EXPECT_NE(web.PostsTo("/charconfig/save").back().Field("data").find("UseSkillInfo"), std::string::npos);

  // A guild master's emblem: the upload's version goes to the map server
  // (0x0B46), and a download of it comes in as emblem pieces (0x0B36).
  dir_.WriteFile("mine.bmp", std::string("BM emblem of 24 x 24"));
  ASSERT_TRUE(Web().RequestEmblemUpload(7, "mine.bmp"));
  ASSERT_TRUE(PumpUntil([&] { return !Web().Emblems()->UploadPending(); }));
  EXPECT_TRUE(server.Expect({0x46, 0x0B, 7, 0, 0, 0, 1, 0, 0, 0})) << server.LastError();
  Web().RequestEmblemDownload(7, 1);
  CTovConnection& connection = client.Network().Connection();
  ASSERT_TRUE(PumpUntil([&] { return connection.RecvQueue().GetSize() > 0; }));
  std::vector<std::vector<uint8_t>> pieces;
  connection.FrameQueuedPackets([&](std::span<const uint8_t> p) { pieces.emplace_back(p.begin(), p.end()); });
  ASSERT_EQ(pieces.size(), 3u) << "start, one piece, end";
  for (const std::vector<uint8_t>& piece : pieces) Deliver(piece);
  EXPECT_TRUE(platform::FileExists("_tmpEmblem\\" + state::GuildEmblemCache::FileName("World", 7, 1)));

  // A closed shop's set-up, loaded again for the same kind.
  ITEM_INSTANCE potion;
  potion.SetItemId(501);
  potion.index = 2;
  potion.count = 5;
  potion.price = 40;
  state.Shops().myShopItems.Add(potion);
  Web().ShopBackup()->title = "Potions";
  Web().SaveShopBackup(0);
  ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
  Web().ShopBackup()->title.clear();
  ASSERT_TRUE(Web().LoadShopBackup(0));
  ASSERT_TRUE(PumpUntil([&] { return !Web().ShopBackup()->Items().empty(); }));
  EXPECT_EQ(Web().ShopBackup()->title, "Potions");
  EXPECT_EQ(Web().ShopBackup()->Items()[0].GetItemId(), 501);
  EXPECT_EQ(Web().ShopBackup()->Items()[0].price, 40);

  Web().PostDisplayLog();
  ASSERT_TRUE(PumpUntil([&] { return Web().PendingWebRequests() == 0; }));
  for (const char* path : {"/userconfig/load", "/userconfig/save", "/charconfig/load", "/charconfig/save",
                           "/emblem/upload", "/emblem/download", "/MerchantStore/save", "/MerchantStore/load",
                           "/log/display"})
    EXPECT_FALSE(web.PostsTo(path).empty()) << path;
  EXPECT_EQ(boxes_.Boxes().size(), boxesOfTheMap);
}

// The first map after a login asks for a restart (message 3457, in red) while
// the account's settings have not come from the service; once the service
// answered their load, the first map only lists the commands.
TEST_F(ClientWebServicesTest, TheFirstMapAsksForARestartUntilTheAccountsSettingsHaveLoaded) {
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready());
  SetServiceAddress(web.Address());
  web.SetAnswer("/userconfig/load", {200, R"({"Type": 2})"});
  roottest::LoadMessageTexts(client, {{22, "commands: /h"}, {3457, "restart the client"}});
  SignIn({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  Web().ResetAccountData();
  roottest::WriteFieldMap(dir_);
  client.Login().firstMapEntry = true;
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto said = [&](size_t mark) {
    std::vector<std::pair<std::string, uint32_t>> out;
    const auto& lines = windows.RecentChatLines();
    for (size_t n = mark; n < lines.size(); ++n) out.emplace_back(lines[n].text, lines[n].colour);
    return out;
  };
  using Line = std::pair<std::string, uint32_t>;
  const Line restart{"restart the client", 0x0000FF};
  const std::vector<Line> before = said(0);
  EXPECT_NE(std::find(before.begin(), before.end(), restart), before.end());

  Web().LoadUserData("World", 2000001, 0);
  ASSERT_TRUE(PumpUntil([&] { return Web().AccountDataLoaded(); }));
  const size_t mark = windows.RecentChatLines().size();
  ASSERT_LT(mark + 10, UIWindowMgr::kRecentChatLines);
  client.Login().firstMapEntry = true;
  game->InitMapState();
  const std::vector<Line> after = said(mark);
  EXPECT_NE(std::find(after.begin(), after.end(), Line{"commands: /h", 0xFFE6E6}), after.end());
  EXPECT_EQ(std::find(after.begin(), after.end(), restart), after.end());
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

TEST_F(ClientWebServicesTest, WithoutAServiceTheGameGoesOnWithItsOwnDataAndNoWord) {
  CClientState& state = client.State();
  Web().ResetAccountData();
  state.WhisperBlocks().Add("Local");
  Web().LoadUserData("World", 2000001, 0);
  Web().LoadUserData("World", 2000001, 150001);
  Web().RequestEmblemDownload(7, 3);
  Web().ProcessAsyncResponses(1000);
  Web().SaveAccountLinkedUserData();
  Web().PostDisplayLog();
  Web().SaveShopBackup(0);
  EXPECT_FALSE(Web().LoadShopBackup(0));
  EXPECT_EQ(Web().PendingWebRequests(), 0);
  EXPECT_TRUE(state.WhisperBlocks().Contains("Local"));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace
