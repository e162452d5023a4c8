// The party-recruitment board's manager against the local stand-in web
// service: the form of each post, the answers applied to the record and the
// windows, and answers that are slow, unreadable or refused.
#include "contents/agency/AdventurerAgencyMgr.h"

#include <chrono>
#include <map>

#include "../web/WebFixture.h"
#include "fakes/contents/agency/AdventurerAgencyMgrFakes.h"

namespace {

using namespace webtest;
using agency::RequestKind;

constexpr uint32_t kMe = 2000001, kMyChar = 150001;

// Records what the answers change outside the manager.
class Outlet : public agency::FakeAgencyOutlet {
 public:
  // Goes out as the GID field of the posts, "150001".
  uint32_t CharacterId() override { return kMyChar; }
  // The posts must carry this name converted to UTF-8, as the bytes EA B9 80.
  std::string CharName() override { return "\xB1\xE8"; }  // one Korean syllable in CP949
  int32_t BaseLevel() override { return level; }
  int PartyMemberCount() override { return members; }
  void ChatLine(int message, uint32_t colour) override { lines.push_back({message, colour}); }
  // Opening the board here matters to later answers: the manager then finds BoardOpen true and
  // refreshes the board instead of making it again.
  bool MakeBoard() override {
    ++boardMade;
    boardOpen = true;
    return true;
  }
  bool BoardOpen() override { return boardOpen; }
  void SetBoardTotalPages(int32_t pages) override { totalPages = pages; }
  void BoardListLoaded() override { ++listLoaded; }
  void SetBoardMyParty(const CAdvenPartyInfo& entry) override { myParty = entry, myPartyState = 1; }
  void SetBoardMyPartyState(bool registered) override { myPartyState = registered ? 1 : 0; }
  void RefreshBoard() override { ++refreshed; }
  void DisableBoardStop() override { ++stopDisabled; }
  bool ApplyOpen() override { return applyOpen; }
  void ShowApplyEntry(const CAdvenPartyInfo& entry) override { applyEntry = entry; }
  void CloseApply() override { applyOpen = false, ++applyClosed; }
  void RequestJoin(uint32_t aid, uint32_t gid) override { joins.push_back({aid, gid}); }

  // The party information cases are built around this level: 50 to 50 admits the player, 51 to 60
  // and 1 to 49 do not.
  int32_t level = 50;
  int members = 0;
  std::vector<std::pair<int, uint32_t>> lines;
  int boardMade = 0, listLoaded = 0, refreshed = 0, stopDisabled = 0, applyClosed = 0;
  bool boardOpen = false, applyOpen = false;
  int32_t totalPages = 0;
  // -1 until the manager reports on the own entry, then 1 for registered and 0 for not, so a test
  // can tell "cleared" from "never told".
  int myPartyState = -1;
  CAdvenPartyInfo myParty, applyEntry;
  std::vector<std::pair<uint32_t, uint32_t>> joins;
};

// Joins the manager to the web fixture's work queue and identity and to the recording outlet.
// Tests change identity.address after the manager is built and expect the next request to follow
// it, so the manager has to read the identity at each request and not keep a copy.
class AgencyBoardTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    manager = std::make_unique<CAdventurerAgencyMgr>(*work, identity, &outlet);
  }
  void TearDown() override {
    // The base is torn down while the manager still exists, so a completion that runs during the
    // tear-down still finds it.
    WebTest::TearDown();
    manager.reset();
  }
  // Runs the request, then the frame's completions until its answer was handled.
  bool Answered(const std::function<void()>& request) {
    // The request may start several posts, as the withdrawal test does; the wait lasts until none
    // is pending and then until the fixture is idle. A request that queued nothing leaves Pending
    // at 0 and passes the first wait at once.
    request();
    return PumpUntil([&] { return manager->Pending() == 0; }) && PumpUntilIdle();
  }
  // The answer stays in force for later posts of the same kind until it is replaced. The delay is
  // in seconds, to be compared with the 3 s budget.
  void Answer(RequestKind kind, const std::string& body, double delay = 0) {
    web.SetAnswer(agency::RequestPath(kind), {200, body, delay});
  }
  // Brings the manager to the registered state through a real post and answer. It leaves the board
  // made and open in the outlet, and drops the success notice so that tests count their own chat
  // lines from zero.
  void Register() {
    Answer(RequestKind::Add, R"({"Type": 1})");
    ASSERT_TRUE(Answered([&] { manager->RegisterParty(CAdvenPartyInfo()); }));
    ASSERT_TRUE(manager->Registered());
    outlet.lines.clear();
  }
  // Declared before the manager, which is given its address, so that it is destroyed after it.
  Outlet outlet;
  std::unique_ptr<CAdventurerAgencyMgr> manager;
};

// Builds an entry for levels 45 to 55. Note the argument order of the roles: tank, heal, deal,
// assist. The AID, GID and CharName are decoys, since a registration must carry the player's own
// name and not "not sent".
CAdvenPartyInfo Filter(bool tank, bool heal, bool deal, bool assist, uint32_t type, std::string memo) {
  CAdvenPartyInfo entry;
  entry.Tanker = tank, entry.Healer = heal, entry.Dealer = deal, entry.Assist = assist;
  entry.MinLV = 45, entry.MaxLV = 55, entry.Type = type, entry.Memo = std::move(memo);
  entry.AID = 99, entry.GID = 98, entry.CharName = "not sent";
  return entry;
}

TEST_F(AgencyBoardTest, EachRequestPostsItsFieldsInTheServicesOrder) {
  struct Case {
    const char* name;
    RequestKind kind;
    std::function<void(CAdventurerAgencyMgr&)> request;
    // The exact field names in the order posted, so a missing, added or moved field fails the
    // case. The map below holds just the values worth checking and may be empty.
    std::vector<std::string> names;
    std::map<std::string, std::string> values;
  };
  // The same syllable as the outlet's character name, in CP949 as the client holds it and in UTF-8
  // as the form sends it.
  const std::string korean = "\xB1\xE8", koreanUtf8 = "\xEA\xB9\x80";
  // A search leaves out roles not asked for, a type of 0 and an empty memo, while a registration
  // sends all of them as "0" or empty. The two forms also order the roles differently: Dealer
  // precedes Healer in a search and follows it in a registration. The ids 3000000000 and
  // 4000000000 lie above 2^31; printed as signed 32-bit numbers they would come out negative.
  const std::vector<Case> cases = {
      {"list, page 3", RequestKind::List, [](CAdventurerAgencyMgr& m) { m.LoadPartyList(3); },
       {"GID", "AID", "WorldName", "AuthToken", "page"},
       {{"GID", "150001"}, {"AID", "2000001"}, {"page", "3"}}},
      {"search without roles, purpose or text", RequestKind::Search,
       [](CAdventurerAgencyMgr& m) { m.SearchPartyList(Filter(false, false, false, false, 0, ""), 1); },
       {"GID", "AID", "WorldName", "AuthToken", "MinLV", "MaxLV", "page"},
       {{"MinLV", "45"}, {"MaxLV", "55"}, {"page", "1"}}},
      {"search for a dealer and support", RequestKind::Search,
       [korean](CAdventurerAgencyMgr& m) { m.SearchPartyList(Filter(false, false, true, true, 3, korean), 2); },
       {"GID", "AID", "WorldName", "AuthToken", "MinLV", "MaxLV", "Dealer", "Assist", "Type", "Memo", "page"},
       {{"Dealer", "1"}, {"Assist", "1"}, {"Type", "3"}, {"Memo", koreanUtf8}, {"page", "2"}}},
      {"search, every role", RequestKind::Search,
       [](CAdventurerAgencyMgr& m) { m.SearchPartyList(Filter(true, true, true, true, 0, ""), 1); },
       {"GID", "AID", "WorldName", "AuthToken", "MinLV", "MaxLV", "Tanker", "Dealer", "Healer", "Assist", "page"},
       {}},
      {"own entry", RequestKind::Get, [](CAdventurerAgencyMgr& m) { m.LoadMyParty(); },
       {"AID", "GID", "WorldName", "AuthToken"}, {{"GID", "150001"}}},
      {"party information", RequestKind::Info, [](CAdventurerAgencyMgr& m) { m.LoadPartyInfo(3000000000u); },
       {"AID", "GID", "AuthToken", "WorldName", "QueryAID"}, {{"QueryAID", "3000000000"}}},
      {"register without roles", RequestKind::Add,
       [](CAdventurerAgencyMgr& m) { m.RegisterParty(Filter(false, false, false, false, 0, "")); },
       {"AID", "GID", "AuthToken", "WorldName", "CharName", "MinLV", "MaxLV", "Tanker", "Healer", "Dealer", "Assist",
        "Type", "Memo"},
       {{"CharName", koreanUtf8}, {"Tanker", "0"}, {"Healer", "0"}, {"Dealer", "0"}, {"Assist", "0"}, {"Type", "0"},
        {"Memo", ""}}},
      {"register a healer", RequestKind::Add,
       [](CAdventurerAgencyMgr& m) { m.RegisterParty(Filter(false, true, false, false, 6, "go")); },
       {"AID", "GID", "AuthToken", "WorldName", "CharName", "MinLV", "MaxLV", "Tanker", "Healer", "Dealer", "Assist",
        "Type", "Memo"},
       {{"Healer", "1"}, {"Tanker", "0"}, {"Type", "6"}, {"Memo", "go"}, {"MinLV", "45"}}},
      {"withdraw another master's entry", RequestKind::Delete,
       [](CAdventurerAgencyMgr& m) { m.StopRecruitingOf(4000000000u); },
       {"AID", "WorldName", "AuthToken", "MasterAID"}, {{"AID", "2000001"}, {"MasterAID", "4000000000"}}},
      {"hand the entry over", RequestKind::Change,
       [korean](CAdventurerAgencyMgr& m) { m.ChangePartyMaster(5, 6, korean); },
       {"AID", "GID", "CharName", "To_AID", "To_GID", "To_CharName", "WorldName", "AuthToken"},
       {{"To_AID", "5"}, {"To_GID", "6"}, {"To_CharName", koreanUtf8}, {"CharName", koreanUtf8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = agency::RequestPath(c.kind);
    // Search and Add occur in several cases, so each case counts from the posts its path already
    // has.
    const size_t before = PostCount(path);
    // The cases look at what was sent, so the answer is left empty; the manager must still count
    // the request as finished.
    Answer(c.kind, "");
    ASSERT_TRUE(Answered([&] { c.request(*manager); }));
    ASSERT_EQ(PostCount(path), before + 1);
    const auto post = web.PostsTo(path).back();
    EXPECT_EQ(post.Names(), c.names);
    EXPECT_EQ(post.Field("AuthToken"), Token()) << "the token goes whole, zero byte included";
    EXPECT_EQ(post.Field("WorldName"), kWorldUtf8);
    for (const auto& [name, value] : c.values) EXPECT_EQ(post.Field(name), value) << name;
  }
}

// The sign counts as a character: 1234567890 has ten and loses its last digit, while -12345678 has
// nine and stays whole. Account ids cannot go through this cut, as the ten digits of 3000000000
// are expected in full above.
TEST(AgencyFormsTest, NumbersAreCutToNineCharactersAndAnEmptyBaseGivesNoAddress) {
  EXPECT_EQ(agency::SignedField(1234567890), "123456789");
  EXPECT_EQ(agency::SignedField(-12345678), "-12345678");
  EXPECT_EQ(agency::RequestURL("", RequestKind::List), "");
  EXPECT_EQ(agency::RequestURL("http://h:1", RequestKind::Delete), "http://h:1/party/del");
}

TEST(AgencyEntryTest, MissingKeysTakeTheBoardsDefaultsAndWrongTypesCountAsMissing) {
  // 12345.0 is a number and is read as 12345, and a role of 0 is a plain "no". The memo 7 is not a
  // string, so it counts as missing and gives an empty text. The name arrives as Unicode and is
  // kept in CP949.
  const auto entry = agency::ReadEntry(nlohmann::json::parse(
      R"({"AID": 12345.0, "GID": 4000000000, "Tanker": 0, "MinLV": 10, "CharName": "\uAE40", "Memo": 7})"));
  EXPECT_EQ(entry.AID, 12345u);
  EXPECT_EQ(entry.GID, 4000000000u) << "ids past 2^31 are kept";
  EXPECT_FALSE(entry.Tanker);
  EXPECT_TRUE(entry.Healer && entry.Dealer && entry.Assist) << "an omitted role is wanted";
  EXPECT_EQ(entry.MinLV, 10u);
  EXPECT_EQ(entry.MaxLV, 999u);
  EXPECT_EQ(entry.Type, 1u);
  EXPECT_EQ(entry.CharName, "\xB1\xE8");
  EXPECT_EQ(entry.Memo, "");
  // Ids given as text or as a negative number become 0 and do not wrap to a large unsigned id; a
  // text for MaxLV gives the default of 999.
  const auto odd = agency::ReadEntry(nlohmann::json::parse(R"({"AID": "12", "GID": -5, "MaxLV": "x"})"));
  EXPECT_EQ(odd.AID, 0u);
  EXPECT_EQ(odd.GID, 0u);
  EXPECT_EQ(odd.MaxLV, 999u);
}

TEST_F(AgencyBoardTest, AListAnswerFillsTheListAndTheBoard) {
  // The second entry has nothing but an AID, so its other fields must come from ReadEntry's
  // defaults, such as the MaxLV of 999.
  Answer(RequestKind::List, R"({"Type": 1, "totalPage": 5, "data": [
      {"AID": 7, "GID": 8, "CharName": "A", "MinLV": 20, "MaxLV": 30, "Type": 2, "Memo": "m"},
      {"AID": 9}]})");
  ASSERT_TRUE(Answered([&] { manager->LoadPartyList(1); }));
  ASSERT_EQ(manager->GetPartyList().size(), 2u);
  EXPECT_EQ(manager->GetPartyList()[0].CharName, "A");
  EXPECT_EQ(manager->GetPartyList()[0].Type, 2u);
  EXPECT_EQ(manager->GetPartyList()[1].MaxLV, 999u);
  EXPECT_EQ(outlet.boardMade, 1);
  EXPECT_EQ(outlet.totalPages, 5);
  EXPECT_EQ(outlet.listLoaded, 1);

  // A page count of 0 keeps the board's; no "data" empties the list.
  outlet.totalPages = -1;
  // The -1 set above is a marker the manager would overwrite if it passed the 0 on. The answer has
  // no "Type" either, which does not count as a refusal: the list is emptied and the board is told
  // it was loaded.
  Answer(RequestKind::List, R"({"totalPage": 0})");
  ASSERT_TRUE(Answered([&] { manager->LoadPartyList(2); }));
  EXPECT_TRUE(manager->GetPartyList().empty());
  EXPECT_EQ(outlet.totalPages, -1);
  EXPECT_EQ(outlet.listLoaded, 2);
}

TEST_F(AgencyBoardTest, TheOwnEntryAnswerSetsOrClearsTheRegisteredFlag) {
  Answer(RequestKind::Get, R"({"Type": 1, "data": {"AID": 2000001, "Memo": "ours"}})");
  ASSERT_TRUE(Answered([&] { manager->LoadMyParty(); }));
  EXPECT_TRUE(manager->Registered());
  EXPECT_EQ(outlet.myParty.Memo, "ours");
  EXPECT_EQ(outlet.myPartyState, 1);
  // Null data is a valid answer meaning that no entry exists, so it clears the flag. A refused or
  // unreadable answer leaves the flag alone, as a later test checks.
  Answer(RequestKind::Get, R"({"Type": 1, "data": null})");
  ASSERT_TRUE(Answered([&] { manager->LoadMyParty(); }));
  EXPECT_FALSE(manager->Registered());
  EXPECT_EQ(outlet.myPartyState, 0);
}

// Drives LoadPartyInfo through its whole path: the answer's entry is checked against the outlet's
// level and party size, and then either one red chat line is shown or RequestJoin gets the entry's
// AID and GID.
TEST_F(AgencyBoardTest, ThePartyInformationAnswerChecksTheLevelAndThePartyBeforeTheJoinRequest) {
  struct Case {
    const char* name;
    std::string body;
    int members;
    int line;  // 0: none
    bool joins;
  };
  // Each refused case breaks a single rule. The level bounds are inclusive, so 50 to 50 admits
  // level 50, and the party case allows levels 1 to 99 so that the two members alone cause its
  // refusal.
  const std::vector<Case> cases = {
      {"exactly the level", R"({"data": [{"AID": 7, "GID": 8, "MinLV": 50, "MaxLV": 50}]})", 0, 0, true},
      {"below the minimum", R"({"data": [{"AID": 7, "GID": 8, "MinLV": 51, "MaxLV": 60}]})", 0, 3416, false},
      {"above the maximum", R"({"data": [{"AID": 7, "GID": 8, "MinLV": 1, "MaxLV": 49}]})", 0, 3416, false},
      {"already in a party", R"({"data": [{"AID": 7, "GID": 8, "MinLV": 1, "MaxLV": 99}]})", 2, 79, false},
      {"the party is gone", R"({"data": []})", 0, 3443, false},
      {"no data at all", R"({"Type": 1})", 0, 3443, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outlet is shared by all cases, so its records are emptied, and the apply window is
    // opened again because CloseApply shuts it.
    outlet.lines.clear();
    outlet.joins.clear();
    outlet.applyOpen = true;
    outlet.applyClosed = 0;
    outlet.members = c.members;
    Answer(RequestKind::Info, c.body);
    ASSERT_TRUE(Answered([&] { manager->LoadPartyInfo(7); }));
    if (c.line == 0) {
      EXPECT_TRUE(outlet.lines.empty());
    } else {
      ASSERT_EQ(outlet.lines.size(), 1u);
      EXPECT_EQ(outlet.lines[0], std::make_pair(c.line, agency::kRed));
    }
    EXPECT_EQ(outlet.joins.size(), c.joins ? 1u : 0u);
    if (c.joins) {
      EXPECT_EQ(outlet.joins[0], std::make_pair(7u, 8u));
    }
    // The window closes when the join request goes out or the party is gone. After a refusal for
    // level or membership it stays open.
    EXPECT_EQ(outlet.applyClosed, c.joins || c.line == 3443 ? 1 : 0);
  }
}

TEST_F(AgencyBoardTest, ThePartyInformationAnswerUpdatesTheListedEntryAndRefreshesTheBoard) {
  Answer(RequestKind::List, R"({"data": [{"AID": 7, "Memo": "old"}, {"AID": 9, "Memo": "other"}]})");
  ASSERT_TRUE(Answered([&] { manager->LoadPartyList(1); }));
  const int loaded = outlet.listLoaded;
  // The listed entry is found by its AID, here 7, and replaced by the newer one. The new minimum
  // of 99 is above the player's level 50, yet the list is still updated: the update does not
  // depend on being able to join.
  Answer(RequestKind::Info, R"({"data": [{"AID": 7, "Memo": "new", "MinLV": 99}]})");
  ASSERT_TRUE(Answered([&] { manager->LoadPartyInfo(7); }));
  EXPECT_EQ(manager->GetPartyList()[0].Memo, "new");
  EXPECT_EQ(manager->GetPartyList()[1].Memo, "other");
  EXPECT_EQ(outlet.listLoaded, loaded + 1);
}

TEST_F(AgencyBoardTest, RegisteringReportsSuccessOrRefusal) {
  // Type 1 means success; another value, here 3, is a refusal that leaves the flag clear and shows
  // the red line.
  Answer(RequestKind::Add, R"({"Type": 3})");
  ASSERT_TRUE(Answered([&] { manager->RegisterParty(CAdvenPartyInfo()); }));
  EXPECT_FALSE(manager->Registered());
  ASSERT_EQ(outlet.lines.size(), 1u);
  EXPECT_EQ(outlet.lines[0], std::make_pair(agency::kMsgRegisterFailed, agency::kRed));

  outlet.lines.clear();
  Answer(RequestKind::Add, R"({"Type": 1})");
  ASSERT_TRUE(Answered([&] { manager->RegisterParty(CAdvenPartyInfo()); }));
  EXPECT_TRUE(manager->Registered());
  ASSERT_EQ(outlet.lines.size(), 1u);
  EXPECT_EQ(outlet.lines[0], std::make_pair(agency::kMsgRegistered, agency::kNotice));
  EXPECT_EQ(outlet.boardMade, 1) << "the closed board opens";
  // The Type 1 answer is still in force, and MakeBoard left the board marked open by the previous
  // success, so this one takes the refresh path.
  ASSERT_TRUE(Answered([&] { manager->RegisterParty(CAdvenPartyInfo()); }));
  EXPECT_EQ(outlet.refreshed, 1) << "the open board refreshes";
}

TEST_F(AgencyBoardTest, WithdrawingTheOwnEntryClearsTheFlagAndAnotherMastersKeepsIt) {
  Register();
  // Register already leaves the board open; it is stated here because the refresh counted below
  // depends on it.
  outlet.boardOpen = true;
  Answer(RequestKind::Delete, R"({"Type": 1})");
  ASSERT_TRUE(Answered([&] { manager->StopRecruitingOf(77); }));
  EXPECT_TRUE(manager->Registered()) << "another master's entry is not ours";
  EXPECT_TRUE(outlet.lines.empty());
  EXPECT_EQ(outlet.stopDisabled, 0);
  EXPECT_EQ(outlet.refreshed, 1);

  // The own withdrawal names the player's own account as MasterAID, and its success clears the
  // flag, shows the notice and disables the board's stop button.
  ASSERT_TRUE(Answered([&] { manager->StopRecruiting(); }));
  EXPECT_FALSE(manager->Registered());
  EXPECT_EQ(web.PostsTo("/party/del").back().Field("MasterAID"), "2000001");
  ASSERT_EQ(outlet.lines.size(), 1u);
  EXPECT_EQ(outlet.lines[0], std::make_pair(agency::kMsgStopped, agency::kNotice));
  EXPECT_EQ(outlet.stopDisabled, 1);

  // Not on the board: nothing goes out and nothing waits.
  const size_t posts = PostCount("/party/del");
  manager->StopRecruiting();
  EXPECT_EQ(manager->Pending(), 0);
  EXPECT_EQ(work->QueuedRequests(), 0u);
  EXPECT_EQ(PostCount("/party/del"), posts);
}

TEST_F(AgencyBoardTest, EachWithdrawalIsJudgedByTheMasterItsOwnRequestNamed) {
  Register();
  // Both refused; the later request names another master, which must not
  // silence the report of our own.
  Answer(RequestKind::Delete, R"({"Type": 2})");
  // Both requests are under way together. If the manager kept a single "last master", 77 would
  // overwrite the player's own id before the first answer came, and the refusal would go
  // unreported. One line in all also shows that the refusal for 77 stays silent.
  ASSERT_TRUE(Answered([&] {
    manager->StopRecruiting();
    manager->StopRecruitingOf(77);
  }));
  ASSERT_EQ(outlet.lines.size(), 1u);
  EXPECT_EQ(outlet.lines[0], std::make_pair(agency::kMsgStopFailed, agency::kRed));
  EXPECT_TRUE(manager->Registered());
}

TEST_F(AgencyBoardTest, SlowUnreadableOrFailedAnswersApplyNothing) {
  // Sets up a known state of one listed entry, four pages and a registered flag, so that anything
  // a bad answer applies shows as a change.
  Answer(RequestKind::List, R"({"data": [{"AID": 7}], "totalPage": 4})");
  ASSERT_TRUE(Answered([&] { manager->LoadPartyList(1); }));
  Register();
  const int loaded = outlet.listLoaded, made = outlet.boardMade;
  struct Case {
    const char* name;
    std::string body;
    double delay;
  };
  // The slow answer is valid JSON and would empty the list and set nine pages; it must be dropped
  // purely because it comes after 4 s, past the budget.
  for (const Case& c : {Case{"not JSON", "<html>busy</html>", 0.0}, Case{"refused", R"({"Type": 2})", 0.0},
                        Case{"too slow", R"({"data": [], "totalPage": 9})", 4.0}}) {
    // These three requests fail without a chat line, unlike a registration or the withdrawal of
    // the own entry.
    for (RequestKind kind : {RequestKind::List, RequestKind::Get, RequestKind::Info}) {
      SCOPED_TRACE(std::string(c.name) + " " + agency::RequestPath(kind));
      Answer(kind, c.body, c.delay);
      const auto began = std::chrono::steady_clock::now();
      ASSERT_TRUE(Answered([&] {
        if (kind == RequestKind::List) manager->LoadPartyList(2);
        if (kind == RequestKind::Get) manager->LoadMyParty();
        if (kind == RequestKind::Info) manager->LoadPartyInfo(7);
      }));
      // 3600 ms is the 3 s budget with 600 ms to spare, and still less than the 4 s delay, so
      // passing proves that the manager stopped waiting before the answer came.
      EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(3600)) << "the budget is 3 s";
      ASSERT_EQ(manager->GetPartyList().size(), 1u);
      EXPECT_TRUE(manager->Registered());
      EXPECT_EQ(outlet.listLoaded, loaded);
      EXPECT_EQ(outlet.boardMade, made);
      EXPECT_EQ(outlet.totalPages, 4);
      EXPECT_TRUE(outlet.lines.empty());
      EXPECT_TRUE(outlet.joins.empty());
    }
  }

  // A withdrawal of our own entry that never reaches the service says so.
  identity.address = "http://127.0.0.1:1";
  ASSERT_TRUE(Answered([&] { manager->StopRecruiting(); }));
  ASSERT_EQ(outlet.lines.size(), 1u);
  EXPECT_EQ(outlet.lines[0], std::make_pair(agency::kMsgStopFailed, agency::kRed));
  // The service never confirmed the withdrawal, so the entry still counts as registered and the
  // player can try again.
  EXPECT_TRUE(manager->Registered());
}

TEST_F(AgencyBoardTest, WithoutAServiceNothingIsQueuedAndNothingWaits) {
  identity.address.clear();
  manager->LoadPartyList(1);
  manager->SearchPartyList(CAdvenPartyInfo(), 1);
  manager->LoadMyParty();
  manager->LoadPartyInfo(7);
  manager->RegisterParty(CAdvenPartyInfo());
  // StopRecruitingOf is used because StopRecruiting returns early while nothing is registered and
  // would not reach the address check.
  manager->StopRecruitingOf(7);
  manager->ChangePartyMaster(1, 2, "x");
  // If a request were counted before it was queued, Pending would stay above 0 here, as no answer
  // could ever bring it down.
  EXPECT_EQ(manager->Pending(), 0) << "a request counts only once it was queued";
  EXPECT_EQ(work->QueuedRequests(), 0u);
}

}  // namespace
