// The storage window with its category and search windows, and the cart
// window: categories, the byte-order sort, the guild storage's refusals, the
// deposit requests, the companions closing with the storage, the restored
// size of a category window, the replay-state walk and the cart's counters.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITabControl.h"
#include "ui/items/UIItemWnd.h"
#include "ui/items/storage/StorageLists.h"
#include "ui/items/storage/UIItemStoreWnd.h"
#include "ui/items/storage/UIMerchantItemWnd.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/items/ItemWindowPortsFakes.h"
#include "fakes/ui/items/storage/StorageWindowPortsFakes.h"

namespace {

using uitest::UiTest;

// The item held on the cursor: its source kind, index and count.
ui::HeldItem Held(int32_t kind, int32_t index, int32_t count) {
  ui::HeldItem held;
  held.kind = kind, held.index = index, held.count = count;
  return held;
}

ITEM_INSTANCE Item(int32_t index, int32_t id, int32_t type, int32_t count = 1) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.type = type;
  item.count = count;
  item.identified = 1;
  return item;
}

class FakeStorage : public ui::FakeStorageData {
 public:
  std::vector<ITEM_INSTANCE> Storage() override { return stored; }
  std::vector<ITEM_INSTANCE> Cart() override { return carted; }
  ui::CartLoad CartCounters() override { return load; }
  bool IsCostume(int32_t itemId) override { return costumes.count(itemId) != 0; }
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    auto it = names.find(item.index);
    return it == names.end() ? item.itemIdText : it->second;
  }
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override { return item.index == 1 ? 0x00FFFF : -1; }
  ui::GuildStorageState GuildStorage() override { return guild; }
  ui::HeldItem Held() override { return held; }
  void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) override { drags.push_back({kind, item.index}); }
  bool AskCount(int purpose) override {
    asked.push_back(purpose);
    return countWindow;
  }

  std::vector<ITEM_INSTANCE> stored, carted;
  std::map<int32_t, std::string> names;
  std::map<int32_t, int> costumes;
  ui::CartLoad load;
  ui::GuildStorageState guild;
  ui::HeldItem held;
  std::vector<std::pair<int32_t, int32_t>> drags;
  std::vector<int> asked;
  bool countWindow = false;
};

class StorageWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterStorageWindowClasses(m.Registry(), &data);
  }
  // The windows go before the port they read.
  void TearDown() override { m.RemoveAllWindows(); }
  UIItemStoreWnd* OpenStorage() {
    auto* store = dynamic_cast<UIItemStoreWnd*>(m.MakeWindow(WindowId::ItemStore));
    if (!store) return nullptr;
    store->Move(0, 0);  // on the test's 480-pixel screen, so that its saved layout is valid
    store->SetLoaded();  // as the end of the storage list does
    return store;
  }
  std::vector<int32_t> Indices(const UIItemBaseWnd& w) {
    std::vector<int32_t> out;
    for (const ITEM_INSTANCE& item : w.Entries()) out.push_back(item.index);
    return out;
  }
  // The mode messages sent since the last call, with their first two arguments.
  std::vector<std::vector<intptr_t>> TakeModeMessages() {
    std::vector<std::vector<intptr_t>> out;
    for (const auto& message : h.Mode().messages) out.push_back({message.message, message.a, message.b});
    h.Mode().messages.clear();
    return out;
  }
  FakeStorage data;
};

TEST_F(StorageWindowTest, CategoriesSortTheStoredItemsByTypeAndCostume) {
  data.stored = {Item(1, 501, 0), Item(2, 2301, 4), Item(3, 12200, 18), Item(4, 19500, 4), Item(5, 7000, 20)};
  data.costumes[19500] = 1;
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  const struct {
    int tab;
    std::vector<int32_t> shown;
  } cases[] = {{0, {1}}, {1, {3}}, {2, {2}}, {4, {4}}, {7, {}}};
  for (const auto& c : cases) {
    store->SendMsg(nullptr, WindowMsg::TabChanged, c.tab);
    EXPECT_EQ(Indices(*store), c.shown) << "tab " << c.tab;
  }
  // The table itself: a costume goes to category 4 whatever its type; type 20 nowhere.
  EXPECT_EQ(storage_lists::CategoryOf(4, true), 4);
  EXPECT_EQ(storage_lists::CategoryOf(10, false), 5);
  EXPECT_EQ(storage_lists::CategoryOf(7, false), 7);
  EXPECT_EQ(storage_lists::CategoryOf(20, false), -1);
}

// The category strip is a column of eight pictured tabs of 29 pixels: a press
// picks the tab at its height and the list shows that category.
TEST_F(StorageWindowTest, APressOnTheCategoryStripShowsTheCategoryAtItsHeight) {
  data.stored = {Item(1, 501, 0), Item(2, 2301, 4), Item(3, 12200, 18), Item(4, 19500, 4), Item(5, 7000, 20)};
  data.costumes[19500] = 1;
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  UITab* strip = store->CategoryTabs();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->tabCount, 8);
  EXPECT_EQ(strip->artKind, 3);  // the "tab_item_NN" pictures
  EXPECT_EQ(strip->GetWidth(), 20);
  EXPECT_EQ(strip->GetHeight(), 235);
  const struct {
    int y, tab;
    std::vector<int32_t> shown;
  } cases[] = {{28, 0, {1}}, {29, 1, {3}}, {2 * 29 + 28, 2, {2}}, {4 * 29, 4, {4}}, {234, 7, {}}, {3, 0, {1}}};
  for (const auto& c : cases) {
    strip->OnLBtnDown(4, c.y);
    EXPECT_EQ(store->Category(), c.tab) << "y " << c.y;
    EXPECT_EQ(Indices(*store), c.shown) << "y " << c.y;
    EXPECT_EQ(strip->GetState(), c.tab) << "y " << c.y;
  }
}

// The balloon over a stored entry names it in its name colour, with the
// random option count of an identified entry.
TEST_F(StorageWindowTest, TheBalloonNamesTheEntryInItsNameColour) {
  data.stored = {Item(1, 501, 0), Item(2, 502, 0)};
  data.stored[1].identified = 1;
  data.stored[1].optionCount = 2;
  data.names = {{1, "Red Potion"}, {2, "Orange Potion"}};
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  store->OnMouseHover(50, 17 + 5);
  store->OnMouseHover(50, 17 + 32 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 2u);
  EXPECT_EQ(h.Mode().balloons[0].text, "Red Potion");
  EXPECT_EQ(h.Mode().balloons[0].colour, 0x00FFFF);
  EXPECT_EQ(h.Mode().balloons[0].x, 40);
  EXPECT_EQ(h.Mode().balloons[0].y, 1);
  EXPECT_EQ(h.Mode().balloons[1].text, "Orange Potion [2옵션]");
  EXPECT_EQ(h.Mode().balloons[1].colour, -1);
  EXPECT_EQ(h.Mode().balloons[1].y, 33);
  // The cart's balloon takes the name colour too.
  data.carted = {Item(1, 501, 0, 3)};
  auto* cart = dynamic_cast<UIMerchantItemWnd*>(m.MakeWindow(WindowId::MerchantItem));
  ASSERT_NE(cart, nullptr);
  cart->OnMouseHover(45, 17 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 3u);
  EXPECT_EQ(h.Mode().balloons[2].colour, 0x00FFFF);
}

// The balloon of an entry with options takes its form from the message table.
TEST_F(StorageWindowTest, TheOptionBalloonFollowsTheMessageTable) {
  h.SceneMessages({{2600, "%s (%d opt)"}});
  data.stored = {Item(1, 1101, 0)};
  data.stored[0].optionCount = 2;
  data.names = {{1, "Sword"}};
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  store->OnMouseHover(50, 17 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, "Sword (2 opt)");
}

// The cart's balloon takes both of its forms from the message table: an
// identified entry with options, and any other with the count word.
TEST_F(StorageWindowTest, TheCartBalloonFollowsTheMessageTable) {
  h.SceneMessages({{2551, "%s (%d opt) x%d"}, {588, "ea"}});
  data.carted = {Item(1, 1101, 4, 3), Item(2, 1101, 4, 4), Item(3, 1101, 4, 5)};
  data.carted[0].optionCount = 2;
  data.carted[1].identified = 0;
  data.carted[1].optionCount = 2;
  data.names = {{1, "Sword"}, {2, "Sword"}, {3, "Sword"}};
  auto* cart = dynamic_cast<UIMerchantItemWnd*>(m.MakeWindow(WindowId::MerchantItem));
  ASSERT_NE(cart, nullptr);
  const char* shown[] = {"Sword (2 opt) x3", "Sword 4 ea", "Sword 5 ea"};
  for (int i = 0; i < 3; ++i) {
    cart->OnMouseHover(45 + 32 * i, 17 + 5);
    ASSERT_EQ(h.Mode().balloons.size(), size_t(i + 1));
    EXPECT_EQ(h.Mode().balloons[size_t(i)].text, shown[i]) << i;
  }
}

// A refresh of the storage while its list is still coming keeps the loading
// notice and nothing under it: no entries, and no capacity counter although
// the capacity came first. Only the end of the list shows the entries and
// the counter.
TEST_F(StorageWindowTest, ARefreshKeepsTheLoadingNoticeUntilTheListIsComplete) {
  data.stored = {Item(1, 501, 0)};
  auto* store = dynamic_cast<UIItemStoreWnd*>(m.MakeWindow(WindowId::ItemStore));
  ASSERT_NE(store, nullptr);
  store->Move(0, 0);
  store->SendMsg(nullptr, WindowMsg::UpdateCounts, 3, 40);  // the capacity comes before the list's end
  h.KeepTexts();
  const std::string loading = store->MsgText(3540);
  const int counterY = store->GetHeight() - 19;
  auto shown = [&](bool* notice, bool* entryText, bool* counter) {
    *notice = *entryText = *counter = false;
    for (const auto& t : h.ShownTexts()) {
      if (t.window != store) continue;
      *notice = *notice || t.drawn.text == loading;
      *entryText = *entryText || t.drawn.x == 80;  // an entry's name beside its icon
      *counter = *counter || (t.drawn.y == counterY && (t.drawn.text == "3" || t.drawn.text == "/40"));
    }
  };
  bool notice = false, entryText = false, counter = false;
  store->SendMsg(nullptr, WindowMsg::Rebuild);
  h.Frame();
  shown(&notice, &entryText, &counter);
  EXPECT_TRUE(notice);
  EXPECT_FALSE(entryText);
  EXPECT_FALSE(counter) << "the counter under the loading notice";
  store->SetLoaded();
  h.Frame();
  shown(&notice, &entryText, &counter);
  EXPECT_FALSE(notice);
  EXPECT_TRUE(entryText);
  EXPECT_TRUE(counter);
}

// The title at creation is the message set whole (the label clips what
// overhangs it); only a storage's own name from the server is cut to fit
// with "...".
TEST_F(StorageWindowTest, TheTitleIsSetWholeAndOnlyTheStoragesNameIsCutToFit) {
  const std::string title = "A Rather Long Storage Title";
  h.SceneMessages({{169, title}});
  h.KeepTexts();
  auto* store = dynamic_cast<UIItemStoreWnd*>(m.MakeWindow(WindowId::ItemStore));
  ASSERT_NE(store, nullptr);
  store->Move(0, 0);
  auto titleShown = [&] {
    for (const auto& t : h.ShownTexts())
      if (t.path.find("UIStaticText") != std::string::npos && t.drawn.text.rfind("A Rather", 0) == 0)
        return t.drawn.text;
    return std::string("(none)");
  };
  h.Frame();
  EXPECT_EQ(titleShown(), title);
  store->SetTitle(title);  // as the storage-name packet does
  h.Frame();
  const std::string cut = titleShown();
  EXPECT_NE(cut, title);
  EXPECT_TRUE(cut.size() > 3 && cut.compare(cut.size() - 3, 3, "...") == 0) << cut;
}

// The stored count is drawn red once the storage is full, dark grey below;
// the maximum after it stays black.
TEST_F(StorageWindowTest, TheCapacityCountTurnsRedWhenTheStorageIsFull) {
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  h.KeepTexts();
  const struct {
    int count, maximum;
    uint32_t rgb;  // as the glyphs show it
  } cases[] = {{40, 40, 0xFF0000}, {39, 40, 0x232323}, {41, 40, 0xFF0000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    store->SendMsg(nullptr, WindowMsg::UpdateCounts, c.count, c.maximum);
    h.Frame();
    const std::string count = std::to_string(c.count), maximum = "/" + std::to_string(c.maximum);
    int counts = 0, maxima = 0;
    for (const auto& t : h.ShownTexts()) {
      if (t.window != store || t.drawn.y != store->GetHeight() - 19 || t.drawn.solid.empty()) continue;
      if (t.drawn.text == count && t.drawn.x == 22) {
        ++counts;
        EXPECT_EQ(t.drawn.solid.front().rgb, c.rgb);
      }
      if (t.drawn.text == maximum) {
        ++maxima;
        EXPECT_EQ(t.drawn.solid.front().rgb, 0u);
      }
    }
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(maxima, 1);
  }
}

TEST_F(StorageWindowTest, NamesSortInByteOrderAndDescendingReversesTies) {
  data.stored = {Item(1, 501, 0), Item(2, 502, 0), Item(3, 503, 0), Item(4, 504, 0), Item(5, 505, 0)};
  data.names = {{1, "B"}, {2, "a"}, {3, "A"}, {4, "X"}, {5, "X"}};
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  // The sort selector sets the shared mode: 1 ascending, 2 descending, 0 storage order.
  store->SendMsg(store->SortSelector(), WindowMsg::ChooseListRow, 1);
  EXPECT_EQ(Indices(*store), (std::vector<int32_t>{3, 1, 4, 5, 2}));  // "A" "B" "X" "X" "a"
  store->SendMsg(store->SortSelector(), WindowMsg::ChooseListRow, 2);
  EXPECT_EQ(Indices(*store), (std::vector<int32_t>{2, 5, 4, 1, 3}));  // ties reversed too
  store->SendMsg(nullptr, WindowMsg::ChooseListRow, 0);               // not from the selector: ignored
  EXPECT_EQ(data.sort, ui::StorageSort::Descending);
  store->SendMsg(store->SortSelector(), WindowMsg::ChooseListRow, 0);
  EXPECT_EQ(Indices(*store), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(StorageWindowTest, DepositsAskTheServerAndTheGuildStorageRefusesWhenBusyOrForbidden) {
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  TakeModeMessages();
  data.held = Held(1, 7, 1);
  store->OnDropObject(60, 40, 0);
  EXPECT_EQ(TakeModeMessages(), (std::vector<std::vector<intptr_t>>{
                                    {int(GameModeMsg::MoveToStorage), 7, 1}, {int(GameModeMsg::ClearHeldObject), 0, 0}}));
  // A stack asks its count; without a count window it moves whole.
  data.held = Held(9, 4, 5);
  store->OnDropObject(60, 40, 0);
  EXPECT_EQ(data.asked, std::vector<int>{7});
  EXPECT_EQ(TakeModeMessages().front(), (std::vector<intptr_t>{int(GameModeMsg::MoveCartToStorage), 4, 5}));
  // The count window, when there is one, takes the question: nothing goes yet.
  data.countWindow = true;
  store->OnDropObject(60, 40, 0);
  EXPECT_TRUE(TakeModeMessages().empty());

  // A drop from the storage itself is refused.
  data.held = Held(6, 2, 1);
  store->OnDropObject(60, 40, 0);
  EXPECT_EQ(TakeModeMessages(), (std::vector<std::vector<intptr_t>>{{int(GameModeMsg::ClearHeldObject), 0, 0}}));

  const struct {
    bool busy;
    int32_t permission;
    int message;
  } refusals[] = {{true, 1, 2498}, {false, 0, 2501}};
  for (const auto& r : refusals) {
    data.guild = {true, r.permission, r.busy};
    data.held = Held(1, 7, 1);
    const size_t lines = m.RecentChatLines().size();
    store->OnDropObject(60, 40, 0);
    EXPECT_TRUE(TakeModeMessages().empty()) << r.message;
    ASSERT_EQ(m.RecentChatLines().size(), lines + 1);
    EXPECT_EQ(m.RecentChatLines().back().text, m.MsgText(r.message));
    EXPECT_EQ(m.RecentChatLines().back().colour, 0x0000FFu);
  }
}

TEST_F(StorageWindowTest, CategoryAndSearchWindowsOutliveTheServersCloseAndFollowTheBoxes) {
  data.stored = {Item(1, 501, 0), Item(2, 909, 3)};
  data.names = {{1, "Red Potion"}, {2, "Jellopy"}};
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  store->CheckBox(0)->SetCheck(1);
  store->CheckBox(7)->SetCheck(1);
  auto* potions = dynamic_cast<UIItemStoreSubWnd*>(m.GetWindow(146));
  auto* others = dynamic_cast<UIItemStoreSubWnd*>(m.GetWindow(309));
  ASSERT_NE(potions, nullptr);
  ASSERT_NE(others, nullptr);
  EXPECT_EQ(others->Category(), 7);
  EXPECT_EQ(Indices(*potions), std::vector<int32_t>{1});
  EXPECT_EQ(Indices(*others), std::vector<int32_t>{2});
  store->SearchEdit()->SetText("lop");
  store->SendMsg(nullptr, WindowMsg::Command, 360);
  auto* find = dynamic_cast<UIItemStoreFindWnd*>(m.GetWindow(WindowId::ItemStoreFind));
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(Indices(*find), std::vector<int32_t>{2});

  // The server closes the storage: its companions stay open with what they
  // last listed, and their bits stay.
  m.DeleteWindow(WindowId::ItemStore);
  h.Frame();
  EXPECT_EQ(m.GetWindow(WindowId::ItemStore), nullptr);
  const struct {
    int id;
    UIItemBaseWnd* window;
    std::vector<int32_t> shown;
  } kept[] = {{146, potions, {1}}, {309, others, {2}}, {WindowId::ItemStoreFind, find, {2}}};
  for (const auto& k : kept) {
    EXPECT_EQ(m.GetWindow(k.id), k.window) << k.id;
    if (m.GetWindow(k.id)) {
      EXPECT_EQ(Indices(*k.window), k.shown) << k.id;
    }
  }
  LayoutRecord record(m, "ITEMSTOREWNDINFO");
  EXPECT_EQ(record.Get("subWnd"), (1 << 0) | (1 << 7));

  // The next opening takes both back and rebuilds them from the new list;
  // unchecking a box closes its window and clears its bit.
  data.stored = {Item(2, 909, 3)};
  store = OpenStorage();
  ASSERT_NE(store, nullptr);
  store->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(&record));
  EXPECT_EQ(m.GetWindow(146), potions);
  EXPECT_EQ(m.GetWindow(309), others);
  EXPECT_TRUE(Indices(*potions).empty());
  EXPECT_EQ(Indices(*others), std::vector<int32_t>{2});
  store->CheckBox(0)->SetCheck(0);
  h.Frame();
  EXPECT_EQ(m.GetWindow(146), nullptr);
  EXPECT_EQ(record.Get("subWnd"), 1 << 7);

  // The close button asks the server and leaves the storage to it.
  TakeModeMessages();
  store->SendMsg(nullptr, WindowMsg::Command, 196);
  h.Frame();
  EXPECT_EQ(m.GetWindow(309), nullptr);
  EXPECT_NE(m.GetWindow(WindowId::ItemStore), nullptr);
  EXPECT_EQ(TakeModeMessages(), (std::vector<std::vector<intptr_t>>{{int(GameModeMsg::CloseStorage), 0, 0}}));
  EXPECT_EQ(record.Get("subWnd"), 1 << 7);
  // The storage keeps its layout in the record until it goes: it goes first.
  m.RemoveAllWindows();
}

TEST_F(StorageWindowTest, CategoryWindowsKeepTheirSavedSizeAndResizeByWholeRows) {
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  LayoutRecord record(m, "ITEMSTOREWNDINFO_2");
  record.SetRect({40, 40, 236, 241});
  store->CheckBox(2)->SetCheck(1);
  UIWindow* sub = m.GetWindow(148);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetX(), 40);
  EXPECT_EQ(sub->GetWidth(), 236);
  EXPECT_EQ(sub->GetHeight(), 241);  // a saved 145 + 32k comes back whole
  const struct {
    int w, h, width, height;
  } cases[] = {{200, 200, 172, 177}, {1000, 1000, 300, 305}, {100, 100, 140, 145},
               {140, 180, 140, 145}, {140, 191, 140, 145}, {140, 192, 140, 177}, {140, 319, 140, 273}};
  for (const auto& c : cases) {
    sub->SendMsg(nullptr, WindowMsg::Resize, 7, c.w, c.h);
    EXPECT_EQ(sub->GetWidth(), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(sub->GetHeight(), c.height) << c.w << "x" << c.h;
  }
}

TEST_F(StorageWindowTest, TheSearchIsCharacterAwareAndTheReplayWalkStaysInsideItsBlocks) {
  EXPECT_TRUE(storage_lists::ContainsText("빨간 포션", "포션", true));
  // 0x81 0x41 is one double-byte character whose second byte reads as "A":
  // found by bytes, not by characters; an "A" after it is found by both.
  EXPECT_TRUE(storage_lists::ContainsText("\x81\x41", "A", false));
  EXPECT_FALSE(storage_lists::ContainsText("\x81\x41", "A", true));
  EXPECT_TRUE(storage_lists::ContainsText("\x81\x41" "A", "A", true));
  EXPECT_FALSE(storage_lists::ContainsText("ab", "abc", false));

  data.stored = {Item(1, 501, 0)};
  UIItemStoreWnd* store = OpenStorage();
  ASSERT_NE(store, nullptr);
  data.stored.push_back(Item(2, 502, 0));
  auto block = [](uint16_t tag, uint32_t length) {
    std::vector<uint8_t> b = {uint8_t(tag), uint8_t(tag >> 8), uint8_t(length), uint8_t(length >> 8),
                              uint8_t(length >> 16), uint8_t(length >> 24)};
    b.resize(6 + std::min<uint32_t>(length, 16));
    return b;
  };
  // A block whose length runs past the data: the walk stops, nothing rebuilds.
  std::vector<uint8_t> state = block(20900, 0);
  for (uint8_t b : block(7, 0x7FFFFFF0)) state.push_back(b);
  store->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
  EXPECT_EQ(store->Entries().size(), 1u);
  state = block(20900, 0);
  for (uint8_t b : block(20901, 0)) state.push_back(b);
  store->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
  EXPECT_EQ(store->Entries().size(), 2u);
  // What the window records is that very pair, and it plays back to a rebuild.
  EXPECT_EQ(store->GetReplayStateBytes(), state);
  data.stored.push_back(Item(3, 503, 0));
  const std::vector<uint8_t> recorded = store->GetReplayStateBytes();
  store->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(recorded.data()),
                 intptr_t(recorded.size()));
  EXPECT_EQ(store->Entries().size(), 3u);
}

// The cart draws its button bar in the second style, from its own pieces.
TEST_F(StorageWindowTest, TheCartsButtonBarIsTheSecondStyle) {
  const std::string basic = "유저인터페이스\\basic_interface\\";
  const auto piece = [this](const std::string& name, uint32_t argb) {
    h.Resources().bitmaps[name] = std::make_shared<uiharness::SyntheticBitmap>(10, 21, [argb](int, int) { return argb; });
  };
  piece(basic + "btnbar_left.bmp", 0xFF0000FF);
  piece(basic + "btnbar_left2.bmp", 0xFFFF0000);
  auto* cart = dynamic_cast<UIMerchantItemWnd*>(m.MakeWindow(WindowId::MerchantItem));
  ASSERT_NE(cart, nullptr);
  cart->OnDraw();
  const uint32_t corner = cart->GetSurface()->GetPixels()[(cart->GetHeight() - 10) * cart->GetWidth() + 4] & 0xFFFFFF;
  EXPECT_EQ(corner, 0xFF0000u) << "the second style's left piece";
}

TEST_F(StorageWindowTest, CartShowsItsLoadAndSendsItsMoves) {
  data.carted = {Item(1, 512, 0, 8), Item(2, 1750, 10, 100)};
  data.load = {2, 100, 123, 8000};
  auto* cart = dynamic_cast<UIMerchantItemWnd*>(m.MakeWindow(WindowId::MerchantItem));
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->CounterText(), "Num: 2/100 Weight: 123/8000");
  EXPECT_EQ(cart->CountColour(), 0x232323u);
  data.load = {100, 100, 8000, 8000};
  cart->SendMsg(nullptr, WindowMsg::UpdateCounts);
  EXPECT_EQ(cart->CountColour(), 0x0000FFu);
  EXPECT_EQ(cart->WeightColour(), 0x0000FFu);
  EXPECT_EQ(Indices(*cart), (std::vector<int32_t>{1, 2}));

  TakeModeMessages();
  data.held = Held(1, 5, 1);  // one inventory item: at once
  cart->OnDropObject(60, 40, 0);
  data.held = Held(6, 3, 1);  // one stored item
  cart->OnDropObject(60, 40, 0);
  EXPECT_EQ(TakeModeMessages(),
            (std::vector<std::vector<intptr_t>>{{int(GameModeMsg::MoveToCart), 5, 1},
                                                {int(GameModeMsg::ClearHeldObject), 0, 0},
                                                {int(GameModeMsg::MoveStorageToCart), 3, 1},
                                                {int(GameModeMsg::ClearHeldObject), 0, 0}}));
  data.held = Held(1, 5, 4);  // a stack asks for its count with the cart's purpose
  cart->OnDropObject(60, 40, 0);
  EXPECT_EQ(data.asked, std::vector<int>{8});
}

class HeldInventory : public ui::FakeInventoryData {
 public:
  std::vector<ITEM_INSTANCE> Inventory() override { return {}; }
  int32_t CarriedCount() override { return 0; }
  ui::HeldItem Held() override { return held; }
  ui::HeldItem held;
};

// Items come out of the storage and the cart by drops on the inventory; an
// inventory item released over the tab strip moves to or from the personal tab.
TEST_F(StorageWindowTest, InventoryTakesStoredAndCartedItemsAndMovesItemsBetweenTabs) {
  HeldInventory inventory;
  auto* window = Open(new UIItemWnd(inventory), 280, 200);
  window->Move(100, 100);
  TakeModeMessages();
  inventory.held = Held(6, 3, 1);
  window->OnDropObject(60, 40, 0);
  inventory.held = Held(9, 2, 4);
  window->OnDropObject(60, 40, 0);
  EXPECT_EQ(TakeModeMessages(), (std::vector<std::vector<intptr_t>>{{int(GameModeMsg::MoveFromStorage), 3, 1},
                                                                    {int(GameModeMsg::ClearHeldObject), 0, 0},
                                                                    {int(GameModeMsg::MoveFromCart), 2, 4},
                                                                    {int(GameModeMsg::ClearHeldObject), 0, 0}}));
  // Over the last (personal) tab: flag 0; over the first: flag 1; over the grid: no packet.
  UITabControl* tabs = window->Tabs();
  int tx = 0, ty = 0;
  tabs->GetAbsolutePos(&tx, &ty);
  inventory.held = Held(1, 0x0102, 1);
  for (int tab : {3, 0}) {
    const int along = tabs->GetTabOffset(tab) + 5;
    h.MoveTo(tabs->IsRowKind() ? tx + along : tx + 2, tabs->IsRowKind() ? ty + 2 : ty + along);
    h.Frame();
    window->OnDropObject(5, 5, 0);
  }
  h.MoveTo(250, 150);
  h.Frame();
  window->OnDropObject(150, 50, 0);
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0x07, 0x09, 0x02, 0x01, 0}));
  EXPECT_EQ(h.Commands().packets[1], (std::vector<uint8_t>{0x07, 0x09, 0x02, 0x01, 1}));
  m.RemoveAllWindows();
}

}  // namespace
