// The quest-added and quest-removed packets played through the composed
// client on the field map: the quest book's records, their targets' texts,
// the new-quest notice window and the chat lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "mode/game/overlay/PlayOverlaysGame.h"
#include "mode/game/overlay/StateIconTips.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/quests/UIRenewQuestWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& p, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) p.push_back(uint8_t(i < 8 ? value >> (8 * i) : 0));
}
void PutText(Bytes& p, const std::string& text, size_t width) {
  const size_t at = p.size();
  p.resize(at + width, 0);
  std::copy(text.begin(), text.end(), p.begin() + long(at));
}

struct Target {
  int64_t key;
  uint32_t monster;
  uint16_t goal;
  std::string name;
  uint32_t conditions = 0;
};

// 0x09F9 (42-byte targets, a signed 32-bit key) or 0x0B0C (46-byte targets,
// a 64-bit key): the quest, its active flag, its end time and three target
// slots of which the count are used.
Bytes QuestAdded(uint16_t id, uint32_t quest, uint8_t active, uint32_t end, std::vector<Target> targets) {
  Bytes p;
  Put(p, id, 2);
  Put(p, quest, 4);
  Put(p, active, 1);
  Put(p, 0, 4);
  Put(p, end, 4);
  Put(p, targets.size(), 2);
  targets.resize(3, Target{0, 0, 0, ""});
  for (const Target& t : targets) {
    Put(p, uint64_t(t.key), id == 0x0B0C ? 8 : 4);
    Put(p, t.conditions, 4);
    Put(p, t.monster, 4);
    Put(p, 1, 2);
    Put(p, 99, 2);
    Put(p, t.goal, 2);
    PutText(p, t.name, 24);
  }
  return p;
}

class ClientQuestPacketsTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    EnterField();
    roottest::LoadMessageTexts(client, {{1374, "(a new quest)"}, {1611, "[%s] given up"},
                                        {3558, "(the first special target)"}}, 4000);
  }

 public:
  state::QuestBook& Book() { return client.State().Quests().book; }
  UIWindowMgr& Windows() { return client.WindowManager(); }
  std::vector<std::string> SaidSince(size_t mark) { return TextsSince(mark); }
  std::string FileText(std::string_view relative) const {
    const std::vector<uint8_t> bytes = dir_.ReadFile(relative);
    return std::string(bytes.begin(), bytes.end());
  }
};

}  // namespace

TEST_F(ClientQuestPacketsTest, AddedQuestsFillTheBookAndRemovedOnesLeaveIt) {
  struct Case {
    const char* what;
    std::vector<Bytes> packets;
    bool noticeOpens;  // the new-quest notice window
    std::vector<std::string> said;
    std::function<void(ClientQuestPacketsTest&)> check;
  };
  const std::vector<Case> cases = {
      {"a new quest with a monster target",
       {QuestAdded(0x09F9, 7001, 1, 0, {{-5, 1500, 10, "Poring"}})}, true, {"(a new quest)"},
       [](ClientQuestPacketsTest& t) {
         const state::QuestInfo* q = t.Book().Find(7001);
         ASSERT_NE(q, nullptr);
         EXPECT_EQ(q->state, 1);
         EXPECT_EQ(q->huntCount, 1);
         EXPECT_EQ(q->targets[0].key, -5);
         EXPECT_EQ(q->targets[0].mobId, 1500);
         EXPECT_EQ(q->targets[0].goal, 10);
         EXPECT_EQ(q->targets[0].name, "Poring");
         EXPECT_EQ(q->endHour, 0);
         EXPECT_EQ(q->endMinute, 0);
       }},
      {"the newer form with a wide key and a special target",
       {QuestAdded(0x0B0C, 7002, 0, 0, {{int64_t{1} << 40, 4249, 3, "ignored"}})}, true, {"(a new quest)"},
       [](ClientQuestPacketsTest& t) {
         const state::QuestInfo* q = t.Book().Find(7002);
         ASSERT_NE(q, nullptr);
         EXPECT_EQ(q->targets[0].key, int64_t{1} << 40);
         EXPECT_EQ(q->targets[0].name, "(the first special target)");
       }},
      {"a quest of no targets", {QuestAdded(0x09F9, 7003, 1, 0, {})}, true, {"(a new quest)"},
       [](ClientQuestPacketsTest& t) {
         ASSERT_NE(t.Book().Find(7003), nullptr);
         EXPECT_EQ(t.Book().Find(7003)->huntCount, 0);
       }},
      {"a known quest only changes its flag",
       {QuestAdded(0x09F9, 7001, 0, 0, {{1, 1002, 4, "Fabre"}})}, false, {},
       [](ClientQuestPacketsTest& t) {
         const state::QuestInfo* q = t.Book().Find(7001);
         ASSERT_NE(q, nullptr);
         EXPECT_EQ(q->state, 0);
         EXPECT_EQ(q->targets[0].name, "Poring");
       }},
      {"a removed quest leaves the book and is named",
       {Bytes{0xB4, 0x02, 0x5C, 0x1B, 0, 0}}, false, {"[Hunting] given up"},
       [](ClientQuestPacketsTest& t) { EXPECT_EQ(t.Book().Find(7004), nullptr); }},
  };
  // A quest the quest data named (the field map has no quest data).
  state::QuestInfo named;
  named.title = "Hunting";
  Book().Store(7004, named);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Windows().DeleteWindow(WindowId::NotifyQuest);
    const size_t mark = Windows().RecentChatLines().size();
    for (const Bytes& p : c.packets) Deliver(p);
    EXPECT_EQ(Windows().GetWindow(WindowId::NotifyQuest) != nullptr, c.noticeOpens);
    EXPECT_EQ(SaidSince(mark), c.said);
    if (c.check) c.check(*this);
  }
}

// 0x09FA (a 32-bit key) and 0x0AFE (a 64-bit key): each entry finds the first
// objective of its quest with the entry's key, takes the counts, says a line
// and puts the objective in the quest balloon; an unknown quest or key says
// nothing and changes nothing. Each showing of the balloon replaces its lines.
TEST_F(ClientQuestPacketsTest, ObjectiveCountsFindTheirObjectiveByKeyAndSayTheProgress) {
  roottest::LoadMessageTexts(client, {{1374, "(a new quest)"}, {1610, "%s: %s %d/%d"}}, 4000);
  constexpr int64_t kWide = (int64_t{1} << 40) | 12;
  Deliver(QuestAdded(0x0B0C, 8001, 1, 0, {{11, 1002, 10, "Poring"}, {kWide, 1063, 5, "Lunatic"}, {11, 1113, 9, "Drops"}}));
  ASSERT_NE(Book().Find(8001), nullptr);
  Book().Find(8001)->title = "Hunting";
  auto entries = [](uint16_t id, std::vector<std::tuple<uint32_t, int64_t, int16_t, int16_t>> list) {
    Bytes p;
    Put(p, id, 2);
    Put(p, 0, 2);
    Put(p, 0, 2);
    for (const auto& [quest, key, goal, current] : list) {
      Put(p, quest, 4);
      Put(p, uint64_t(key), id == 0x0AFE ? 8 : 4);
      Put(p, uint16_t(goal), 2);
      Put(p, uint16_t(current), 2);
    }
    p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
    return p;
  };
  struct Case {
    const char* what;
    Bytes packet;
    std::vector<std::string> said;
    std::vector<int16_t> counts;       // the three objectives' current counts afterwards
    std::vector<std::string> balloon;  // the quest balloon's lines afterwards
  };
  const std::vector<Case> cases = {
      {"the first objective of the key, another quest and an unknown key skipped",
       entries(0x09FA, {{8001, 11, 10, 3}, {8002, 11, 10, 4}, {8001, 77, 10, 5}}), {"Hunting: Poring 3/10"},
       {3, 0, 0}, {"Poring [ 3 / 10 ]"}},
      {"a 32-bit key never has upper bits, the balloon stays", entries(0x09FA, {{8001, 12, 5, 2}}), {}, {3, 0, 0},
       {"Poring [ 3 / 10 ]"}},
      {"the wide key, the balloon shows only the new lines", entries(0x0AFE, {{8001, kWide, 6, 2}, {8001, 11, 10, 4}}),
       {"Hunting: Lunatic 2/6", "Hunting: Poring 4/10"}, {4, 2, 0}, {"Lunatic [ 2 / 6 ]", "Poring [ 4 / 10 ]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t mark = Windows().RecentChatLines().size();
    Deliver(c.packet);
    EXPECT_EQ(SaidSince(mark), c.said);
    const state::QuestInfo& q = Book().Info(8001);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(q.targets[i].current, c.counts[i]) << i;
    TipBalloon* balloon = game_->Game().overlays->StateIcons().QuestBalloon(false);
    ASSERT_NE(balloon, nullptr);
    std::vector<std::string> shown;
    for (int n = 0; !balloon->Line(n).empty(); ++n) shown.push_back(balloon->Line(n));
    EXPECT_EQ(shown, c.balloon);
  }
  EXPECT_EQ(Book().Info(8001).targets[1].goal, 6);
  EXPECT_EQ(Book().Find(8002), nullptr);
}

// The balloon's line of an objective: its name, or its condition text when
// the name is empty, then the word of message 2030 once the count reaches the
// goal, else the counts. The chat line names a condition objective by its
// conditions even when it has a name, and always gives the counts.
TEST_F(ClientQuestPacketsTest, TheQuestBalloonSaysAFinishedObjectiveIsDone) {
  roottest::LoadMessageTexts(client, {{1374, "(a new quest)"}, {1610, "%s: %s %d/%d"}, {2030, "Done"}, {2275, "Small"}},
                             4000);
  Deliver(QuestAdded(0x09F9, 8101, 1, 0,
                     {{21, 1002, 10, "Poring"}, {22, 31999, 5, "", 0x10}, {23, 31999, 4, "Any small one", 0x10}}));
  ASSERT_NE(Book().Find(8101), nullptr);
  Book().Find(8101)->title = "Hunting";
  auto counts = [](int64_t key, int16_t goal, int16_t current) {
    Bytes p;
    Put(p, 0x09FA, 2);
    Put(p, 18, 2);
    Put(p, 0, 2);
    Put(p, 8101, 4);
    Put(p, uint64_t(key), 4);
    Put(p, uint16_t(goal), 2);
    Put(p, uint16_t(current), 2);
    return p;
  };
  const struct {
    const char* what;
    Bytes packet;
    std::string said, balloon;
  } cases[] = {
      {"a named objective under way", counts(21, 10, 9), "Hunting: Poring 9/10", "Poring [ 9 / 10 ]"},
      {"a named objective finished", counts(21, 10, 10), "Hunting: Poring 10/10", "Poring [ Done ]"},
      {"a condition objective of no name", counts(22, 5, 2), "Hunting: Small  Lv.1~Lv.99 2/5",
       "Small  Lv.1~Lv.99 [ 2 / 5 ]"},
      {"a condition objective of no name finished", counts(22, 5, 5), "Hunting: Small  Lv.1~Lv.99 5/5",
       "Small  Lv.1~Lv.99 [ Done ]"},
      {"a condition objective with a name", counts(23, 4, 1), "Hunting: Small  Lv.1~Lv.99 1/4",
       "Any small one [ 1 / 4 ]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t mark = Windows().RecentChatLines().size();
    Deliver(c.packet);
    EXPECT_EQ(SaidSince(mark), std::vector<std::string>{c.said});
    TipBalloon* balloon = game_->Game().overlays->StateIcons().QuestBalloon(false);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->Line(0), c.balloon);
    EXPECT_EQ(balloon->Line(1), "");
  }
}

namespace {

// The quest-info scripts as a game folder holds them: the ongoing quests'
// texts (quest 7102's fourth number hides it from the tracker), their
// description lines and rewards, and one recommended quest the saved list
// marks active.
constexpr const char* kOngoingScripts = R"(
function GetOngoingQuestInfoByID(id)
  if id == 7101 then
    return true, "Slime hunt", "ico_dq_2.bmp", "Clear the slimes", "npc_a", "prontera", "100", "50", 150, 160, 0
  end
  return true, "Hidden", "x_ico_ev_y.bmp", "Not in the tracker", "", "", "", "", 0, 0, 1
end
function GetOngoingDescription(id) AddOngoingDescription(id, "first\\nsecond") end
function GetOngoingRewardInfo(id) AddOngoingRewardInfo(id, 501, 3) end
)";
constexpr const char* kRecommendedScripts = R"(
function RecommendedQuestInfoLoad()
  InsertRecommededQuestInfo(30, "Visit", "ico_mq.bmp", "Go there", "banner.bmp", "npc_b", "geffen", 11, 12)
  AddRecommendedQuestInfo(30, 1, "see \"it\"")
  AddRecommendedQuestInfo(30, 1, "then \\\"go\\\"")
end
function RecommendedQuestActiveLoad()
  for _, id in ipairs(RecommendedActiveList or {}) do SetRecommendedQuestActive(id) end
end
)";

}  // namespace

// The quest scripts the client state loads at its start fill the quests the
// map server adds: titles, kinds by icon, navigation, rewards and description
// lines (loaded anew, not appended, when a quest comes again); the recommended
// quest takes its lines and the saved list's active mark. Hiding a quest from
// the tracker in the quest window writes the saved list of hidden quests.
TEST_F(ClientQuestPacketsTest, TheQuestScriptsFillTheQuestsAndTheTrackerListIsSaved) {
  dir_.WriteFile("system/OngoingQuestInfoList_Vykmor.lua", kOngoingScripts);
  dir_.WriteFile("system/RecommendedQuestInfoList_Vykmor.lua", kRecommendedScripts);
  dir_.WriteFile("savedata/RecommendedActiveList.lua", "RecommendedActiveList = { 30, }");
  client.State().LoadLuaDataFiles();
  Deliver(QuestAdded(0x09F9, 7101, 1, 0, {{-5, 1500, 10, "Poring"}}));
  Deliver(QuestAdded(0x0B0C, 7102, 1, 0, {}));
  struct Case {
    uint32_t quest;
    const char* title;
    const char* kind;
    const char* summary;
    int32_t naviX, naviY;
    const char* exp;
    uint8_t simpleView;
  };
  const Case cases[] = {{7101, "Slime hunt", "DAILY QUEST", "Clear the slimes", 150, 160, "100", 1},
                        {7102, "Hidden", "EVENT QUEST", "Not in the tracker", 0, 0, "", 0}};
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.quest);
    const state::QuestInfo* q = Book().Find(c.quest);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->title, c.title);
    EXPECT_EQ(q->kindText, c.kind);
    EXPECT_EQ(q->summary, c.summary);
    EXPECT_EQ(std::make_tuple(q->naviX, q->naviY), std::make_tuple(c.naviX, c.naviY));
    EXPECT_EQ(q->expRewardText, c.exp);
    EXPECT_EQ(q->simpleView, c.simpleView);
    EXPECT_EQ(q->descriptionLines, std::vector<std::string>{"first\nsecond"});
    ASSERT_EQ(q->rewards.size(), 1u);
    EXPECT_EQ(std::make_tuple(q->rewards[0].itemId, q->rewards[0].count), std::make_tuple(501, 3));
  };
  for (const Case& c : cases) check(c);
  EXPECT_EQ(Book().Find(7101)->npcSpriteName, "npc_a");
  EXPECT_EQ(Book().Find(7101)->naviTargetText, "prontera");
  EXPECT_EQ(Book().Find(7101)->targets[0].name, "Poring") << "the packet's part stays";
  // Removed and added again: the scripts' lines and rewards start over.
  Deliver({0xB4, 0x02, 0xBD, 0x1B, 0, 0});
  ASSERT_EQ(Book().Find(7101), nullptr);
  Deliver(QuestAdded(0x09F9, 7101, 1, 0, {}));
  check(cases[0]);

  auto recommended = Book().recommended().find(30);
  ASSERT_NE(recommended, Book().recommended().end());
  EXPECT_EQ(recommended->second.title, "Visit");
  EXPECT_EQ(recommended->second.kindText, "MAIN QUEST");
  EXPECT_EQ(recommended->second.imageName, "banner.bmp");
  EXPECT_EQ(std::make_tuple(recommended->second.naviX, recommended->second.naviY), std::make_tuple(11, 12));
  EXPECT_EQ(recommended->second.state, 0) << "marked active by the saved list";
  EXPECT_EQ(recommended->second.descriptionLines[1], (std::vector<std::string>{"see \"it\"", "then \"go\""}));

  // The quest window's tracker toggle: the hidden quests, in id order (in
  // the game folder's existing save folder, whatever the case of its name).
  UIWindow* window = Windows().MakeWindow(UIRenewQuestWnd::kWindowId);
  ASSERT_NE(window, nullptr);
  window->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kRowSimpleView, 0, 7101);
  EXPECT_EQ(Book().Find(7101)->simpleView, 0);
  EXPECT_EQ(FileText("savedata/OngoingSimpleViewList.lua"),
            "OngoingSimpleViewList = {}\r\n\r\nOngoingSimpleViewList = \r\n{\r\n\t7101,\r\n\t7102,\r\n}");
  window->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kRowSimpleView, 1, 7101);
  window->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kRowSimpleView, 1, 7102);
  EXPECT_EQ(FileText("savedata/OngoingSimpleViewList.lua"),
            "OngoingSimpleViewList = {}\r\n\r\nOngoingSimpleViewList = \r\n{\r\n}");
}
