/*
 * Saves an open shop to the web service and loads it back, checking both the posted fields and the
 * records made from an answer. A save takes the goods from the owner and the title from the backup
 * object, posts them as JSON and has the kind announced once the service says they were kept. A
 * load fills the list and title and then asks the owner to apply them. ShopOwners plays the
 * owner's part, and the fixture's pump has to run before any result can be seen.
 */
#include "contents/web/WebShopBackup.h"

#include "WebFixture.h"

namespace {

using namespace webtest;
using nlohmann::json;

// Supplies the goods to be saved and records what the backup asks for; applying a backup always
// succeeds here.
class ShopOwners : public web::ShopBackupOwners {
 public:
  std::vector<ITEM_INSTANCE> MyShopItems() override { return goods; }
  bool ApplyBackup() override {
    ++applied;
    return true;
  }
  void ShowSaved(int32_t kind) override { saidKinds.push_back(kind); }
  std::vector<ITEM_INSTANCE> goods;
  int applied = 0;
  std::vector<int32_t> saidKinds;
};

// Sets only these four fields; the tests count on the others, such as cards, grade and options,
// starting at zero.
ITEM_INSTANCE Goods(int32_t id, int32_t count, int32_t price) {
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.count = count;
  item.price = price;
  item.identified = 1;
  return item;
}

class ShopBackupTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    backup = std::make_unique<web::MerchantStoreBackup>(*work, identity, owners);
    // Reset builds the addresses from the identity, so it comes after the base SetUp, which fills
    // in the service's address.
    backup->Reset();
  }
  void TearDown() override {
    // The works go before the backup they report to, so none can complete into a destroyed one.
    WebTest::TearDown();
    backup.reset();
  }
  // Asks for the backup with the given answer; true once the post completed.
  bool Load(const std::string& body, int32_t kind = 0) {
    // The answer is set before the request, because a worker may post at once. The posts are
    // counted before and after, so true means exactly one post was made and says nothing about
    // whether the answer was of use.
    web.SetAnswer("/MerchantStore/load", {200, body});
    const size_t before = PostCount("/MerchantStore/load");
    if (!backup->RequestLoad(2000001, 150001, kWorld, kind)) return false;
    return PumpUntilIdle() && PostCount("/MerchantStore/load") == before + 1;
  }
  ShopOwners owners;
  std::unique_ptr<web::MerchantStoreBackup> backup;
};

TEST_F(ShopBackupTest, SavePostsTheOpenShopAndAKeptSaveIsSaidForItsKind) {
  ITEM_INSTANCE sword = Goods(1101, 2, 1500000);
  sword.refine = 7;
  sword.grade = -2;
  sword.cards[0] = 4001;
  sword.cards[3] = 255;
  sword.optionCount = 2;
  sword.options[0] = {1, 0xFFFE, 3};  // value -2 as the service keeps it
  sword.options[1] = {9, 40, 0};
  ITEM_INSTANCE potion = Goods(501, 30, 50);
  potion.identified = 0;
  // An empty shop is sent with a null "Item" rather than an empty array, and goods without options
  // have a null "RandomOptionList" in the same way. Cards 0 to 3 become Slot_1 to Slot_4.
  struct Case {
    int32_t kind;
    std::vector<ITEM_INSTANCE> goods;
    std::string title;  // the program's code page
    const char* data;   // the expected "data" object (the service reads UTF-8)
  } cases[] = {
      {1, {}, "Empty", R"({"Item": null, "Title": "Empty"})"},
      {0, {sword, potion}, kWorld,
       R"({"Title": "\uBC14\uB78C", "Item": [
           {"ID": 1101, "Count": 2, "Identified": true, "RefiningLevel": 7, "GradeLevel": -2,
            "Slot_1": 4001, "Slot_2": 0, "Slot_3": 0, "Slot_4": 255, "RandomOptionCount": 2,
            "RandomOptionList": [{"OptIndex": 1, "Value": -2, "Parm1": 3}, {"OptIndex": 9, "Value": 40, "Parm1": 0}],
            "Price": 1500000},
           {"ID": 501, "Count": 30, "Identified": false, "RefiningLevel": 0, "GradeLevel": 0,
            "Slot_1": 0, "Slot_2": 0, "Slot_3": 0, "Slot_4": 0, "RandomOptionCount": 0,
            "RandomOptionList": null, "Price": 50}]})"},
  };
  web.SetAnswer("/MerchantStore/save", {200, R"({"Type": 1})"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    owners.goods = c.goods;
    owners.saidKinds.clear();
    backup->title = c.title;
    // The service keeps the posts of earlier cases, so only the growth by one counts.
    const size_t before = PostCount("/MerchantStore/save");
    backup->RequestSave(2000001, 150001, kWorld, c.kind);
    // A save stays pending until its completion runs in the pump, so the count is 1 here however
    // fast the worker is.
    EXPECT_EQ(backup->PendingSaves(), 1);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(backup->PendingSaves(), 0);
    const auto posts = web.PostsTo("/MerchantStore/save");
    ASSERT_EQ(posts.size(), before + 1);
    const auto& post = posts.back();
    EXPECT_EQ(post.Names(), (std::vector<std::string>{"AID", "GID", "AuthToken", "WorldName", "Type", "data"}));
    EXPECT_EQ(post.Field("AID"), "2000001");
    EXPECT_EQ(post.Field("GID"), "150001");
    EXPECT_EQ(post.Field("AuthToken"), Token());
    EXPECT_EQ(post.Field("WorldName"), kWorldUtf8);
    EXPECT_EQ(post.Field("Type"), std::to_string(c.kind));
    // With exceptions turned off, text that is not JSON gives a discarded value, which the next
    // line reports together with the text.
    const json sent = json::parse(post.Field("data"), nullptr, false);
    ASSERT_FALSE(sent.is_discarded()) << post.Field("data");
    // Comparing parsed values leaves the order of keys and the spacing free, but the order of the
    // goods must match.
    EXPECT_EQ(sent, (json{{"data", json::parse(c.data)}}));
    EXPECT_EQ(owners.saidKinds, std::vector<int32_t>{c.kind});
  }

  // An answer of another type or one that is not JSON says nothing.
  for (const testsupport::FakeWebService::Answer& answer : {testsupport::FakeWebService::Answer{200, R"({"Type": 4})"},
                                             testsupport::FakeWebService::Answer{200, "<html>"}}) {
    SCOPED_TRACE(answer.body);
    owners.saidKinds.clear();
    web.SetAnswer("/MerchantStore/save", answer);
    backup->RequestSave(2000001, 150001, kWorld, 0);
    ASSERT_TRUE(PumpUntilIdle());
    // The save is over even though its answer was of no use, so a failed one does not stay
    // pending.
    EXPECT_EQ(backup->PendingSaves(), 0);
    EXPECT_TRUE(owners.saidKinds.empty());
  }
}

TEST_F(ShopBackupTest, LoadPostsTheKindAndReadsTheDocumentWithinTheRecordsBounds) {
  // The document holds more than a record can: "RandomOptionCount" is 9 and seven options are
  // listed. It also leaves fields out and mixes other values in among the goods.
  ASSERT_TRUE(Load(R"({"Type": 1, "data": {"Title": "\uBC14\uB78C", "Item": [
      {"ID": 1101, "Count": 2, "Identified": true, "RefiningLevel": 7, "GradeLevel": -2, "Slot_1": 4001,
       "Slot_4": 255, "RandomOptionCount": 9, "Price": 1500000,
       "RandomOptionList": [{"OptIndex": 1, "Value": -2, "Parm1": 3}, {"OptIndex": 2}, {"OptIndex": 3},
                            {"OptIndex": 4}, {"OptIndex": 5}, {"OptIndex": 6}, {"OptIndex": 7}]},
      7, "text",
      null,
      {"ID": 501, "Count": 30}]}})",
                   1));
  const auto post = web.PostsTo("/MerchantStore/load").back();
  EXPECT_EQ(post.Names(), (std::vector<std::string>{"AID", "GID", "AuthToken", "Type", "WorldName"}));
  EXPECT_EQ(post.Field("GID"), "150001");
  EXPECT_EQ(post.Field("AuthToken"), Token());
  EXPECT_EQ(post.Field("Type"), "1");
  EXPECT_EQ(post.Field("WorldName"), kWorldUtf8);

  EXPECT_EQ(owners.applied, 1);
  // The title came as UTF-8 and is kept in the program's code page.
  EXPECT_EQ(backup->title, kWorld);
  // Numbers and strings are skipped; null reads as an empty record.
  const auto& items = backup->Items();
  // Of the five entries, 7 and "text" are dropped. The null keeps its place as items[1], which
  // puts item 501 at index 2.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].itemIdText, "1101");
  EXPECT_EQ(items[0].count, 2);
  EXPECT_EQ(items[0].identified, 1);
  EXPECT_EQ(items[0].refine, 7);
  EXPECT_EQ(items[0].grade, -2);
  EXPECT_EQ(items[0].cards[0], 4001);
  EXPECT_EQ(items[0].cards[3], 255);
  EXPECT_EQ(items[0].price, 1500000);
  // Seven listed options fill the record's five; the count says no more than five.
  EXPECT_EQ(items[0].optionCount, 5);
  EXPECT_EQ(items[0].options[0].index, 1);
  // The record holds the value as 16 unsigned bits, so -2 is 0xFFFE and shows as negative only
  // after the cast.
  EXPECT_EQ(static_cast<int16_t>(items[0].options[0].value), -2);
  EXPECT_EQ(items[0].options[0].parameter, 3);
  // The fifth option is the last one kept; those with index 6 and 7 are dropped.
  EXPECT_EQ(items[0].options[4].index, 5);
  EXPECT_EQ(items[1].GetItemId(), 0);
  EXPECT_EQ(items[2].itemIdText, "501");
  EXPECT_EQ(items[2].count, 30);
  // A field the document leaves out reads as 0.
  EXPECT_EQ(items[2].identified, 0);
}

TEST_F(ShopBackupTest, AnswersWithoutABackupLeaveTheListAndTheWindowAlone) {
  ASSERT_TRUE(Load(R"({"Type": 1, "data": {"Title": "Kept", "Item": [{"ID": 909, "Count": 1}]}})"));
  ASSERT_EQ(owners.applied, 1);
  // An answer that is not a JSON object, or has another type than 1, changes nothing. One of type
  // 1 without goods does replace the old backup: the list and the title become empty, but the
  // window is not asked to apply them.
  struct Case {
    const char* body;
    bool emptied;  // the list is emptied (the window still untouched)
  } cases[] = {
      {R"({"Type": 4})", false},
      {R"({"Type": 1, "data": {"Title": "Other")", false},  // cut short: not JSON
      {"", false},
      {R"([1, 2])", false},
      {R"({"Type": 1, "data": {"Title": ""}})", true},
      {R"({"Type": 1})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    backup->title = "Kept";
    // The case before may have emptied the list; it is filled again so that this case has
    // something to lose.
    if (backup->Items().empty()) {
      ASSERT_TRUE(Load(R"({"Type": 1, "data": {"Title": "Kept", "Item": [{"ID": 909}]}})"));
    }
    // Cleared after the refill, which applies a backup itself.
    owners.applied = 0;
    ASSERT_TRUE(Load(c.body));
    EXPECT_EQ(owners.applied, 0);
    EXPECT_EQ(backup->Items().empty(), c.emptied);
    EXPECT_EQ(backup->title, c.emptied ? "" : "Kept");
  }
}

TEST_F(ShopBackupTest, WithoutIdsOrAServiceNothingIsAskedOrPosted) {
  // An id of 0, whether the first or the second, is refused before anything is posted.
  EXPECT_FALSE(backup->RequestLoad(0, 150001, kWorld, 0));
  EXPECT_FALSE(backup->RequestLoad(2000001, 0, kWorld, 0));
  web::MerchantStoreBackup unserved(*work, identity, owners);
  // The address is taken away before this second backup's Reset, so it never gets one, while the
  // fixture's backup already has its own.
  identity.address.clear();
  unserved.Reset();
  EXPECT_EQ(unserved.LoadUrl(), "");
  EXPECT_FALSE(unserved.RequestLoad(2000001, 150001, kWorld, 0));
  owners.goods = {Goods(501, 1, 1)};
  unserved.RequestSave(2000001, 150001, kWorld, 1);
  EXPECT_EQ(unserved.PendingSaves(), 0);
  // The kind is noted even though no save went out.
  EXPECT_EQ(unserved.LastSaveKind(), 1);
  // A reset without an address keeps the addresses it had.
  backup->Reset();
  EXPECT_EQ(backup->LoadUrl(), web.Address() + "/MerchantStore/load");
  EXPECT_EQ(backup->SaveUrl(), web.Address() + "/MerchantStore/save");
}

}  // namespace
