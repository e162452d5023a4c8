/*
 * Checks item records, the text tables that describe items, the dictionary of player names and the
 * formatter for texts from data files. The table tests write small files, call Load and read the
 * results back, or let an item build its display name from them. For forged and named items that
 * name also needs a maker, which the tables look up in the dictionary that game_ points to. The
 * dictionary in turn asks for unknown names through the sender, at most one request per Update,
 * with its timing driven by a fake clock.
 */
#include "ScriptTestSupport.h"
#include "platform/Clock.h"
#include "script/ItemInfoMgr.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "script/MsgStringTable.h"
#include "script/PlayerNameDictionary.h"
#include "script/SafeFormat.h"

namespace {

// --- Records and typed blocks ---------------------------------------------------

TEST(ItemInstanceTest, EmptyRecordKindTestsAndCopies) {
  ITEM_INSTANCE empty(0);
  EXPECT_EQ(empty.GetItemId(), 0);
  EXPECT_EQ(empty.identified, 0);
  EXPECT_TRUE(empty.name.empty());

  ITEM_INSTANCE item;
  item.type = 21;
  EXPECT_TRUE(item.IsGearType());
  item.type = 10;
  EXPECT_FALSE(item.IsGearType());
  // The pet ids form two separate ranges: 9499 is the last id of the first one, and 10000 lies in
  // a second one that has ended by 11000.
  for (auto [id, pet] : {std::pair{9499, true}, {9500, false}, {11000, false}, {10000, true}}) {
    item.SetItemId(id);
    EXPECT_EQ(item.IsPetItem(), pet) << id;
  }
  item.SetCard(5, 4);
  item.SetOption(0x00030002, 9, 5);
  item.SetOption(0x00070001, 9, 4);
  // The first argument packs two 16-bit halves: 0x00070001 splits into the index 1 (low) and the
  // value 7 (high). The last argument, 4, picks the slot.
  EXPECT_EQ(item.options[4].index, 1);
  EXPECT_EQ(item.options[4].value, 7);
  EXPECT_TRUE(item.SetName(""));
  // False does not mean the text was refused: "x" is stored all the same and reaches the other
  // record through Assign below.
  EXPECT_FALSE(item.SetName("x"));

  item.tail.a = 1;
  ITEM_INSTANCE other;
  other.tail.a = 2;
  other.Assign(item);
  EXPECT_EQ(other.tail.a, 2) << "Assign keeps the tail";
  EXPECT_EQ(other.name, "x");
  ITEM_INSTANCE copy(item);
  // Unlike Assign, the copy constructor takes the tail along, so the two are not interchangeable.
  EXPECT_EQ(copy.tail.a, 1);

  SHOP_ITEM_ENTRY shop;
  shop.optionCount = 6;
  shop.options[0].index = 4;
  other.AssignFromShopItem(shop);
  // A count of 6 is more than the record takes, so no option is copied and the count becomes 0,
  // instead of being cut to the limit.
  EXPECT_EQ(other.optionCount, 0);
  EXPECT_EQ(other.options[0].index, 0);
  shop.optionCount = 3;
  shop.options[3].index = 8;
  other.AssignFromShopItem(shop);
  EXPECT_EQ(other.optionCount, 3);
  EXPECT_EQ(other.options[0].index, 4);
  // Only the first three entries count with optionCount 3; the 8 left in entry 3 of the shop
  // record must not come across.
  EXPECT_EQ(other.options[3].index, 0);
}

TEST(ItemInstanceTest, TypedBlocksRoundTrip) {
  ITEM_INSTANCE item;
  item.type = 5;
  item.index = 12;
  item.location = 2;
  item.wearState = 34;
  item.count = 3;
  // The negative price and the negative card below make sure that signs survive the way through
  // the bytes.
  item.price = -1;
  item.secondPrice = 7;
  item.cards[0] = 4001;
  item.cards[3] = -5;
  item.SetItemId(1201);
  item.name = "Knife";
  item.identified = 1;
  item.damaged = 1;
  item.refine = 9;
  item.equipAttr = 0xBEEF;
  item.expireTime = 123456;
  item.lookId = 77;
  // A block is a 16-bit tag, a 32-bit length and the data, low byte first: 25, 1 is 1 * 256 + 25 =
  // 281, the begin tag, with length 0. The header is thus 6 bytes, and the type block that follows
  // takes 6 + 4 = 10.
  std::vector<uint8_t> blocks = item.WriteBlocks();
  // Begin block, then type: tag 283, length 4.
  EXPECT_EQ(std::vector<uint8_t>(blocks.begin(), blocks.begin() + 16),
            std::vector<uint8_t>({25, 1, 0, 0, 0, 0, 27, 1, 4, 0, 0, 0, 5, 0, 0, 0}));
  ITEM_INSTANCE back;
  // ReadBlocks answers the number of bytes it used, so a full read returns the whole size.
  ASSERT_EQ(back.ReadBlocks(blocks.data(), blocks.size()), static_cast<int32_t>(blocks.size()));
  EXPECT_EQ(back.index, 12);
  EXPECT_EQ(back.location, 2);
  EXPECT_EQ(back.cards[3], -5);
  EXPECT_EQ(back.GetItemId(), 1201);
  EXPECT_EQ(back.name, "Knife");
  EXPECT_EQ(back.equipAttr, 0xBEEF);
  EXPECT_EQ(back.lookId, 77);
  // Writing the read record again also covers the fields that are not compared one by one above,
  // such as price and expireTime.
  EXPECT_EQ(back.WriteBlocks(), blocks);

  ITEM_INSTANCE unnamed;
  auto empty = unnamed.WriteBlocks();
  ITEM_INSTANCE readBack;
  // The old name is set on purpose: reading the blocks of an unnamed item must clear it, or a
  // reused record would keep the name of its former item.
  readBack.name = "old";
  readBack.ReadBlocks(empty.data(), empty.size());
  EXPECT_EQ(readBack.name, "");

  std::vector<uint8_t> bytes;
  MakeTypedBlock(bytes, 0x1234, "abc", 3);
  EXPECT_EQ(bytes, std::vector<uint8_t>({0x34, 0x12, 3, 0, 0, 0, 'a', 'b', 'c'}));
}

TEST(ItemInstanceTest, MalformedBlocksAreRefusedOrSkipped) {
  ITEM_INSTANCE item;
  item.refine = 3;
  // Without a begin block at the front the answer is -1 and the record is left alone, as the
  // refine of 3 shows. The bytes 27, 1 in wrongStart are tag 283, a valid tag in the wrong place.
  EXPECT_EQ(item.ReadBlocks(nullptr, 0), -1);
  uint8_t wrongStart[6] = {27, 1, 0, 0, 0, 0};
  EXPECT_EQ(item.ReadBlocks(wrongStart, 6), -1);
  EXPECT_EQ(item.refine, 3);
  uint8_t onlyBegin[6] = {25, 1, 0, 0, 0, 0};
  // A missing end block is no error; the answer is just the 6 bytes of the begin block.
  EXPECT_EQ(item.ReadBlocks(onlyBegin, 6), 6);

  std::vector<uint8_t> blocks, block;
  // MakeTypedBlock starts its vector anew on each call. If it appended, every add would put the
  // earlier blocks into the sequence again.
  auto add = [&](uint16_t tag, const std::vector<uint8_t>& data) {
    MakeTypedBlock(block, tag, data.data(), static_cast<uint32_t>(data.size()));
    blocks.insert(blocks.end(), block.begin(), block.end());
  };
  add(281, {});
  add(500, {1, 2, 3});            // unknown tag: skipped
  add(295, {8, 0, 0, 0});          // refine 8
  add(287, {1, 2});               // wrong width: ignored
  add(292, std::vector<uint8_t>(400, 'n'));  // long name: cut
  add(282, {});
  add(283, {1, 0, 0, 0});          // after the end: not read
  // The type block after the end block is 6 + 4 = 10 bytes long and is not counted, so a caller
  // can find what follows the record.
  EXPECT_EQ(item.ReadBlocks(blocks.data(), blocks.size()), static_cast<int32_t>(blocks.size() - 10));
  EXPECT_EQ(item.refine, 8);
  EXPECT_EQ(item.count, 0);
  // Of the 400 characters 259 are kept; an overlong name is shortened, while a number of the wrong
  // width is ignored.
  EXPECT_EQ(item.name.size(), 259u);
  EXPECT_EQ(item.type, 0);

  // Lengths that run past the range and headers cut by the end never read outside it.
  for (size_t cut = 7; cut < blocks.size(); ++cut) {
    // Each prefix gets a vector of its own, so reading past the cut would leave its memory instead
    // of quietly landing in the rest of blocks.
    std::vector<uint8_t> part(blocks.begin(), blocks.begin() + cut);
    ITEM_INSTANCE partial;
    int32_t end = partial.ReadBlocks(part.data(), part.size());
    EXPECT_LE(end, static_cast<int32_t>(cut));
  }
  // The length 0xFFFFFFFF would wrap to a small number if the header size were added in 32 bits,
  // so it has to be compared with the bytes that remain. Only the begin block counts, hence 6.
  std::vector<uint8_t> huge = {25, 1, 0, 0, 0, 0, 39, 1, 0xFF, 0xFF, 0xFF, 0xFF, 1};
  EXPECT_EQ(item.ReadBlocks(huge.data(), huge.size()), 6);
}

// --- Item tables and display names ------------------------------------------------

class ItemTableTest : public ScriptTest {
 protected:
  ItemTableTest() {
    texts_.Load(nullptr);
    tables_.SetMessageTable(&texts_);
  }
  // The tests point game_.dictionary at a local object that is gone before the fixture is, so the
  // pointer is cleared here.
  ~ItemTableTest() override { game_.dictionary = nullptr; }
  std::string Name(const ITEM_INSTANCE& item) {
    std::string out;
    return item.GetDisplayName(tables_, out);
  }
  // The tables keep the addresses of these two services: a later change of language_.serviceType
  // or game_.dictionary shows at once, without another Load.
  ItemTables tables_{&language_, &game_};
};

TEST_F(ItemTableTest, ItemFileRecordsBothFilesAndFallbacks) {
  // A record is the id, the identified name, its lines up to a lone #, and then the same for the
  // unidentified item or the "equal" line. The odd spelling in that line is part of the format and
  // must stay as it is.
  Write("data/item.txt",
        "501#\r\nRed_Potion#\r\nHeals a bit.\r\nSecond line.\r\n#\r\nidenitfied equal unidentified#\r\n"
        "1201#\r\nKnife#\r\nA knife.\r\n#\r\nDagger_?#\r\nSomething sharp.\r\n#\r\n");
  // The form of the line with "more" at its end lets this file extend a record: the name is
  // replaced, the lines are added.
  Write("data/eventItem.txt", "501#\r\nNew_Potion#\r\nEvent line.\r\n#\r\nidenitfied equal unidentified more#\r\n");
  tables_.Load(nullptr);
  const ITEM_DESC& potion = tables_.Desc(501);
  EXPECT_STREQ(potion.identifiedName, "New Potion");
  // The description from each file ends with an empty line: two lines and one empty from item.txt,
  // then one line and one empty from eventItem.txt, makes 5.
  ASSERT_EQ(potion.identifiedLines.size(), 5u);
  EXPECT_STREQ(potion.identifiedLines[0], "Heals a bit.");
  EXPECT_STREQ(potion.identifiedLines[2], "");
  EXPECT_STREQ(potion.identifiedLines[3], "Event line.");
  EXPECT_STREQ(potion.unidentifiedName, potion.identifiedName);
  EXPECT_EQ(potion.unidentifiedLines, potion.identifiedLines);
  const ITEM_DESC& knife = tables_.Desc(1201);
  EXPECT_STREQ(knife.unidentifiedName, "Dagger ?");
  EXPECT_STREQ(knife.unidentifiedLines[0], "Something sharp.");

  const ITEM_DESC& unknown = tables_.Desc(999999);
  EXPECT_STREQ(unknown.identifiedName, "Unknown Item");
  EXPECT_STREQ(unknown.identifiedResource, "사과");
  EXPECT_STREQ(tables_.Card(4001).illustrationName, "sorry");
  EXPECT_EQ(boxes_.Boxes().back().text, "Can't open file");

  // Record 2 ends after its name, before any description.
  Write("data/item.txt", "1#\r\nA#\r\nline\r\n#\r\nidenitfied equal unidentified#\r\n2#\r\nB#\r\n");
  std::remove((dir_.Path() + "/data/eventItem.txt").c_str());
  tables_.Load(nullptr);
  EXPECT_STREQ(tables_.Desc(1).identifiedName, "A");
  EXPECT_STREQ(tables_.Desc(2).identifiedName, "Unknown Item") << "the broken record is dropped";
  bool reported = false;
  // All boxes are searched, because the other files that do not exist here raise boxes of their
  // own.
  for (auto& box : boxes_.Boxes()) reported |= box.text == "item.txt 스크립트를 확인해주세요.";
  EXPECT_TRUE(reported);
}

TEST_F(ItemTableTest, SeparateTablesCardsAndMoveRestrictions) {
  Write("data/EventIdNum2ItemDisplayNameTable.txt", "1201#Knife_Plus#\r\n");
  Write("data/EventIdNum2itemDescTable.txt", "1201#\r\nFirst.\r\n#\r\n");
  Write("data/EventNum2ItemDisplayNameTable.txt", "1201#Dagger#\r\n");
  Write("data/itemSlotTable.txt", "1201#6#\r\n");
  // An id may come more than once; its values are appended, so 3, 4 and then 5, 6 give four
  // params.
  Write("data/itemParamTable.txt", "1201#3#4#\r\n1201#5#6#\r\n");
  Write("data/CardItemNameTable.txt", "4001#\r\n4002#\r\n4003#\r\n");
  Write("data/CardPrefixNameTable.txt", "4001#Lucky#\r\n4002#Sharp#\r\n");
  Write("data/CardPostfixNameTable.txt", "4002#\r\n4003#\r\n");
  Write("data/Num2CardIllustNameTable.txt", "4001#poring#\r\n");
  Write("data/BookItemNameTable.txt", "7000#\r\n");
  Write("data/MetalProcessItemList.txt", "984\r\nfirst step\r\nsecond step\r\n");
  // Each row is an id and eight flags, and a flag is taken only with the TAB behind it. Rows 501
  // and 503 have that last TAB, row 502 does not.
  Write("data/ItemMoveInfoV5.txt",
        "// id drop trade storage cart npc mail seventh guild\r\n"
        "501\t0\t0\t0\t0\t0\t0\t0\t1\t// only guild storage\r\n"
        "502\t1\t1\t1\t1\t1\t1\t1\t1\r\n"
        "503\t1\t0\t0\t0\t0\t0\t0\t0\t\r\n");
  tables_.Load(nullptr);
  const ITEM_DESC& knife = tables_.Desc(1201);
  EXPECT_STREQ(knife.identifiedName, "Knife Plus");
  EXPECT_STREQ(knife.unidentifiedName, "Dagger");
  // Unlike a description from item.txt, one from this table gets no empty line at its end.
  ASSERT_EQ(knife.identifiedLines.size(), 1u);
  EXPECT_STREQ(knife.identifiedLines[0], "First.");
  EXPECT_EQ(knife.slotMask, 6u);
  EXPECT_EQ(knife.params, std::vector<int32_t>({3, 4, 5, 6}));
  EXPECT_STREQ(tables_.Card(4001).prefixName, "Lucky");
  EXPECT_STREQ(tables_.Card(4001).illustrationName, "poring");
  // Being listed in CardPostfixNameTable moves the card's text behind the item name and leaves the
  // prefix empty.
  EXPECT_STREQ(tables_.Card(4002).postfixName, "Sharp");
  EXPECT_STREQ(tables_.Card(4002).prefixName, "");
  EXPECT_STREQ(tables_.Card(4003).prefixName, "");
  // Card 4003 is listed as a postfix card but has no text, so the pointer is null and not an empty
  // string; code that prints it must test for that.
  EXPECT_EQ(tables_.Card(4003).postfixName, nullptr);
  EXPECT_TRUE(tables_.IsBook(7000));
  ASSERT_EQ(tables_.MetalLines(984).size(), 2u);
  EXPECT_TRUE(tables_.MetalLines(1).empty());
  // The TAB-less last flag of 502 is not taken, so its record swallows 503's id.
  EXPECT_TRUE(tables_.MoveInfo(501).noGuildStorage);
  EXPECT_FALSE(tables_.MoveInfo(501).noDrop);
  EXPECT_EQ(tables_.MoveInfo(502).itemId, 502);
  EXPECT_TRUE(tables_.MoveInfo(502).noGuildStorage) << "503 was read as 502's eighth flag";
  // An id without a record answers one with itemId 0, which is how a caller can tell it from a row
  // with no flags set.
  EXPECT_EQ(tables_.MoveInfo(503).itemId, 0);

  std::vector<int32_t> ids;
  tables_.FindIdsByName(ids, "", false, 1);
  EXPECT_EQ(ids, std::vector<int32_t>({1201}));
  ids.clear();
  tables_.FindIdsByName(ids, "Knife Plus", false, 0);
  EXPECT_EQ(ids.size(), 1u);
  ids.clear();
  // "Knife" does not find "Knife Plus": the whole name has to match, with underscores already
  // turned into spaces.
  tables_.FindIdsByName(ids, "Knife", false, 0);
  EXPECT_TRUE(ids.empty());
}

TEST_F(ItemTableTest, DisplayNamesAndColours) {
  Write("data/item.txt",
        "1201#\r\nKnife#\r\n#\r\nUnknown_Dagger#\r\n#\r\n"
        "501#\r\nPotion#\r\n#\r\nidenitfied equal unidentified#\r\n"
        "9001#\r\nEgg#\r\n#\r\nidenitfied equal unidentified#\r\n"
        "2634#\r\nRing#\r\n#\r\nidenitfied equal unidentified#\r\n");
  Write("data/CardItemNameTable.txt", "4001#\r\n4002#\r\n");
  Write("data/CardPrefixNameTable.txt", "4001#Lucky#\r\n4002#Sharp#\r\n");
  Write("data/CardPostfixNameTable.txt", "4002#\r\n");
  tables_.Load(nullptr);
  ItemTable& table = tables_.Items();
  // None of the files written here gives a slot count, so it is set in the table directly; the
  // "[2]" and the colours below depend on it.
  table[1201].cardSlots = 2;

  ITEM_INSTANCE knife;
  knife.SetItemId(1201);
  knife.type = 5;
  knife.refine = 7;
  EXPECT_EQ(Name(knife), "Unknown Dagger") << "unidentified: no refine, no cards";
  knife.identified = 1;
  EXPECT_EQ(Name(knife), "+7 Knife [2]");
  knife.cards[0] = 4001;
  knife.cards[1] = 4001;
  knife.cards[2] = 4002;
  // The two equal cards merge into one prefix with a word for "double". Card 4002 is a postfix
  // card, so its text follows the name, even though it sits beyond the two slots.
  EXPECT_EQ(Name(knife), "+7 더블 Lucky Knife Sharp [2]");
  EXPECT_EQ(knife.GetNameColor(tables_), 0xADFF2Fu) << "one card beyond the two slots";
  knife.cards[3] = 4002;
  // The colour depends on the cards beyond the item's slots: with 2 slots, cards[2] alone gives
  // the first colour, and cards[2] and cards[3] together give this one.
  EXPECT_EQ(knife.GetNameColor(tables_), 0x00BFFFu);
  std::fill(std::begin(knife.cards), std::end(knife.cards), 4001);
  std::string prefixes;
  knife.FormatCardPrefixes(tables_, prefixes);
  // The text ends with a space of its own, so the item name can be put straight behind it.
  EXPECT_EQ(prefixes, "쿼드로플 Lucky ");
  knife.cards[0] = 4001;
  knife.cards[1] = 4001;
  knife.cards[2] = knife.cards[3] = 0;
  EXPECT_EQ(knife.GetNameColor(tables_), 0u);
  knife.cards[2] = 5555;  // no card-table entry
  // A card id without a card entry does not count, so the colour stays 0 although the third place
  // is filled.
  EXPECT_EQ(knife.GetNameColor(tables_), 0u);

  // Forged: strength 10, element 1, maker 0x10002 (not yet known).
  CPlayerNameDictionary dictionary{nullptr, &texts_};
  game_.dictionary = &dictionary;
  ITEM_INSTANCE forged = knife;
  forged.refine = 0;
  // 255 in the first card marks a forged item, and the other three then hold no cards. cards[1]
  // has the strength in its high byte and the element in its low one; the maker is cards[3] *
  // 65536 + cards[2], here 65536 + 2 = 0x10002.
  forged.cards[0] = 255;
  forged.cards[1] = (10 << 8) | 1;
  forged.cards[2] = 2;
  forged.cards[3] = 1;
  // The maker is not known yet, so the placeholder name stands in until SetName supplies one.
  EXPECT_EQ(Name(forged), "무지무지쎈 무명의 아이스 Knife");
  dictionary.SetName(0x10002, "Smith");
  EXPECT_EQ(Name(forged), "무지무지쎈 Smith의 아이스 Knife");
  language_.serviceType = 14;
  // With service type 14 the maker and the item name change places. The type is set back
  // afterwards because the named item below expects the usual order.
  EXPECT_EQ(Name(forged), "무지무지쎈 Knife의 아이스 Smith");
  language_.serviceType = 0;

  ITEM_INSTANCE named;  // named item of a non-gear type
  named.SetItemId(501);
  named.identified = 1;
  named.type = 3;
  named.refine = 2;
  // 254 marks a named item: the maker is read from cards[2] and cards[3] as before, but no
  // strength or element is shown. The refine appears although type 3 is not gear.
  named.cards[0] = 254;
  named.cards[2] = 2;
  named.cards[3] = 1;
  EXPECT_EQ(Name(named), "+2 Smith의 Potion");

  ITEM_INSTANCE egg;
  egg.SetItemId(9001);
  egg.identified = 1;
  // For a pet egg cards[3] is no card either; a 1 there puts the extra word before the name.
  egg.cards[3] = 1;
  EXPECT_EQ(Name(egg), "사랑받고있는 Egg");
  egg.identified = 2;
  EXPECT_EQ(Name(egg), "Egg") << "only 1 counts as identified";

  ITEM_INSTANCE ring;
  ring.SetItemId(2634);
  ring.cards[1] = 0;
  std::string element;
  ring.FormatForgeElement(tables_, element);
  EXPECT_EQ(element, "씨와의 ");
}

// Each client's tables read with the language they were handed, and loading one
// leaves another alone.
// A reload (the language changed) keeps the move restrictions read first and
// adds the ids it did not know; a reload whose file cannot be opened leaves
// the table as it was.
TEST_F(ItemTableTest, AReloadKeepsTheFirstMoveRestrictions) {
  Write("data/ItemMoveInfoV5.txt", "501\t1\t0\t0\t0\t0\t0\t0\t0\t\r\n");
  tables_.Load(nullptr);
  ASSERT_TRUE(tables_.MoveInfo(501).noDrop);
  // Row 501 swaps its drop flag for a trade flag. Had the second load replaced the record, both
  // checks on 501 below would turn around.
  Write("data/ItemMoveInfoV5.txt", "501\t0\t1\t0\t0\t0\t0\t0\t0\t\r\n502\t0\t0\t1\t0\t0\t0\t0\t0\t\r\n");
  tables_.Load(nullptr);
  EXPECT_TRUE(tables_.MoveInfo(501).noDrop);
  EXPECT_FALSE(tables_.MoveInfo(501).noTrade);
  EXPECT_TRUE(tables_.MoveInfo(502).noStorage);
  std::remove((dir_.Path() + "/data/ItemMoveInfoV5.txt").c_str());
  tables_.Load(nullptr);
  ASSERT_FALSE(boxes_.Boxes().empty());
  EXPECT_EQ(boxes_.Boxes().back().text, "Can't open file");
  EXPECT_TRUE(tables_.MoveInfo(501).noDrop);
  EXPECT_TRUE(tables_.MoveInfo(502).noStorage);
}

TEST_F(ItemTableTest, TablesAreSeparateAndReadWithTheirOwnLanguage) {
  Write("data/item.txt", "501#\r\nPotion#\r\n#\r\nidenitfied equal unidentified#\r\n");
  Write("data/ItemMoveInfoV5.txt", "501\t1\t0\t0\t0\t0\t0\t0\t0\t\r\n");
  Write("data/local/ItemMoveInfoV5.txt", "501\t0\t1\t0\t0\t0\t0\t0\t0\t\r\n");
  language_.hasLanguage = true;
  // The replacement path is relative to data/, like the name it stands for. The two files forbid
  // different things, so the flags show which one was read.
  language_.localized["ItemMoveInfoV5.txt"] = "local/ItemMoveInfoV5.txt";
  tables_.Load(nullptr);
  EXPECT_TRUE(tables_.MoveInfo(501).noTrade);
  EXPECT_FALSE(tables_.MoveInfo(501).noDrop);

  ItemTables plain;  // no services: the file as named, no maker names
  plain.SetMessageTable(&texts_);
  // Desc can be asked before any Load and answers the same fallback as for an unknown id.
  EXPECT_STREQ(plain.Desc(501).identifiedName, "Unknown Item") << "nothing loaded yet";
  Write("data/item.txt", "501#\r\nElixir#\r\n#\r\nidenitfied equal unidentified#\r\n");
  plain.Load(nullptr);
  EXPECT_TRUE(plain.MoveInfo(501).noDrop);
  EXPECT_STREQ(plain.Desc(501).identifiedName, "Elixir");
  // The names are plain character pointers, so each table has to keep its own text: loading
  // "Elixir" into plain must not touch "Potion" here.
  EXPECT_STREQ(tables_.Desc(501).identifiedName, "Potion");

  CPlayerNameDictionary dictionary;
  dictionary.SetName(0x10002, "Smith");
  game_.dictionary = &dictionary;
  EXPECT_EQ(tables_.MakerName(0x10002), "Smith");
  // plain was built without services, so it cannot reach the dictionary and falls back to the
  // placeholder, just as its service type stays 0 below.
  EXPECT_EQ(plain.MakerName(0x10002), "무명");
  language_.serviceType = 12;
  EXPECT_EQ(tables_.ServiceType(), 12);
  EXPECT_EQ(plain.ServiceType(), 0);
}

TEST_F(ItemTableTest, DescriptionLinesAreRestoredThroughTheMessageTable) {
  Write("data/EventIdNum2itemDescTable.txt", "1201#\r\nFirst.\r\n#\r\n");
  unsigned char substitution[256];
  // The table maps every byte to itself except F, which becomes G. The file's "First." therefore
  // turns into "Girst.", and nothing else in the line changes.
  for (int i = 0; i < 256; ++i) substitution[i] = static_cast<unsigned char>(i == 'F' ? 'G' : i);
  texts_.SetTableTextSubstitution(&substitution);
  tables_.Load(nullptr);
  ASSERT_EQ(tables_.Desc(1201).identifiedLines.size(), 1u);
  EXPECT_STREQ(tables_.Desc(1201).identifiedLines[0], "Girst.");
  ItemTables plain;  // without a message table the lines stay as read
  plain.Load(nullptr);
  EXPECT_STREQ(plain.Desc(1201).identifiedLines[0], "First.");
}

// --- Player names -------------------------------------------------------------------

class PlayerNameTest : public ScriptTest {
 protected:
  // clock_ must be declared before scoped_, which takes its address; members are built in the
  // order of their declaration, not of this list.
  PlayerNameTest() : scoped_(&clock_) { texts_.Load(nullptr); }
  std::vector<uint8_t> Request(uint32_t id) {
    // The id follows the two header bytes low byte first, so 0x01020304 is expected as 04 03 02
    // 01.
    return {0x69, 0x03, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
  }
  platform::FakeClock clock_;
  platform::ScopedClock scoped_;
  CPlayerNameDictionary names{&sender_, &texts_};
};

TEST_F(PlayerNameTest, OneRequestPerFrameDedupedAndExpired) {
  // Both calls answer the placeholder at once and queue the id a single time. Nothing is sent
  // before Update, and each Update sends one request, in the order of asking.
  EXPECT_EQ(names.GetName(0x01020304), "무명");
  EXPECT_EQ(names.GetName(0x01020304), "무명");
  EXPECT_FALSE(names.HasName(0x01020304));
  names.GetName(77);
  names.Update();
  ASSERT_EQ(sender_.packets.size(), 1u);
  EXPECT_EQ(sender_.packets[0], Request(0x01020304));
  names.Update();
  ASSERT_EQ(sender_.packets.size(), 2u);
  EXPECT_EQ(sender_.packets[1], Request(77));
  names.Update();
  EXPECT_EQ(sender_.packets.size(), 2u);

  clock_.Advance(5000);
  names.GetName(77);
  names.Update();
  EXPECT_EQ(sender_.packets.size(), 2u) << "still in flight";
  // 5000 + 6000 = 11000 ms have passed since the request for 77, more than the 10 s it may stay
  // open, so asking again leads to a new packet.
  clock_.Advance(6000);
  names.GetName(77);
  names.Update();
  ASSERT_EQ(sender_.packets.size(), 3u) << "expired after 10 s";

  // The request for 0x01020304 has run out as well, but nobody asked for that name again, so only
  // the new one for 77 is open.
  EXPECT_EQ(names.InFlightCount(), 1u) << "the first requests expired";
  names.SetName(77, "Alice");
  EXPECT_EQ(names.InFlightCount(), 0u) << "the request for 77 is answered";
  EXPECT_EQ(names.GetName(77), "Alice");
  // Asking for a name that is known queues nothing.
  EXPECT_EQ(names.PendingCount(), 0u);
}

TEST_F(PlayerNameTest, IdZeroIsNeverSentAndCurrentNamesAreNotAskedAgain) {
  names.GetName(0);
  names.Update();
  EXPECT_TRUE(sender_.packets.empty());
  EXPECT_EQ(names.PendingCount(), 0u);

  names.GetName(5);
  names.SetName(5, "Bob");
  // Id 5 was queued, but its name came before its turn. Update checks the name again when it takes
  // an id, so the needless request is dropped.
  names.Update();
  EXPECT_TRUE(sender_.packets.empty());
  names.Clear();
  EXPECT_FALSE(names.HasName(5));
}

// --- Formatting data texts ------------------------------------------------------------

TEST(SafeFormatTest, OnlyExpectedConversionsAreHonoured) {
  // The second argument lists the types of the arguments that follow, one letter each: s for text,
  // d for a whole number, f for a floating one. The text may use them only in that order.
  EXPECT_EQ(FormatDataText("%s %d 개 획득", "sd", "Potion", 3), "Potion 3 개 획득");
  EXPECT_EQ(FormatDataText("%d%%", "d", 50), "50%");
  // The only letter is used up by the first %s, so the conversions after it stay as plain text and
  // no argument that was never passed gets read.
  EXPECT_EQ(FormatDataText("%s %s %n %x", "s", "only"), "only %s %n %x");
  // A conversion that does not fit its letter is left as it stands; reading a text pointer as a
  // number would be undefined.
  EXPECT_EQ(FormatDataText("%d", "s", "text"), "%d");
  // Flags, width and precision are kept: "ab" is filled up to 5 characters, and 2.25 becomes
  // "002.2" with width 5 and one decimal. %ld accepts the plain int 7.
  EXPECT_EQ(FormatDataText("%-5s|%05.1f|%ld", "sfd", "ab", 2.25, 7), "ab   |002.2|7");
  // A * would take its width from an extra argument, which the letters do not provide for, so the
  // conversion is not carried out. The lone % at the end is kept too.
  EXPECT_EQ(FormatDataText("%*d trailing %", "d", 4), "%*d trailing %");
  EXPECT_EQ(FormatDataText(nullptr, "d", 1), "");
}

}  // namespace
