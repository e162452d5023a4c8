#include "contents/web/WebUserData.h"

#include <chrono>

#include "WebFixture.h"
#include "state/whisper/WhisperBlockList.h"
#include "fakes/contents/web/WebUserDataFakes.h"

namespace {

using namespace webtest;
using nlohmann::json;

class Owners : public web::FakeAccountDataOwners, public web::FakeCharacterDataOwners {
 public:
  state::WhisperBlockList& WhisperBlocks() override { return blocks; }
  std::vector<std::string>& EmotionTexts() override { return texts; }
  std::vector<std::string>& LoadedEmotionTexts() override { return loadedTexts; }
  void ClearUserHotkeys() override { hotkeys.clear(); }
  void ChangeUserHotkey(const web::HotkeyEntry& entry) override { hotkeys.push_back(entry); }
  void SaveUserHotkeys() override { ++hotkeyFileWrites; }
  bool HotkeysNeedSave() override { return hotkeysChanged; }
  std::vector<web::HotkeyEntry> HotkeyEntries() override { return hotkeys; }

  int64_t InstantVar(int32_t number) override { return vars[number]; }
  void SetInstantVar(int32_t number, int64_t value) override { vars[number] = value; }
  void SetSelectedLevel(int32_t id, int32_t level) override { skillLevels[id] = level; }
  void SetHomunSkillLevel(int32_t id, int32_t level) override { homunLevels[id] = level; }
  std::vector<std::pair<int32_t, int32_t>> TreeSkillLevels() override { return {skillLevels.begin(), skillLevels.end()}; }
  std::vector<std::pair<int32_t, int32_t>> HomunSkillLevels() override { return {homunLevels.begin(), homunLevels.end()}; }
  void ReadStoredSkillLevels() override { skillLevels[5] = 3; }

  state::WhisperBlockList blocks;
  std::vector<std::string> texts = std::vector<std::string>(10, "local");
  std::vector<std::string> loadedTexts;
  std::vector<web::HotkeyEntry> hotkeys;
  bool hotkeysChanged = false;
  int hotkeyFileWrites = 0;
  std::map<int32_t, int64_t> vars;
  std::map<int32_t, int32_t> skillLevels, homunLevels;
};

const char* kFullAccount = R"({"Type": 1, "data": {
  "WhisperBlockList": ["Bob", "Eve"],
  "EmotionHotkey": ["hi", "bye", "a", "b", "c", "d", "e", "f", "g", "h", "11th", "12th"],
  "UserHotkey_V2": {"SkillBar_1Tab": [{"index": 3, "key1": 65, "key2": 0, "desc": "x\"]]os.exit()--"}],
                    "InterfaceTab": [{"index": -1, "key1": 5, "key2": 0, "desc": "skipped"},
                                     {"index": -1, "key1": 5, "key2": 0, "desc": ""}, 7]}}})";

class AccountDataTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    account = std::make_unique<web::AccountLinkedUserDataMgr>(*work, identity, owners);
    account->Reset();
  }
  void TearDown() override {
    WebTest::TearDown();
    account.reset();
  }
  // Loads with the given answer (body, delay); true once the post was made and completed.
  bool Load(const std::string& body, double delay = 0) {
    web.SetAnswer("/userconfig/load", {200, body, delay});
    const size_t before = PostCount("/userconfig/load");
    account->RequestLoad(2000001, kWorld);
    return PumpUntilIdle() && PostCount("/userconfig/load") == before + 1;
  }
  Owners owners;
  std::unique_ptr<web::AccountLinkedUserDataMgr> account;
};

TEST_F(AccountDataTest, LoadPostsTheIdentityAndAppliesEachSection) {
  ASSERT_TRUE(Load(kFullAccount));
  const auto post = web.PostsTo("/userconfig/load").back();
  EXPECT_EQ(post.Names(), (std::vector<std::string>{"AID", "WorldName"})) << "the load asks with the ids alone";
  EXPECT_EQ(post.Field("AID"), "2000001");
  EXPECT_EQ(post.Field("WorldName"), kWorldUtf8);

  EXPECT_EQ(owners.blocks.Names(), (std::set<std::string>{"Bob", "Eve"}));
  EXPECT_EQ(owners.blocks.Changes(), 0u) << "loaded names are no change";
  EXPECT_EQ(owners.texts[0], "hi");
  EXPECT_EQ(owners.texts[9], "h");
  EXPECT_EQ(owners.loadedTexts, owners.texts);
  ASSERT_EQ(owners.hotkeys.size(), 2u) << "an index of -1 with a description is skipped, other kinds too";
  EXPECT_EQ(owners.hotkeys[0].tab, 0);
  EXPECT_EQ(owners.hotkeys[0].desc, "xos.exit()--") << "quotes and brackets never reach the key file";
  EXPECT_EQ(owners.hotkeys[1].tab, 1);
  EXPECT_EQ(owners.hotkeyFileWrites, 1);

  const size_t saves = PostCount("/userconfig/save");
  account->Save();
  EXPECT_EQ(account->PendingSaves(), 0) << "nothing changed since the load";
  account->RequestLoad(2000001, kWorld);
  EXPECT_EQ(work->QueuedRequests(), 0u) << "the same account and world are not asked for again";
  EXPECT_EQ(PostCount("/userconfig/save"), saves);
}

TEST_F(AccountDataTest, SavePostsOnlyWhatChangedAndTheWrittenKeysLeaveTheKeyFile) {
  ASSERT_TRUE(Load(kFullAccount));
  owners.blocks.Remove("Bob");
  owners.blocks.Remove("Eve");
  owners.hotkeysChanged = true;
  web.SetAnswer("/userconfig/save", {200, ""});
  const size_t before = PostCount("/userconfig/save");
  account->Save();
  EXPECT_EQ(account->PendingSaves(), 1);
  ASSERT_TRUE(PumpUntil([&] { return account->PendingSaves() == 0; }));
  ASSERT_EQ(PostCount("/userconfig/save"), before + 1);
  const auto post = web.PostsTo("/userconfig/save").back();
  EXPECT_EQ(post.Names(), (std::vector<std::string>{"AID", "AuthToken", "WorldName", "data"}));
  EXPECT_EQ(post.Field("AuthToken"), Token());
  const json data = json::parse(post.Field("data"))["data"];
  EXPECT_TRUE(data["WhisperBlockList"].is_null());
  EXPECT_TRUE(data.contains("WhisperBlockList"));
  EXPECT_FALSE(data.contains("EmotionHotkey"));
  EXPECT_EQ(data["UserHotkey_V2"]["SkillBar_1Tab"][0]["key1"], 65);
  EXPECT_TRUE(data["UserHotkey_V2"]["EmotionTab"].is_null());
  EXPECT_TRUE(data.contains("UserHotkey") && data["UserHotkey"].is_null());
  EXPECT_TRUE(owners.hotkeys.empty()) << "the bindings written into the document leave the key file";

  // A save for which no work is had (here: refused before it is queued)
  // still counts as pending; the exit's wait is bounded.
  identity.address = "http://service.example";
  account->Reset();
  account->OnLoadComplete({"good", true}, 7, kWorld, R"({"Type": 2})");
  account->Save();
  EXPECT_EQ(work->QueuedRequests(), 0u);
  EXPECT_EQ(account->PendingSaves(), 1);
}

// The service answers in UTF-8: each name and text of the answer is taken
// into the client's code page once (Korean texts arrive as their CP949 bytes).
TEST_F(AccountDataTest, TextsOfTheAnswerArriveInTheCodePage) {
  const std::string body =
      "{\"Type\": 1, \"data\": {\"WhisperBlockList\": [\"\xEC\xB2\xA0\xEC\x88\x98\"], "
      "\"EmotionHotkey\": [\"\xEC\x95\x88\xEB\x85\x95\", \"hi\"], \"UserHotkey_V2\": {\"SkillBar_1Tab\": "
      "[{\"index\": 2, \"key1\": 65, \"key2\": 0, \"desc\": \"\xED\x82\xA4\"}]}}}";
  ASSERT_TRUE(Load(body));
  EXPECT_TRUE(account->Loaded());
  EXPECT_EQ(owners.blocks.Names(), (std::set<std::string>{"\xC3\xB6\xBC\xF6"}));
  EXPECT_EQ(owners.texts[0], "\xBE\xC8\xB3\xE7");
  EXPECT_EQ(owners.texts[1], "hi");
  ASSERT_EQ(owners.hotkeys.size(), 1u);
  EXPECT_EQ(owners.hotkeys[0].desc, "\xC5\xB0");
}

TEST_F(AccountDataTest, SlowUnreadableOrMissingAnswersApplyNothing) {
  const std::vector<std::string> before = owners.texts;
  struct Case {
    const char* name;
    std::string body;
    double delay;
  };
  for (const Case& c : {Case{"not JSON", "<html>busy</html>", 0.0}, Case{"another type", R"({"Type": 3})", 0.0},
                        Case{"too slow", kFullAccount, 4.0}}) {
    SCOPED_TRACE(c.name);
    account->Reset();
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(Load(c.body, c.delay));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(3600)) << "the budget is 3 s";
    EXPECT_FALSE(account->Loaded());
    EXPECT_TRUE(owners.blocks.Names().empty());
    EXPECT_EQ(owners.texts, before);
    account->Save();
    EXPECT_EQ(account->PendingSaves(), 0) << "no save without a load";
  }

  // No service address: nothing is posted at all.
  identity.address.clear();
  web::AccountLinkedUserDataMgr offline(*work, identity, owners);
  offline.Reset();
  offline.RequestLoad(2000001, kWorld);
  EXPECT_EQ(work->QueuedRequests(), 0u);
}

TEST_F(AccountDataTest, TypeTwoCountsAsLoadedAndEmotionTextsThenAlwaysSave) {
  account->OnLoadComplete({"good", true}, 2000001, kWorld, R"({"Type": 2})");
  ASSERT_TRUE(account->Loaded());
  const json data = json::parse(account->SaveDocument())["data"];
  EXPECT_EQ(data.size(), 1u);
  EXPECT_EQ(data["EmotionHotkey"].size(), 10u);
  // A second answer before a reset is not applied.
  account->OnLoadComplete({"good", true}, 9, kWorld, kFullAccount);
  EXPECT_EQ(account->LoadedAccount(), 2000001u);
  EXPECT_TRUE(owners.blocks.Names().empty());
}

class CharacterDataTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    character = std::make_unique<web::CharacterLinkedUserDataMgr>(*work, identity, owners);
    character->Reset();
  }
  void TearDown() override {
    WebTest::TearDown();
    character.reset();
  }
  Owners owners;
  std::unique_ptr<web::CharacterLinkedUserDataMgr> character;
};

TEST_F(CharacterDataTest, LoadAppliesLevelsInRangeAndSavePostsTheChangedLists) {
  web.SetAnswer("/charconfig/load",
                {200, R"({"Type": 1, "data": {"UseSkillInfo": [{"SKID": 28, "SKLv": 5}, {"SKID": 9000, "SKLv": 1},
                         {"SKID": 29}, "x"], "HomunSkillInfo": [{"HomunSKID": 8001, "HomunSKLv": 2},
                         {"HomunSKID": 7999, "HomunSKLv": 2}]}})"});
  character->RequestLoad(2000001, 0, kWorld);
  EXPECT_EQ(work->QueuedRequests(), 0u) << "no character: nothing asked";
  character->RequestLoad(2000001, 150001, kWorld);
  ASSERT_TRUE(PumpUntil([&] { return character->Loaded(); }));
  const auto load = web.PostsTo("/charconfig/load").back();
  EXPECT_EQ(load.Names(), (std::vector<std::string>{"AID", "GID", "AuthToken", "WorldName"}));
  EXPECT_EQ(load.Field("GID"), "150001");
  EXPECT_EQ(load.Field("AuthToken"), Token());
  EXPECT_EQ(owners.skillLevels, (std::map<int32_t, int32_t>{{28, 5}, {29, 0}}));
  EXPECT_EQ(owners.homunLevels, (std::map<int32_t, int32_t>{{8001, 2}}));

  EXPECT_TRUE(character->SaveDocument().empty()) << "neither list changed";
  owners.vars[7] = 1;
  web.SetAnswer("/charconfig/save", {200, ""});
  const size_t before = PostCount("/charconfig/save");
  character->Save();
  ASSERT_TRUE(PumpUntil([&] { return character->PendingSaves() == 0 && PostCount("/charconfig/save") > before; }));
  const auto save = web.PostsTo("/charconfig/save").back();
  EXPECT_EQ(save.Names(), (std::vector<std::string>{"AID", "GID", "AuthToken", "WorldName", "data"}));
  const json data = json::parse(save.Field("data"))["data"];
  EXPECT_EQ(data["UseSkillInfo"], json::parse(R"([{"SKID": 28, "SKLv": 5}])"));
  EXPECT_FALSE(data.contains("HomunSkillInfo"));
}

TEST_F(CharacterDataTest, AFailedLoadForTheNextCharacterLeavesNothingToSaveUnderTheOldOne) {
  character->OnLoadComplete({"good", true}, 2000001, 150001, kWorld, R"({"Type": 4})");
  ASSERT_TRUE(character->Loaded());
  EXPECT_EQ(owners.vars[7], 1);
  EXPECT_EQ(owners.vars[8], 1);
  const json data = json::parse(character->SaveDocument())["data"];
  EXPECT_EQ(data["UseSkillInfo"][0]["SKID"], 5) << "the levels kept on this computer";
  EXPECT_TRUE(data["HomunSkillInfo"].is_null());

  character->RequestLoad(2000001, 150002, kWorld);  // its answer never comes
  EXPECT_FALSE(character->Loaded());
  EXPECT_TRUE(character->SaveDocument().empty());
  character->OnLoadComplete({"good", true}, 2000001, 150002, kWorld, R"({"Type": 3})");
  EXPECT_FALSE(character->Loaded()) << "another type sets the identity only";
  EXPECT_EQ(character->LoadedCharacter(), 150002u);
}

TEST(ServiceAnswers, ReadLeniently) {
  EXPECT_FALSE(web::ReadServiceAnswer("").has_value());
  EXPECT_FALSE(web::ReadServiceAnswer("{\"Type\":").has_value());
  EXPECT_EQ(web::ReadServiceAnswer("// note\n{\"Type\": 1}")->type, 1) << "comments are allowed";
  EXPECT_EQ(web::ReadServiceAnswer("[1]")->type, 0);
  EXPECT_EQ(web::ReadServiceAnswer("{\"Type\": \"1\"}")->type, 0);
  EXPECT_EQ(web::ReadServiceAnswer("{\"Type\": 1e30}")->type, 2147483647);
  EXPECT_EQ(web::SafeKeyDescription("a'b\"c\\d[e]f\ng"), "abcdefg");
}

}  // namespace

// The account's token goes only over https or to this computer: a post of it
// to a plain http address elsewhere is refused before it is queued. The host
// is the one the transfer connects to, not the text before the first colon:
// a user name before the host hides the real one.
TEST(WebToken, ThePlainHttpAddressOfAnotherComputerGetsNoToken) {
  const std::vector<net::FormPart> withToken = {{"AID", "1"}, {"AuthToken", std::string(16, 'x')}};
  const std::vector<net::FormPart> without = {{"AID", "1"}};
  const struct {
    const char* url;
    bool refused;
  } cases[] = {
      {"http://service.example/userconfig/load", true},  {"HTTP://service.example/x", true},
      {"https://service.example/userconfig/load", false}, {"HTTPS://service.example/x", false},
      {"http://127.0.0.1:8080/userconfig/load", false},  {"http://localhost/x", false},
      {"HTTP://LOCALHOST:3000/x", false},                 {"http://127.0.0.1.example/x", true},
      {"http://localhost.example/x", true},
      // The whole loopback range is this computer; nothing else is. Numbers
      // are read as the transfer reads them (127.1 and 0x7f.1 are 127.0.0.1).
      {"http://127.4.5.6:3000/twitter/upload", false},   {"http://127.255.0.1/x", false},
      {"http://127.4.5.6.example/x", true},               {"http://128.0.0.1/x", true},
      {"http://127.1/x", false},                          {"http://0x7f.1/x", false},
      {"http://2130706433/x", false},                     {"http://127.0.0.256/x", true},
      {"http://[::1]:80/x", false},                       {"http://[::2]/x", true},
      // Spellings the library does not take as numbers are looked up by
      // name: whoever answers the lookup is not this computer.
      {"http://127.0.0.08/x", true},                      {"http://127.0.0.019/x", true},
      {"http://127.00.0.09/x", true},                     {"http://0127.0.0.1/x", true},
      {"http://127.0.0.01/x", false},  /* 01 is a number */ {"http://127.0.0.0/x", false},
      {"http://127.0.0.1./x", true},                      {"http://127.0.0.1../x", true},
      // A user name or password before the host: the host is after the "@".
      {"http://localhost:1@example.com/x", true},         {"http://127.0.0.1:80@example.com/x", true},
      {"http://[::1]@example.com/x", true},               {"HTTP://LOCALHOST:1@EXAMPLE.COM/x", true},
      {"http://localhost:1\\@example.com/x", true},       {"http://127.0.0.1%2f@example.com/x", true},
      {"http://user@127.0.0.1/x", true},                  {"https://user:pass@service.example/x", true},
      // A browser reads a backslash as a path's start, the library as part of
      // a user name: both readings' hosts would differ.
      {"http://example.com\\@127.0.0.1/x", true},         {"http://127.0.0.1\\x/", true},
      // What is no http or https address, or cannot be read, is refused.
      {"ftp://127.0.0.1/x", true},                        {"file:///etc/passwd", true},
      {"127.0.0.1/x", true},                              {"http:127.0.0.1/x", true},
      {"http://127.0.0.1 /x", true},                      {" http://127.0.0.1/x", true},
      {"http://127.0.0.1\t@example.com/x", true},         {"http://127.0.0.1:99999/x", true},
      {"http://", true},                                  {"", true},
      {"http://example.com#@127.0.0.1/x", true},          {"http://example.com?@127.0.0.1/x", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(web::CarriesTokenInTheClear(c.url, withToken), c.refused) << c.url;
    EXPECT_FALSE(web::CarriesTokenInTheClear(c.url, without)) << c.url;
  }
  web::WebWorkMgr work(1, [] { return 1u; });
  ASSERT_TRUE(work.Start());
  EXPECT_FALSE(work.RequestPost(web::kPoolKeys[0], "http://service.example/x", withToken, 100, "", nullptr));
  EXPECT_EQ(work.QueuedRequests(), 0u);
}
