// The choice boxes' package tables read from a script: packages in the order
// first named (a repeated package keeps its first name), items only in
// packages named before, the records' marks, the end of the rows and a
// failing row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/LuaBridge.h"
#include "state/choicebox/SelectPackageTables.h"

namespace {

using state::SelectPackageTables;

// A script with the two row functions over two tables of rows.
SelectPackageTables Read(const std::string& packages, const std::string& items, std::vector<std::string>* errors) {
  const std::string text = "local P = {" + packages + "}\nlocal I = {" + items +
                           "}\n"
                           "function querypackageitemboxname(n) local r = P[n] if not r then return 0, 0, '' end if r == 'broken' then error('bad row') end "
                           "return r[1], r[2], r[3] end\n"
                           "function querychoicepackageitemlist(n) local r = I[n] if not r then return 0,0,0,0,0,0,0 end "
                           "return r[1], r[2], r[3], r[4], r[5], r[6], r[7] end\n";
  script::CLuaBridge lua;
  lua.Open();
  EXPECT_TRUE(lua.LoadBuffer(text.data(), text.size()));
  SelectPackageTables tables;
  tables.Read(lua, errors);
  return tables;
}

}  // namespace

TEST(SelectPackageTablesTest, PackagesKeepTheirFirstNameAndItemsLandOnlyInNamedPackages) {
  std::vector<std::string> errors;
  const SelectPackageTables tables =
      Read("{100, 1, 'Warrior'}, {100, 2, 'Mage'}, {100, 1, 'Renamed'}, {200, 1, 'Other box'}",
           "{100, 1, 501, 10, 0, 0, 0}, {100, 2, 1101, 1, 0, 5, 0}, {100, 2, 1102, 1, 48, 0, 1},"
           "{100, 9, 502, 1, 0, 0, 0}, {300, 1, 503, 1, 0, 0, 0}, {200, 1, 504, 2, 0, 0, 0}",
           &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(tables.BoxCount(), 2u);
  const state::PackageItemBox* box = tables.FindBox(100);
  ASSERT_TRUE(box);
  ASSERT_EQ(box->sets.size(), 2u);
  EXPECT_EQ(box->sets[0].name, "Warrior");
  EXPECT_EQ(box->GetSet(2), nullptr);
  ASSERT_EQ(box->sets[1].items.size(), 2u);
  EXPECT_EQ(box->sets[1].GetItem(2), nullptr);
  // The same package id in another box is another package.
  EXPECT_EQ(tables.FindBox(200)->sets[0].items.size(), 1u);
  EXPECT_EQ(tables.FindBox(300), nullptr);
  struct Case {
    const ITEM_INSTANCE* item;
    int32_t id, type, refine, count;
    uint8_t timed;
    int32_t hours, options;
  } cases[] = {
      {box->sets[0].GetItem(0), 501, 0, 0, 10, 0, 0, 0},
      {box->sets[1].GetItem(0), 1101, 4, 5, 1, 0, 0, 0},
      {box->sets[1].GetItem(1), 1102, 21, 0, 1, 1, 48, 3},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.item);
    EXPECT_EQ(c.item->GetItemId(), c.id);
    EXPECT_EQ(c.item->itemIdText, std::to_string(c.id));
    EXPECT_EQ(c.item->type, c.type);
    EXPECT_EQ(c.item->refine, c.refine);
    EXPECT_EQ(c.item->count, c.count);
    EXPECT_EQ(c.item->identified, 1);
    EXPECT_EQ(c.item->expireInHours, c.timed);
    if (c.timed) {
      EXPECT_EQ(c.item->expireTime, c.hours);
    }
    EXPECT_EQ(c.item->optionCount, c.options);
  }
  EXPECT_EQ(box->sets[1].GetItem(1)->options[0].index, SelectPackageTables::kRandomOptionMark);
}

TEST(SelectPackageTablesTest, AnEmptyFirstRowGivesNoBoxesAndAFailingRowEndsItsLoop) {
  std::vector<std::string> errors;
  EXPECT_EQ(Read("", "{100, 1, 501, 1, 0, 0, 0}", &errors).BoxCount(), 0u);
  EXPECT_TRUE(errors.empty());
  // Row 2 of the packages raises an error in the script.
  const SelectPackageTables tables = Read("{100, 1, 'A'}, 'broken', {100, 2, 'B'}", "", &errors);
  ASSERT_EQ(errors, std::vector<std::string>{"querypackageitemboxname // 2 Read fail"});
  EXPECT_EQ(tables.FindBox(100)->sets.size(), 1u);
}
