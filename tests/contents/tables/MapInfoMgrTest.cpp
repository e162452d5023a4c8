// The map information: the script's row functions, the instance-name lookup,
// the default answers and the title card's texts and fade.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "contents/mapinfo/MapInfoMgr.h"
#include "platform/MessageBox.h"

namespace {

// The row answers, read back through a refusing "main" of a table that looks
// at its results.
std::string RunRows(script::ContentTableFile table, const std::string& calls) {
  platform::RecordingMessageBoxSink boxes;
  // The checks on main's results are switched on for this helper. The map table loads whatever
  // main returns, so without this line the refusing main would succeed and there would be no box
  // to read.
  table.checkResults = true;
  table.falsePrefix = "";
  const std::string script = "function main() local out = {} local function c(f, ...) local ok, t = f(...) "
                             "out[#out + 1] = t end " + calls + " return false, table.concat(out, '|') end";
  EXPECT_FALSE(script::LoadContentTableBytes(script, "rows", table));
  return boxes.Count() == 1 ? boxes.Boxes()[0].text : "no box";
}

TEST(MapInfoMgrTest, RowFunctionsCheckTheirArgumentsAndStoreOnlyTheirFields) {
  CMapInfoMgr m;
  // The entry is filled in advance so that the script row has something to replace. It may change
  // the name and the card flag, but the sign lines must survive.
  m.SetDisplayName("prontera.rsw", "Old name", false);
  m.SetSignName("prontera.rsw", "keep", "kept");
  // The flag has to be a real boolean, and the number 1 is refused. Text arguments are looser: the
  // numbers 12 and 34 are accepted and stored as "12" and "34".
  const std::string answers = RunRows(m.Table(), R"(
    c(AddMapDisplayName, 'prontera.rsw', 'Prontera', true)
    c(AddMapDisplayName, {}, 'x', true)
    c(AddMapDisplayName, 'x.rsw', {}, true)
    c(AddMapDisplayName, 'x.rsw', 'X', 1)
    c(AddMapSignName, 'geffen.rsw', 'City of', 'Geffen')
    c(AddMapSignName, 'geffen.rsw', 'a', {})
    c(AddMapBackgroundBmp, 'geffen.rsw', 'geffen_card')
    c(AddMapBackgroundBmp, 12, {})
    c(AddMapBackgroundBmp, 12, 34))");
  EXPECT_EQ(answers,
            "good|argument 1st is must string|argument 2nd is must string|argument 3th is must boolean|"
            "good|argument 3st is must string|good|argument 2st is must string|good");
  const MapInfoEntry* prontera = m.FindMapInfo("prontera.rsw");
  ASSERT_NE(prontera, nullptr);
  EXPECT_EQ(prontera->displayName, "Prontera");
  EXPECT_TRUE(prontera->showTitleCard);
  EXPECT_EQ(prontera->signLine2, "kept");
  EXPECT_EQ(m.FindMapInfo("x.rsw"), nullptr);  // refused rows store nothing
  const MapInfoEntry* geffen = m.FindMapInfo("geffen.rsw");
  ASSERT_NE(geffen, nullptr);
  // This entry was created by a sign row and then completed by a picture row. Fields that no row
  // has set keep their defaults, an empty name and no title card.
  EXPECT_EQ(geffen->displayName, "");
  EXPECT_FALSE(geffen->showTitleCard);
  EXPECT_EQ(geffen->picture, "geffen_card");
  ASSERT_NE(m.FindMapInfo("12"), nullptr);  // a number passes as its text
  EXPECT_EQ(m.FindMapInfo("12")->picture, "34");
}

TEST(MapInfoMgrTest, TheTableLoadsWhateverMainReturns) {
  const struct {
    const char* what;
    const char* script;
    bool loaded;
  } cases[] = {
      {"nothing returned", "function main() AddMapDisplayName('a.rsw', 'A', true) end", true},
      {"false and a text", "function main() AddMapDisplayName('a.rsw', 'A', true) return false, 'no' end", true},
      {"true and a text", "function main() AddMapDisplayName('a.rsw', 'A', true) return true, 'good' end", true},
      {"an error in main", "function main() AddMapDisplayName('a.rsw', 'A', true) error('broken') end", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::RecordingMessageBoxSink boxes;
    // A new manager for each script means that the row found below was stored by this very run,
    // including the one whose main fails afterwards.
    CMapInfoMgr m;
    EXPECT_EQ(script::LoadContentTableBytes(c.script, "mapinfo", m.Table()), c.loaded);
    EXPECT_EQ(boxes.Count(), c.loaded ? 0u : 1u);
    ASSERT_NE(m.FindMapInfo("a.rsw"), nullptr);
    EXPECT_EQ(m.FindMapInfo("a.rsw")->displayName, "A");
  }
}

TEST(MapInfoMgrTest, InstanceMapsAreFoundUnderTheirBaseName) {
  CMapInfoMgr m;
  m.SetDisplayName("1@tower.rsw", "Tower", true);
  m.SetDisplayName("ab@c.rsw", "Short", false);
  struct Case {
    const char* name;
    bool found;
  };
  for (const Case& c : {Case{"1@tower.rsw", true}, Case{"0011@tower.rsw", true}, Case{"9991@tower.rsw", true},
                        Case{"ab@c.rsw", true},  // '@' before position 4: unchanged
                        Case{"991@tower.rsw", false}, Case{"tower.rsw", false}, Case{"", false}, Case{"@", false},
                        Case{"xxx@", false}, Case{"1@TOWER.rsw", false}})
    EXPECT_EQ(m.FindMapInfo(c.name) != nullptr, c.found) << c.name;
  // The name queries find an instance under its base name too.
  m.SetSignName("1@tower.rsw", "", "The Tower");
  EXPECT_EQ(m.GetDisplayName("1@tower.rsw"), "Tower");
  EXPECT_EQ(m.GetDisplayName("0011@tower.rsw"), "Tower");
  EXPECT_EQ(m.GetSignTitle("0011@tower.rsw"), "The Tower");
}

TEST(MapInfoMgrTest, TitleCardTextsAndDefaults) {
  CMapInfoMgr m;
  // No default text has been set yet, so an unknown map gives an empty name. The same query
  // returns the default text further down.
  EXPECT_EQ(m.GetDisplayName("none.rsw"), "");  // the script never ran
  {
    // Without the file the table stays as it is, but the default text is set.
    platform::RecordingMessageBoxSink boxes;
    EXPECT_FALSE(m.LoadScriptTable(nullptr, "Unknown place"));
  }
  EXPECT_EQ(m.DefaultText(), "Unknown place");
  m.SetDisplayName("a.rsw", "A", true);
  m.SetDisplayName("b.rsw", "B", true);
  m.SetSignName("b.rsw", "upper", "Lower");
  m.SetBackgroundBmp("b.rsw", "b_card");
  m.SetDisplayName("c.rsw", "C", false);
  m.SetSignName("c.rsw", "", "C title");

  // An unknown map gets the default text in both queries. A known map without a sign line, such as
  // a.rsw, gives an empty title instead.
  EXPECT_EQ(m.GetDisplayName("none.rsw"), "Unknown place");
  EXPECT_EQ(m.GetSignTitle("none.rsw"), "Unknown place");
  EXPECT_EQ(m.GetSignTitle("a.rsw"), "");
  EXPECT_EQ(m.GetSignTitle("c.rsw"), "C title");

  // The card of a map without sign lines shows the default text as its second line, not the map's
  // display name "A". The picture falls back to "noname" in the same way.
  const std::optional<MapTitleCardText> a = m.TitleCardFor("a.rsw");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->line1, "");
  EXPECT_EQ(a->line2, "Unknown place");
  EXPECT_EQ(a->picture, "noname");
  const std::optional<MapTitleCardText> b = m.TitleCardFor("b.rsw");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->line1, "upper");
  EXPECT_EQ(b->line2, "Lower");
  EXPECT_EQ(b->picture, "b_card");
  // The flag alone decides whether there is a card: c.rsw has a sign line but its flag is off. An
  // unknown map has no card either, although its name queries give the default text.
  EXPECT_FALSE(m.TitleCardFor("c.rsw"));
  EXPECT_FALSE(m.TitleCardFor("none.rsw"));
}

TEST(MapInfoMgrTest, TheTitleCardStaysFiveSecondsThenFades) {
  struct Case {
    uint32_t elapsed;
    std::optional<uint8_t> alpha;
  };
  // The card is fully opaque up to and including 5000 ms, then loses one step of alpha per
  // millisecond: 5001 gives 254 and 5254 gives 1. At 5255 the alpha would be 0, and the answer
  // becomes empty instead. The largest 32-bit time must stay empty too, so the subtraction may not
  // wrap round to a visible value.
  for (const Case& c : {Case{0, 255}, Case{5000, 255}, Case{5001, 254}, Case{5254, 1}, Case{5255, std::nullopt},
                        Case{0xFFFFFFFFu, std::nullopt}})
    EXPECT_EQ(CMapInfoMgr::TitleCardAlpha(c.elapsed), c.alpha) << c.elapsed;
}

}  // namespace
