/*
 * These tests pin down the text codec for item links, map links and message references, mostly by
 * exact strings. Item links are written from a record by EncodeItemLinkCode, wrapped in tags by
 * MakeItemLinkText and read back by DecodeItemLinkCode, with base-62 numbers underneath. The
 * fixtures supply what the codec looks up: item kinds for links, a message table for references,
 * and a window context whose inventory and chat serve the check for items not held. Malformed
 * input has fixed results too, so a change in leniency shows up as a failure. The last test feeds
 * random mixtures of tags and marks to the same functions.
 */
#include <gtest/gtest.h>

#include <random>

#include "TagFixtures.h"
#include "script/ItemInstance.h"
#include "state/ClientState.h"
#include "ui/text/TagMgr.h"
#include "fakes/script/ScriptHostFakes.h"

using namespace uitest;

namespace {

// The digits run 0-9, a-z, A-Z, so 'a' is 10, 'A' is 36 and 'Z' is 61. For example 1000 = 16 * 62
// + 8 gives "g8", and 916132831 is 62^5 - 1, the largest five-digit number.
TEST(Base62, WritesAtLeastTwoDigitsAndReadsOtherCharactersAsZero) {
  struct Case {
    int32_t value;
    const char* text;
  };
  for (const Case& c : {Case{0, "00"}, Case{5, "05"}, Case{61, "0Z"}, Case{62, "10"}, Case{1000, "g8"},
                        Case{3843, "ZZ"}, Case{3844, "100"}, Case{916132831, "ZZZZZ"}}) {
    EXPECT_EQ(CTagMgr::EncodeBase62(c.value), c.text) << c.value;
    EXPECT_EQ(CTagMgr::DecodeBase62(c.text), c.value) << c.text;
  }
  EXPECT_EQ(CTagMgr::DecodeBase62("!5"), 5);
  // The literal is split because a hex escape takes in every hex digit that follows; unsplit, the
  // "1" would become part of \xA1.
  EXPECT_EQ(CTagMgr::DecodeBase62("\xB0\xA1" "1"), 1);  // bytes of a Korean character count as zeros
  EXPECT_EQ(CTagMgr::DecodeBase62(""), 0);
  // A negative value (which writers must not pass) comes back through 32 bits.
  EXPECT_EQ(CTagMgr::DecodeBase62(CTagMgr::EncodeBase62(-7)), -7);
}

TEST(SplitAtCommas, KeepsInnerEmptyPiecesAndDropsAnEmptyLastOne) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitAtCommas(""), V{});
  EXPECT_EQ(SplitAtCommas("a"), V{"a"});
  // The extra parentheses keep the commas inside the braces from being taken as separators of
  // macro arguments.
  EXPECT_EQ(SplitAtCommas("a,,b,"), (V{"a", "", "b"}));
  // A lone comma separates two empty pieces; the last one is dropped, so one empty piece remains,
  // unlike the empty text, which gives none.
  EXPECT_EQ(SplitAtCommas(","), V{""});
  EXPECT_EQ(SplitAtCommas(",x"), (V{"", "x"}));
}

class ItemLinks : public ::testing::Test {
 protected:
  ItemLinks() {
    kinds.Add(501, "Red Potion", 0);
    kinds.Add(1201, "Knife", 2);
    kinds.Add(2301, "Cotton Shirt", 0);
  }
  static ITEM_INSTANCE Item(int32_t id, int32_t type) {
    ITEM_INSTANCE item;
    item.SetItemId(id);
    item.type = type;
    return item;
  }
  // The tables must be declared before the kinds: members are destroyed in reverse order, and the
  // destructor of ScopedItemKinds still erases its ids from the tables.
  ItemTables tables;
  ScopedItemKinds kinds{tables};
};

// A code starts with five digits of location, one gear flag and the item id, then marked fields
// follow. "00005085" is location 5, flag 0 and id "85" = 8 * 62 + 5 = 501; "jn" is 19 * 62 + 23 =
// 1201. The marks are '%' refine, '&' look, ''' grade, ')' card and '+' option.
TEST_F(ItemLinks, CodesAreWrittenFieldByField) {
  ITEM_INSTANCE potion = Item(501, 0);
  potion.location = 5;
  EXPECT_EQ(EncodeItemLinkCode(tables, potion), "00005085&00'00)00)00)00)00");

  ITEM_INSTANCE knife = Item(1201, 4);
  knife.refine = 7;
  EXPECT_EQ(EncodeItemLinkCode(tables, knife), "000001jn%07&00'00)00)00");  // two slots, no cards: two card fields
  knife.cards[2] = 4001;
  // The card in the third place needs the empty fields before it to keep its position. 4001 = 1 *
  // 3844 + 2 * 62 + 33, hence "12x".
  EXPECT_EQ(EncodeItemLinkCode(tables, knife), "000001jn%07&00'00)00)00)12x)00");  // any card: four fields
  knife.refine = 0;
  knife.cards[2] = 0;
  knife.optionCount = 1;
  knife.options[0] = {.index = 13, .value = 200, .parameter = 1};
  // An option is written as index, parameter, value: 13 is "0d", 1 is "01" and 200 = 3 * 62 + 14
  // is "3e". With refine back at 0 its field is left out altogether.
  EXPECT_EQ(EncodeItemLinkCode(tables, knife), "000001jn&00'00)00)00+0d,01-3e");
  EXPECT_EQ(MakeItemLinkText(tables, potion), "<ITEML>00005085&00'00)00)00)00)00</ITEML>");
}

TEST_F(ItemLinks, CodesRoundTrip) {
  std::vector<ITEM_INSTANCE> items;
  items.push_back(Item(501, 0));
  ITEM_INSTANCE full = Item(1201, 4);
  full.location = 2;
  full.refine = 10;
  full.lookId = 77;
  full.grade = 3;
  full.cards[0] = 4001;
  full.cards[3] = 4700;
  full.optionCount = 5;
  for (int i = 0; i < 5; ++i)
    full.options[i] = {static_cast<uint16_t>(i + 1), static_cast<uint16_t>(100 * i), static_cast<uint8_t>(i)};
  items.push_back(full);
  ITEM_INSTANCE negative = Item(2301, 5);
  negative.lookId = -2;  // negative fields are written in their unsigned form
  negative.grade = -1;
  negative.optionCount = 1;
  // The cast turns -20 into 65516, so the value that has to survive is an ordinary unsigned 16-bit
  // number.
  negative.options[0] = {.index = 7, .value = static_cast<uint16_t>(-20), .parameter = 255};
  items.push_back(negative);
  ITEM_INSTANCE wideHeader = Item(501, 0);
  wideHeader.location = 916132831;  // the largest header that fits five digits
  items.push_back(wideHeader);

  for (const ITEM_INSTANCE& original : items) {
    std::string code = EncodeItemLinkCode(tables, original);
    ITEM_INSTANCE decoded;
    ASSERT_TRUE(DecodeItemLinkCode(tables, code, decoded)) << code;
    EXPECT_EQ(decoded.GetItemId(), original.GetItemId()) << code;
    // The code carries a gear flag, not the type itself, so the shirt of type 5 comes back as type
    // 4.
    EXPECT_EQ(decoded.type, original.IsGearType() ? 4 : 0) << code;
    EXPECT_EQ(decoded.identified, 1);
    EXPECT_EQ(decoded.location, original.location) << code;
    EXPECT_EQ(decoded.refine, original.refine) << code;
    EXPECT_EQ(decoded.lookId, original.lookId) << code;
    EXPECT_EQ(decoded.grade, original.grade) << code;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(decoded.cards[i], original.cards[i]) << code;
    ASSERT_EQ(decoded.optionCount, original.optionCount) << code;
    for (int i = 0; i < original.optionCount; ++i) {
      EXPECT_EQ(decoded.options[i].index, original.options[i].index) << code;
      EXPECT_EQ(decoded.options[i].value, original.options[i].value) << code;
      EXPECT_EQ(decoded.options[i].parameter, original.options[i].parameter) << code;
    }
    // The name is not part of the code; it has to come from the item table by way of the decoded
    // id.
    EXPECT_EQ(decoded.name, tables.Desc(original.GetItemId()).identifiedName);
    EXPECT_EQ(CTagMgr::GetItemLinkId(code), original.GetItemId()) << code;
  }
  // A header beyond five digits keeps the layout: the rest still reads.
  ITEM_INSTANCE tooWide = Item(501, 0);
  // This is 62^5 + 9, which would need six digits. The location comes back as the remainder 9, and
  // the flag and id stay in their places.
  tooWide.location = 916132832 + 9;
  ITEM_INSTANCE decoded;
  ASSERT_TRUE(DecodeItemLinkCode(tables, EncodeItemLinkCode(tables, tooWide), decoded));
  EXPECT_EQ(decoded.location, 9);
  EXPECT_EQ(decoded.GetItemId(), 501);
}

TEST_F(ItemLinks, ReadersTakeMarksInAnyOrderAndIgnoreUnusedFields) {
  ITEM_INSTANCE item;
  // Value before parameter, a header again after '!', an unused mark, a card
  // list of five (the fifth dropped).
  ASSERT_TRUE(DecodeItemLinkCode(tables, "000031jn!zz&05+03-0a,02)01)02)03)04)05*9%04", item));
  // The header "00003" first gives 3, then "!zz" replaces it with 35 * 62 + 35 = 2205.
  EXPECT_EQ(item.location, 2205);
  EXPECT_EQ(item.type, 4);
  EXPECT_EQ(item.GetItemId(), 1201);
  EXPECT_EQ(item.lookId, 5);
  EXPECT_EQ(item.refine, 4);
  EXPECT_EQ(item.optionCount, 1);
  EXPECT_EQ(item.options[0].index, 3);
  // Position decides which number is which, not the separator: '-' comes first here, although the
  // writer puts ',' before the parameter.
  EXPECT_EQ(item.options[0].parameter, 10);  // the number after the first separator
  EXPECT_EQ(item.options[0].value, 2);
  EXPECT_EQ(item.cards[0], 1);
  EXPECT_EQ(item.cards[3], 4);
  // Without a refine field the level stays 0.
  ASSERT_TRUE(DecodeItemLinkCode(tables, "000001jn&00", item));
  // The same record held refine 4 after the first decode, so a decode must also clear fields that
  // its code does not mention.
  EXPECT_EQ(item.refine, 0);
}

// The marks that no code writes still say where the next number goes: '!' the
// header, '#' the gear flag, '$' the item id; '(', '*' and '/' would set the
// counts of the lists and are passed over.
TEST_F(ItemLinks, ReadersPutTheNumbersAfterTheUnwrittenMarksInTheirFields) {
  struct Case {
    const char* code;
    int32_t location;
    int32_t type;
    int32_t itemId;
  };
  const Case cases[] = {
      {"000010jn", 1, 0, 1201},
      {"000010jn!7", 7, 0, 1201},
      {"000010jn#1", 1, 4, 1201},
      {"000011jn#0", 1, 0, 1201},
      {"000010jn$85", 1, 0, 501},
      {"000010jn(5*3/2", 1, 0, 1201},
  };
  // The table shows a later mark overriding the fixed part: "#0" takes the gear flag away from
  // "000011jn", and "$85" turns item 1201 into 501.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ITEM_INSTANCE item;
    ASSERT_TRUE(DecodeItemLinkCode(tables, c.code, item));
    EXPECT_EQ(item.location, c.location);
    EXPECT_EQ(item.type, c.type);
    EXPECT_EQ(item.GetItemId(), c.itemId);
  }
  ITEM_INSTANCE plain;
  ASSERT_TRUE(DecodeItemLinkCode(tables, "000010jn)00)00", plain));
  ITEM_INSTANCE counted;
  ASSERT_TRUE(DecodeItemLinkCode(tables, "000010jn)00)00(5*3", counted));
  EXPECT_EQ(counted.optionCount, plain.optionCount);
  // Comparing with the same code without '(' and '*' proves that the numbers after them reach
  // neither the cards nor the option count.
  EXPECT_EQ(std::vector<int32_t>(counted.cards, counted.cards + 4), std::vector<int32_t>(plain.cards, plain.cards + 4));
}

TEST_F(ItemLinks, MalformedCodesAreRefusedOrReadWithoutOverrun) {
  struct Case {
    std::string code;
    bool accepted;
  };
  // In "0000508" the id is the single digit 8, which the fixture never adds to the tables. The
  // entry with the NUL passes its length of 13, since a plain C string would end at that byte, and
  // its literal is split so that \0 and "1" do not merge into one octal escape.
  const Case cases[] = {
      {"", false},
      {"00005", false},
      {"000050", false},                    // no item id
      {"0000508", false},                   // item kind 8 is unknown
      {"00005085", true},                   // nothing after the id
      {"00005085%", true},                  // a mark at the very end
      {"00005085,,--++))&&''%%", true},     // marks without numbers
      {"00005085+01+02+03+04+05+06+07", true},  // options beyond the fifth are dropped
      {std::string("00005085&\xB0\xA1\0" "1", 13), true},  // bytes of 0x80 and up and a NUL inside
      {"!!!!!!!!!!!!!!!!", false},
  };
  for (const Case& c : cases) {
    ITEM_INSTANCE item;
    // The id 42 marks the record beforehand, so a decoder that writes fields before it has
    // accepted the code is caught.
    item.SetItemId(42);
    EXPECT_EQ(DecodeItemLinkCode(tables, c.code, item), c.accepted) << c.code;
    if (c.accepted) {
      EXPECT_LE(item.optionCount, 5);
    } else {
      EXPECT_EQ(item.GetItemId(), 42) << "a refused code leaves the record";
    }
  }
}

// Positions one to six hold the location and gear flag, so the id starts at the seventh. Spaces
// are skipped rather than read as zeros as in DecodeBase62: " 8 5" gives 501, where zeros would
// give 30757. With no digit of an id the result is -1.
TEST(ItemLinkId, ReadsFromTheSeventhCharacterToTheFirstMark) {
  struct Case {
    const char* code;
    int32_t id;
  };
  for (const Case& c : {Case{"00005085&00", 501}, Case{"000050", -1}, Case{"00005", -1}, Case{"", -1},
                        Case{"000050&&85)0", 501},  // marks before the first digit are passed over
                        Case{"000050 8 5", 501}, Case{"000050%", -1}}) {
    EXPECT_EQ(CTagMgr::GetItemLinkId(c.code), c.id) << c.code;
  }
}

class UnheldLinks : public ItemLinks {
 protected:
  // Runs one check on an emptied chat and ties the result to its side effect: a refused text
  // prints exactly one line, an accepted one prints none. Because EXPECT does not stop the test,
  // the chat is tested for emptiness again before its first line is read.
  bool Check(const std::string& text) {
    host.chat.clear();
    bool unheld = tags.FindUnheldItemLink(text);
    EXPECT_EQ(host.chat.size(), unheld ? 1u : 0u) << text;
    if (unheld && !host.chat.empty()) {
      EXPECT_EQ(host.chat[0].colour, 0x0000FFu);
    }
    return unheld;
  }
  // The order of these members matters: the chat reference and the tag manager are both built from
  // the window, so it must exist first and be destroyed last.
  TestWindowContext window;
  RecordingChat& host = window.host;
  CTagMgr tags{window.context};
};

TEST_F(UnheldLinks, RefusesLinksToItemsThePlayerDoesNotHold) {
  ITEM_INSTANCE potion = Item(501, 0);
  potion.index = 3;
  potion.count = 1;
  ASSERT_TRUE(window.state.Items().inventory.Add(potion, false));
  std::string held = MakeItemLinkText(tables, potion);
  std::string unheld = MakeItemLinkText(tables, Item(1201, 4));

  EXPECT_FALSE(Check("no links"));
  EXPECT_FALSE(Check("look " + held + " here"));
  // The held link comes first, so this fails if the search stops at the first link it finds.
  EXPECT_TRUE(Check(held + " and " + unheld));
  EXPECT_TRUE(Check("</ITEML>x" + held));  // a closing tag first: an empty code, id -1
  EXPECT_FALSE(Check("<ITEML>00005085"));  // no complete link
}

TEST(TagMgrObject, IsValidOnceMade) {
  TestWindowContext window;
  CTagMgr tags(window.context);
  EXPECT_EQ(tags.valid, 1);
}

// One tag is enough, opening or closing, and case counts. RemoveNrTag takes out the first <NR> and
// leaves later ones in the text.
TEST(LinkTags, AreFoundAndRemoved) {
  EXPECT_TRUE(CTagMgr::HasLinkTag("x</ITEML>"));
  EXPECT_TRUE(CTagMgr::HasLinkTag("<NAVIL>"));
  EXPECT_FALSE(CTagMgr::HasLinkTag("<iteml>x</iteml><ITEM>"));
  auto [found, rest] = CTagMgr::RemoveNrTag("a<NR>b<NR>c");
  EXPECT_TRUE(found);
  EXPECT_EQ(rest, "ab<NR>c");
  EXPECT_EQ(CTagMgr::RemoveNrTag("plain"), std::make_pair(false, std::string("plain")));
}

TEST(MapLinks, AreWrittenReadAndShown) {
  // The two coordinates are the last four characters before the closing tag, two digits each: 150
  // = 2 * 62 + 26 is "2q" and 80 = 62 + 18 is "1i". A coordinate of -1 is written as 1000, "g8".
  EXPECT_EQ(MakeNaviLinkText("abc", 150, 80), "<NAVIL>abc2q1i</NAVIL>");
  EXPECT_EQ(MakeNaviLinkText("abc", -1, 80), "<NAVIL>abcg81i</NAVIL>");
  EXPECT_EQ(CTagMgr::FormatNaviLink(MakeNaviLinkText("abc", -1, -1), true), "<abc>");
  EXPECT_EQ(CTagMgr::FormatNaviLink(MakeNaviLinkText("abc", -1, -1), false), "abc");
  // The coordinates are hidden when both are 1000; with one of them given, both are shown, and the
  // 1000 appears as a number.
  EXPECT_EQ(CTagMgr::FormatNaviLink(MakeNaviLinkText("abc", -1, 7), false), "abc 1000,7");

  const std::string korean = "프론테라";  // CP949 bytes
  std::string name;
  int x = -5, y = -5;
  // 3843 is the largest value that fits the two digits of a coordinate. The words around the link
  // must not leak into the name.
  CTagMgr::DecodeNaviLink("go " + MakeNaviLinkText(korean, 3843, 0) + "!", &name, &x, &y);
  EXPECT_EQ(name, korean);
  EXPECT_EQ(x, 3843);
  EXPECT_EQ(y, 0);

  EXPECT_EQ(CTagMgr::ShowNaviLink("see " + MakeNaviLinkText("abc", 150, 80) + " now"), "see <abc 150,80> now");
  EXPECT_EQ(CTagMgr::ShowNaviLink("see <NAVIL>abc2q1i"), "");
  EXPECT_EQ(CTagMgr::ShowNaviLink("plain"), "plain");
  // The first complete link is returned. Without a closing tag the text from the opening tag
  // onwards comes back, and without any tag the whole text.
  EXPECT_EQ(CTagMgr::ExtractNaviLink("a<NAVIL>abc2q1i</NAVIL>b<NAVIL>x</NAVIL>"), "<NAVIL>abc2q1i</NAVIL>");
  EXPECT_EQ(CTagMgr::ExtractNaviLink("a<NAVIL>abc"), "<NAVIL>abc");
  EXPECT_EQ(CTagMgr::ExtractNaviLink("abc"), "abc");
}

TEST(MapLinks, MalformedLinksLeaveTheOutputs) {
  for (std::string text : {"", "</NAVIL>", "ab</NAVIL>", "abc", "<NAVIL>abc", "<NAVIL></NAVIL>"}) {
    std::string name = "keep";
    int x = -9, y = -9;
    CTagMgr::DecodeNaviLink(text, &name, &x, &y);
    EXPECT_EQ(name, "keep") << text;
    // The test for npos is needed because npos is the largest size_t and so is never below 4. In
    // "<NAVIL></NAVIL>" the closing tag stands at 7, so four characters do precede it and x is
    // left unchecked.
    if (text.find("</NAVIL>") == std::string::npos || text.find("</NAVIL>") < 4) {
      EXPECT_EQ(x, -9) << text;
    }
  }
  // The closing tag's four characters before it may overlap the opening tag.
  std::string name;
  int x = 0, y = 0;
  // The closing tag stands at 9, so the coordinates start at 5, inside the seven-character opening
  // tag, and nothing is left for a name.
  CTagMgr::DecodeNaviLink("<NAVIL>ab</NAVIL>", &name, &x, &y);
  EXPECT_EQ(name, "");
}

// The members build on each other in order: language services, table, then messages. In reverse,
// the messages empty the table while it still exists.
class MessageRefs : public ::testing::Test {
 protected:
  std::string Expand(std::string_view text) { return CTagMgr::ExpandMsgTags(text, &table); }
  script::FakeLanguageServices home;
  MsgStringTable table{home};
  ScopedMessages messages{table,
                          {{7, "%s has %d"},
                           {12, "twelve"},
                           {20, "Alice"},
                           {21, "%x"},
                           {22, "%5.1f|%-4d|"},
                           {23, "%*s%1$s%999999999d"},
                           {24, "<MSG>24</MSG>"},
                           {25, "50%"}}};
};

TEST_F(MessageRefs, ReferencesAreReplacedByTheirMessages) {
  struct Case {
    const char* text;
    const char* expanded;
  };
  // Arguments fill the specifiers one after another, each working on the result of the last. With
  // "100%" the text becomes "100% has %d"; the 5 then meets "% h", and that piece vanishes with
  // the "100" before it, leaving "as %d". The value 2.25 is an exact binary tie, which printf
  // rounds to the even digit, 2.2.
  const Case cases[] = {
      {"<MSG>12</MSG>", "twelve"},
      {"a <MSG>12</MSG> b <MSG>20</MSG>", "a twelve b Alice"},
      {"<MSG>7,Bob,3</MSG>", "Bob has 3"},
      {"<MSG>7,MsgStr(20),3</MSG>", "Alice has 3"},
      {"<MSG>7</MSG>", "%s has %d"},
      {"<MSG>21,1</MSG>", ""},
      {"<MSG>22,2.25,7</MSG>", "  2.2|7   |"},
      {"<MSG>7,100%,5</MSG>", "as %d"},  // an argument's '%' takes the next argument's place
      {"<MSG>12", "<MSG>12"},
      {"<MSG>12</MSG><MSG>20", "<MSG>12</MSG><MSG>20"},  // a later unclosed reference keeps the input
      {"</MSG><MSG>12", "</MSG><MSG>12"},
      {"<MSG>25,x</MSG>", "50%"},  // no conversion letter: left standing
      {"<MSG>abc</MSG>", "NO MSG"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
  EXPECT_EQ(CTagMgr::ExpandMsgTags("<MSG>12</MSG>", nullptr), "NO MSG") << "no table: an empty one's text";
}

TEST_F(MessageRefs, SpecifiersFromTextsAreNeverTrustedAsFormats) {
  // '*' and '$' are passed over and widths are capped: nothing reads a missing
  // argument and nothing grows without bound.
  std::string out = CTagMgr::ExpandMsgBody("23,a,b,c", 23, &table);
  // Passed on unchanged, the width in message 23 would ask for almost a billion characters.
  EXPECT_LT(out.size(), 600u);
  EXPECT_NE(out.find('a'), std::string::npos);
  // A message that refers to itself stops after a bounded number of rounds.
  std::string self = Expand("<MSG>24</MSG>");
  EXPECT_EQ(self, "<MSG>24</MSG>");
}

TEST_F(MessageRefs, LongArgumentsAreKeptWhole) {
  // Far longer than the working buffer of one formatted piece.
  const std::string name(1000, 'x');
  EXPECT_EQ(Expand("<MSG>7," + name + ",3</MSG>"), name + " has 3");
  EXPECT_EQ(Expand("a<MSG>7," + name), "a<MSG>7," + name);  // unclosed
}

TEST(Malformed, RandomTagSoupNeverBreaksTheCodec) {
  const char* pieces[] = {"<ITEML>", "</ITEML>", "<NAVIL>", "</NAVIL>", "<MSG>", "</MSG>", "<NR>", ",", "%",
                          "%s", "%d", "MsgStr(", ")", "&", "+", "-", "'", "a", "Z", "0", "\xB0", "\xA1", "\0"};
  // The fixed seed makes every run build the same texts. mt19937 yields the same sequence with
  // every standard library, and the plain remainder keeps that, which the standard distributions
  // do not promise.
  std::mt19937 random(1234);
  TestWindowContext window;
  CTagMgr tags(window.context);
  ItemTables tables;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      const char* piece = pieces[random() % std::size(pieces)];
      // The last piece is a single NUL, for which strlen gives 0, so its length is set to 1 to get
      // the byte into the text.
      text.append(piece, *piece ? std::strlen(piece) : 1);
    }
    CTagMgr::HasLinkTag(text);
    CTagMgr::ExpandMsgTags(text, &window.state.MsgStrings());
    CTagMgr::ShowNaviLink(text);
    CTagMgr::FormatNaviLink(text, true);
    CTagMgr::RemoveNrTag(text);
    CTagMgr::GetItemLinkId(text);
    tags.FindUnheldItemLink(text);
    ITEM_INSTANCE item;
    DecodeItemLinkCode(tables, text, item);
  }
  // The results above are ignored on purpose: the requirement is that each call returns, whatever
  // the text.
  SUCCEED();
}

}  // namespace
