// The quest book: kinds from icon names, condition texts, deadlines in local
// time, state changes of known quests only, the saved tracker list, and the
// quest-info scripts that complete a quest and define the recommended ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "StartupFixture.h"
#include "state/quests/QuestScripts.h"

using namespace statetest;

namespace {

// Feeds MakeConditionText its texts by message number. The element texts carry a %d that must not
// reach the result, the size and race texts carry none, and an unexpected number would show up as
// "?" in the compared text.
std::string Msg(int n) {
  switch (n) {
    case 2263: return "Water%d";
    case 2265: return "Fire%d";
    case 2275: return "Small";
    case 2284: return "Dragon";
    default: return "?";
  }
}

// Runs the body with the zone's local time.
class ZoneScope {
 public:
  // The old value is copied before setenv runs, because the pointer from getenv may not survive a
  // change of the environment. had_ tells an unset TZ from one set to an empty text, so that the
  // destructor can restore either.
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", zone, 1);
    // The C library is made to read TZ again here; setenv alone need not affect the next
    // conversion to local time.
    tzset();
  }
  // Puts the process-wide zone back, so that later cases and tests do not run in the zone of this
  // one.
  ~ZoneScope() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

}  // namespace

// A mark counts anywhere in the name, as "x_ico_lq" shows. With two marks, the place in the text
// does not decide: "ico_mq_ico_ep" has the main quest's mark first and still gives EPISODE QUEST.
// Without a known mark the kind is NORMAL QUEST.
TEST(QuestBook, KindsFollowTheFirstMarkOfTheIconName) {
  const struct {
    const char* icon;
    const char* kind;
  } cases[] = {{"ico_ep.bmp", "EPISODE QUEST"}, {"ico_dq.bmp", "DAILY QUEST"}, {"x_ico_lq", "LOCAL QUEST"},
               {"ico_jq", "JOB QUEST"},         {"ico_gq", "GUIDE QUEST"},    {"ico_ev", "EVENT QUEST"},
               {"ico_mq", "MAIN QUEST"},        {"ico_mq_ico_ep", "EPISODE QUEST"}, {"", "NORMAL QUEST"},
               {"ico_xx.bmp", "NORMAL QUEST"}};
  for (const auto& c : cases) EXPECT_EQ(state::QuestKindFromIconName(c.icon), c.kind) << c.icon;
}

// Each name is followed by a blank and the level text begins with one of its own, hence two blanks
// in "Small  Lv.5~Lv.20" and a trailing one in "Small ". A bound of zero or less counts as absent,
// and a single bound gets a suffix that tells a minimum from a maximum.
TEST(QuestBook, ConditionTextsListElementsThenSizesAndRacesThenLevels) {
  const struct {
    uint32_t bits;
    int minLevel, maxLevel;
    std::string text;
  } cases[] = {
      {0x10 | 0x20000, 10, 0, "Water Small  Lv.10\xA1\xE3"},
      {0x100000 | 0x10000, 0, 30, "Fire Dragon  Lv.30\xA1\xE5"},
      {0x10, 5, 20, "Small  Lv.5~Lv.20"},
      {0x10, 20, 20, "Small "},  // the lower bound not below the upper
      {0x10, -1, -1, "Small "},
      {0x1 | 0x8 | 0x8000000, 0, 0, ""},  // bits that name nothing
  };
  for (const auto& c : cases) EXPECT_EQ(state::MakeConditionText(c.bits, c.minLevel, c.maxLevel, Msg), c.text) << c.bits;
  // An element text shorter than its placeholder leaves nothing but the blank.
  EXPECT_EQ(state::MakeConditionText(0x20000, 0, 0, [](int) { return std::string("W"); }), " ");
}

// 1600000000 is 12:26:40 UTC, so Seoul, nine hours ahead, reads 21:26 on the same day. Zero and
// negative seconds both give the first day of 1970 at 00:00, so -5 does not slip back into 1969.
TEST(QuestBook, DeadlinesAreInLocalTimeAndZeroHasNoHour) {
  const struct {
    const char* zone;
    int64_t seconds;
    int year, month, day, hour, minute;
  } cases[] = {{"UTC", 1600000000, 2020, 9, 13, 12, 26},
               {"Asia/Seoul", 1600000000, 2020, 9, 13, 21, 26},
               {"UTC", 0, 1970, 1, 1, 0, 0},
               {"Asia/Seoul", 0, 1970, 1, 1, 0, 0},  // 09:00 local, but no deadline has no hour
               {"UTC", -5, 1970, 1, 1, 0, 0}};
  for (const auto& c : cases) {
    // The zone has to be in place before SetEnd, which does the conversion; the scope ends with
    // each pass of the loop.
    ZoneScope zone(c.zone);
    state::QuestInfo info;
    info.SetEnd(c.seconds);
    EXPECT_EQ((std::vector<int>{info.endYear, info.endMonth, info.endDay, info.endHour, info.endMinute}),
              (std::vector<int>{c.year, c.month, c.day, c.hour, c.minute}))
        << c.zone << " " << c.seconds;
    EXPECT_EQ(info.HasDeadline(), c.seconds > 0);
  }
}

TEST(QuestBook, OnlyKnownQuestsChangeAndTheHiddenOnesAreSaved) {
  state::QuestBook book;
  // Setting a value on an unknown id must fail without creating a record; the empty ongoing list
  // below confirms it.
  EXPECT_FALSE(book.SetActive(5, 0));
  EXPECT_FALSE(book.SetSimpleView(5, false));
  EXPECT_TRUE(book.ongoing().empty());
  // Info can be asked for an unknown id and answers with an empty record, whereas Find gives a
  // null pointer.
  EXPECT_EQ(book.Info(5).title, "");
  book.Store(9, {});
  book.Store(5, {});
  book.Store(7, {});
  EXPECT_TRUE(book.SetActive(5, 0x100));  // only the low byte is written
  EXPECT_EQ(book.Info(5).state, 0);
  EXPECT_TRUE(book.SetSimpleView(9, false));
  EXPECT_TRUE(book.SetSimpleView(5, false));
  // The ids come out ascending although 9 was stored and switched off before 5. Quest 7 is missing
  // because its simple view was never switched off.
  EXPECT_EQ(book.SimpleViewListText(),
            "OngoingSimpleViewList = {}\r\n\r\nOngoingSimpleViewList = \r\n{\r\n\t5,\r\n\t9,\r\n}");
}

namespace {

class QuestScripts : public FolderTest {};

// In this raw literal the doubled backslash reaches Lua unchanged, so the script passes a
// backslash and an n as two characters, and the loader has to turn them into a line break.
// InsertRecommededQuestInfo must keep this spelling, since the script calls the function by that
// name.
constexpr char kQuestInfo[] = R"(
Quests = { [1100] = { "Lost Ring", "ico_ep.bmp", "Find the ring", "4_F_MAID", "prontera", "1000", "500", 150, 180, 0 } }
function GetOngoingQuestInfoByID(id)
  local q = Quests[id]
  if q == nil then return false, "", "", "", "", "", "", "", 0, 0, 0 end
  return true, q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9], q[10]
end
function GetOngoingDescription(id)
  AddOngoingDescription(id, "first\\nline")
  AddOngoingDescription(id)            -- missing text: nothing
end
function GetOngoingRewardInfo(id)
  AddOngoingRewardInfo(id, 501, 3)
  AddOngoingRewardInfo(id, "x", 3)     -- not a number: nothing
end
function RecommendedQuestInfoLoad()
  InsertRecommededQuestInfo(7, "Visit", "ico_gq.bmp", "Go", "banner.bmp", "4_M_GUIDE", "prontera", 10.9, -2.5)
  AddRecommendedQuestInfo(7, 1, "line")
  AddRecommendedQuestInfo(7, 3, "no such list")
end
function RecommendedQuestActiveLoad() SetRecommendedQuestActive(7) SetRecommendedQuestActive(8) end
)";

}  // namespace

TEST_F(QuestScripts, TheScriptsCompleteAQuestAndDefineTheRecommendedOnes) {
  state::QuestBook& book = cs->Quests().book;
  script::CLuaBridge& bridge = Scripts();
  // Running the chunk only defines the table and the functions. The Add, Insert and Set functions
  // they use are looked up when called, so they need not be registered yet.
  ASSERT_TRUE(bridge.RunChunk(kQuestInfo, "quests", nullptr));
  // The loader's order: functions first, then the files, then the recommended steps.
  state::LoadQuestScripts(bridge, book);
  ASSERT_NE(book.FindRecommended(7), nullptr);
  const state::RecommendedQuest& visit = *book.FindRecommended(7);
  EXPECT_EQ(visit.kindText, "GUIDE QUEST");
  // Fractions are cut toward zero: 10.9 becomes 10 and -2.5 becomes -2, not -3.
  EXPECT_EQ(visit.naviX, 10);
  EXPECT_EQ(visit.naviY, -2);
  EXPECT_EQ(visit.state, 0);
  // The line added to list 3 is dropped without disturbing the one in list 1.
  EXPECT_EQ(visit.descriptionLines[1], (std::vector<std::string>{"line"}));
  // Activating a quest that was never inserted does not create it.
  EXPECT_EQ(book.FindRecommended(8), nullptr);

  // The packet brings the hunting targets and the script brings the texts; the stored record must
  // hold both.
  state::QuestInfo packet;
  packet.huntCount = 1;
  packet.targets[0].mobId = 1002;
  state::LoadOngoingQuest(&bridge, book, 1100, packet);
  const state::QuestInfo& ring = book.Info(1100);
  EXPECT_EQ(ring.title, "Lost Ring");
  EXPECT_EQ(ring.kindText, "EPISODE QUEST");
  EXPECT_EQ(ring.npcSpriteName, "4_F_MAID");
  EXPECT_EQ(ring.expRewardText, "1000");
  EXPECT_EQ(ring.naviY, 180);
  EXPECT_EQ(ring.simpleView, 1);
  EXPECT_EQ(ring.targets[0].mobId, 1002);
  // One line is left of two calls, since the call without a text adds nothing.
  EXPECT_EQ(ring.descriptionLines, (std::vector<std::string>{"first\nline"}));
  ASSERT_EQ(ring.rewards.size(), 1u);
  EXPECT_EQ(ring.rewards[0].itemId, 501);

  // Loaded again, the record is replaced whole (lines not doubled).
  state::LoadOngoingQuest(&bridge, book, 1100, packet);
  EXPECT_EQ(book.Info(1100).descriptionLines.size(), 1u);
  // A quest the scripts do not know keeps what the packet gave.
  state::LoadOngoingQuest(&bridge, book, 1200, packet);
  // The script returns false as its first value for 1200, so its empty texts and zeros are not a
  // quest description.
  EXPECT_EQ(book.Info(1200).title, "");
  EXPECT_EQ(book.Info(1200).targets[0].mobId, 1002);
  // Without scripts the record is stored as it came.
  state::LoadOngoingQuest(nullptr, book, 1300, packet);
  EXPECT_NE(book.Find(1300), nullptr);
}

// The broken list must neither keep the quest info from loading nor be reported more than once.
TEST_F(QuestScripts, TheDataFileListLoadsTheQuestInfoAndABrokenFileShowsOneBox) {
  WriteScript("Lua Files\\DataInfo\\QuestInfo_f", kQuestInfo);
  Write("System/OngoingQuestInfoList_Vykmor.lua", "this is not lua");
  cs->LoadLuaDataFiles();
  EXPECT_NE(cs->Quests().book.FindRecommended(7), nullptr);
  int boxes = 0;
  // Only boxes with the Lua parser's complaint about "this is not lua" are counted, so a box about
  // something else does not affect the result.
  for (const std::string& text : BoxTexts()) boxes += text.find("'=' expected") != std::string::npos;
  EXPECT_EQ(boxes, 1);
}
