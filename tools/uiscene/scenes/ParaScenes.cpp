// The para shop (goods with stock and a sold-out entry, picks with their
// total, the result list), the choice box (eight packages, the second chosen,
// items with time-limit and random-option marks), the captcha registration
// with a chosen picture and its preview, and the macro reporter with four
// suspects and a user's pop-up.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemTables.h"
#include "state/ClientState.h"
#include "state/choicebox/SelectPackageTables.h"
#include "state/macro/CaptchaPicture.h"
#include "ui/choicebox/CChoicePackageItemBoxWnd.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/macro/CaptchaWindowPorts.h"
#include "ui/macro/UICaptchaWnds.h"
#include "ui/macro/UIMacroReporterWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/parashop/UIParaShopWnds.h"
#include "fakes/ui/items/UINpcTradeWndsFakes.h"
#include "fakes/ui/macro/CaptchaWindowPortsFakes.h"
#include "fakes/ui/macro/MacroReporterPortsFakes.h"

namespace uiharness {

// Sets up four independent scenes, each of which supplies message texts and bitmaps before it
// places its windows, then drives those windows by messages or direct calls and runs the frames.
// The windows draw their data from the client state, from small fakes defined here, or from values
// the scene hands them. What a window is given by reference or address is kept in a function-level
// static, so it outlasts the scene function, and it is renewed or emptied where a repeated run
// would otherwise find old contents.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Gives the shop windows the harness's client state and remembers one dragged item. BeginDrag
// overwrites the held record and Held returns a copy of it. The state is kept by reference, so it
// must outlive this object.
class SceneParaTrade : public ui::FakeNpcTradeData {
 public:
  explicit SceneParaTrade(CClientState& state) : state_(state) {}
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override { return held; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override {
    held = {kind, item.index, count, item.type, item.identified, item.itemIdText};
  }
  ui::HeldItemFacts held;

 private:
  CClientState& state_;
};

// The mark is a centred bar 13 pixels wide and 3 high: at width 42 it covers x 15 to 27 and y 9 to
// 11.
std::shared_ptr<CBitmapRes> Button(int width, uint32_t fill, uint32_t mark) {
  return Art(width, 20, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == width - 1 || y == 19) return 0xFF505050;
    return std::abs(x - width / 2) <= 6 && std::abs(y - 10) <= 1 ? mark : fill;
  });
}

// The three looks of a button get the same colours, so hovering or pressing changes nothing in the
// picture.
void AddButtons(HarnessResources& r) {
  auto& b = r.bitmaps;
  const struct {
    const char* stem;
    uint32_t fill, mark;
  } buttons[] = {{"btn_ok", 0xFFD8E8D0, 0xFF206020},  {"btn_cancel", 0xFFE8D8D0, 0xFF802020},
                 {"btn_buy", 0xFFD0DCF0, 0xFF203880}};
  for (const auto& s : buttons)
    for (const char* look : {"", "_a", "_b"}) b[kUi + s.stem + look + ".bmp"] = Button(42, s.fill, s.mark);
  // Both names share one bitmap object, so a change to its pixels would show under either.
  b[kUi + "btn_ok_dis.bmp"] = b[kUi + "btn_ok_c.bmp"] = Button(42, 0xFFE0E0E0, 0xFFA0A0A0);
  b[kBasic + "itemwin_left.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 0 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "itemwin_right.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 19 ? 0xFF707070 : 0xFFE6E2DA; });
}

// A 220 x 90 bitmap of soft stripes with a few dark strokes.
std::vector<uint8_t> CaptchaFile() {
  // Writes an 8-bit BMP by hand. The pixels start at 54 + 1024 = 1078, after the two headers and
  // 256 four-byte palette entries, and the file is 1078 + 19800 = 20878 bytes long. The fields
  // must be written in exactly this order, low byte first.
  std::vector<uint8_t> file;
  auto u16 = [&file](uint32_t v) { file.push_back(uint8_t(v)), file.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  const uint32_t image = 220 * 90, offset = 54 + 1024;
  file.push_back('B'), file.push_back('M');
  u32(offset + image), u32(0), u32(offset), u32(40), u32(220), u32(90), u16(1), u16(8), u32(0), u32(image), u32(0),
      u32(0), u32(256), u32(0);
  // Palette entries are stored blue, green, red, reserved. Index 10, used by the strokes, is
  // therefore blue 10, green 245, red 5.
  for (int i = 0; i < 256; ++i)
    file.push_back(uint8_t(i)), file.push_back(uint8_t(255 - i)), file.push_back(uint8_t(i / 2)), file.push_back(0);
  // BMP rows are padded to a multiple of four bytes. 220 already is one, so no padding is written;
  // another width might need it. With a positive height the first row written is the bottom one.
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 220; ++x) {
      // The first part is a sawtooth band five rows thick that drops by up to 11 rows every 36
      // columns: at x 21 the offset is 21 / 3 = 7, giving rows 50 to 54. The second part adds
      // upright bars four pixels wide every 53 columns.
      const bool stroke = (x > 20 && x < 200 && std::abs(y - 45 - (x % 36) / 3) < 3) || (x % 53 < 4 && y > 20 && y < 70);
      // Background indexes stay between 180 and 209, well away from the stroke's 10. At x 219, y
      // 89 the sum 36 + 14 = 50 wraps to 20, giving 200.
      file.push_back(stroke ? 10 : uint8_t(180 + (x / 6 + y / 6) % 30));
    }
  return file;
}

// Lists two pictures but can read only the first. Asking for wide.bmp gives no value, as for a
// file that cannot be read.
class SceneCaptchaFiles : public FakeCaptchaFiles {
 public:
  std::string Folder() override { return "C:\\Tirnavel\\captcha\\"; }
  std::vector<std::string> Pictures() override { return {"cat_7k2q.bmp", "wide.bmp"}; }
  std::optional<std::vector<uint8_t>> Read(const std::string& name) override {
    if (name == "cat_7k2q.bmp") return CaptchaFile();
    return std::nullopt;
  }
};

// Answers lookups from a fixed table, and an unknown id yields no value. Job 12, the number paired
// with AutoPotion, is named Assassin; every other number is named Swordman.
class SceneReporterData : public FakeMacroReporterData {
 public:
  std::optional<Actor> FindActor(uint32_t id) override {
    static const std::map<uint32_t, Actor> actors = {{2000001, {"Botmaster", 4}},
                                                     {2000002, {"AutoPotion", 12}},
                                                     {2000003, {"이상한사냥꾼", 11}},
                                                     {2000004, {"AVeryLongCharacterNameThatIsCut", 1}}};
    auto found = actors.find(id);
    if (found == actors.end()) return std::nullopt;
    return found->second;
  }
  std::string JobName(int32_t job) override { return job == 12 ? "Assassin" : "Swordman"; }
};

}  // namespace

void ParaShopScene(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{186, "Goods on sale"}, {166, "Items to buy"}, {2530, "Bought items"}, {295, "Don't ask the count"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddButtons(h.Resources());
  auto& b = h.Resources().bitmaps;
  // The slot backs, the count check box and the bottom button bar.
  for (const char* piece : {"btnbar_left2", "btnbar_mid2", "btnbar_right2"})
    b[kBasic + piece + ".bmp"] = Art(piece[7] == 'm' ? 8 : 20, 29, [](int, int y) -> uint32_t {
      // The seventh index of the piece name, just past "btnbar_", is l, m or r; only the middle
      // piece is 8 pixels wide instead of 20.
      return y == 0 ? 0xFFB8B4AC : 0xFFE6E2DA;
    });
  b[kBasic + "itemwin_mid.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 31 || y == 31 ? 0xFFD8D4CC : 0xFFF8F6F2;
  });
  // Inside this loop the name state means the file stem and hides the client state. Its character
  // 9 follows "checkbox_" and is the digit that decides whether the inner square is drawn.
  for (const char* state : {"checkbox_1", "checkbox_0"})
    b[kUi + state + ".bmp"] = Art(11, 11, [on = state[9] == '1'](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 10 || y == 10) return 0xFF505A70;
      return on && std::abs(x - 5) <= 2 && std::abs(y - 5) <= 2 ? 0xFF304070 : 0xFFFFFFFF;
    });
  auto& table = state.m_itemTables.Items();
  const struct {
    int32_t id, type, price, stock;
    const char* name;
    const char* resource;
    uint32_t colour;
  } kGoods[] = {
      {501, 0, 50, 120, "빨간 포션", "red_potion", 0xFFD03030},
      {502, 0, 200, 0, "주황 포션", "orange_potion", 0xFFE08020},
      {1101, 5, 12000, 3, "Sword", "sword", 0xFFA0A0A8},
      {2301, 4, 10, -1, "솜 셔츠", "cotton_shirt", 0xFFE0D0A0},
  };
  // The lists belong to the client state and the goods are appended, so without clearing, a second
  // run would add to the entries of the first.
  state.Shops().ClearNpcShopLists();
  for (const auto& g : kGoods) {
    NameItem(table, b, g.id, g.name, g.resource, g.colour);
    ITEM_INSTANCE item;
    item.SetItemId(g.id);
    item.type = g.type;
    item.price = item.secondPrice = g.price;
    item.count = g.stock;
    item.index = -1;
    item.identified = 1;
    state.Shops().npcShopItems.Append(item);
  }
  // The reference member rules out assigning a new value to an existing object, so each run builds
  // a fresh one. Being static, it stays alive for the windows after this function returns.
  static std::unique_ptr<SceneParaTrade> trade;
  trade = std::make_unique<SceneParaTrade>(state);
  for (const auto& [id, count] : {std::pair{501, 12}, std::pair{1101, 1}}) {
    // This is a separate copy, so setting its count to the amount picked leaves the shop entry's
    // stock of 120 untouched. At the listed prices the picks come to 12 x 50 + 1 x 12000 = 12600.
    ITEM_INSTANCE pick = state.Shops().npcShopItems.FindByIdText(std::to_string(id));
    pick.count = count;
    state.Shops().npcPurchaseItems.Append(pick);
  }
  auto* shop = Place(m, new UIParaItemShopWnd(*trade), 10, 10, 280, 120);
  // Heights grow by 32, the size of a slot tile: 120 + 2 x 32 = 184 gives room for the four goods,
  // and 152 below is one row less.
  shop->SendMsg(nullptr, WindowMsg::Resize, 7, 280, 184);
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 0);
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  auto* picks = Place(m, new UIParaItemPurchaseWnd(*trade), 300, 10, 280, 120);
  picks->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 152);
  picks->SendMsg(nullptr, WindowMsg::Rebuild);
  auto* result = Place(m, new UIParaResultWnd(*trade), 10, 210, 280, 120);
  // Entry 1 is left out because its stock is 0. These items go straight into the window, not
  // through the shop lists.
  for (const auto& g : {kGoods[0], kGoods[2], kGoods[3]}) {
    ITEM_INSTANCE item;
    item.SetItemId(g.id);
    item.type = g.type;
    item.price = item.secondPrice = g.price;
    item.count = g.id == 501 ? 12 : 1;
    item.index = -1;
    item.identified = 1;
    result->AppendItem(item);
  }
  result->SendMsg(nullptr, WindowMsg::ShopMode, 152);  // three entries: three rows
  result->Move(10, 190);
  result->SendMsg(nullptr, WindowMsg::Rebuild);
  h.Frames(1);
}

void ChoiceBoxScene(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{1299, "Close"}});
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  auto& table = state.m_itemTables.Items();
  const std::string art = kUi + "selectpackage\\";
  // The three areas are a title strip of 17 rows, the package list left of x 173 and the item list
  // to its right. The click at the end of the scene relies on the first two.
  b[art + "bg_select.bmp"] = Art(387, 283, [](int x, int y) -> uint32_t {
    if (y < 17) return 0xFF404858;
    return x < 173 ? 0xFFE8E4DC : 0xFFF4F2EE;
  });
  b[art + "btn_set_list.bmp"] = Block(155, 32, 0xFFFFFFFF, 0xFFB0A890);
  b[art + "btn_set_press.bmp"] = Block(155, 32, 0xFFFFE8B0, 0xFFC08020);
  b[art + "btn_set_empty.bmp"] = Block(155, 32, 0xFFEDEAE4, 0xFFD8D4CC);
  b[art + "item_list.bmp"] = Block(196, 32, 0xFFFFFFFF, 0xFFB0A890);
  b[art + "item_list_time.bmp"] = Block(196, 32, 0xFFF0F4FF, 0xFF5070C0);
  b[art + "item_list_ranop.bmp"] = Block(196, 32, 0xFFF4FFF0, 0xFF50A050);
  b[art + "item_list_timeran.bmp"] = Block(196, 32, 0xFFFFF0F4, 0xFFC05070);
  for (const char* stem : {"btn_close", "btn_select"})
    for (const char* look : {"_0", "_1", "_2"})
      b[art + stem + look + ".bmp"] = Block(48, 20, 0xFFD8E0F0, 0xFF405070);
  NameItem(table, b, 23000, "Warrior's Choice Box", "box", 0xFFC09040);
  NameItem(table, b, 501, "빨간 포션", "red_potion", 0xFFD03030);
  NameItem(table, b, 1101, "Sword", "sword", 0xFFA0A0A8);
  NameItem(table, b, 2301, "솜 셔츠", "cotton_shirt", 0xFFE0D0A0);
  // The window receives this box by address, so it must outlast the function. It is emptied first
  // because a static keeps its sets between runs, and AddItem would add to them again.
  static state::PackageItemBox box;
  box = {};
  box.boxItemId = 23000;
  const char* names[] = {"Knight's package", "A package with a very long name that is cut", "Healer's package",
                         "Archer's package", "Thief's package", "Merchant's package", "Mage's package",
                         "Novice's package"};
  // Set numbers start at 1 while the names are indexed from 0.
  for (int p = 0; p < 8; ++p) box.GetOrAddSet(p + 1, names[p]);
  // The reference is taken after the loop, so adding sets can no longer disturb it.
  state::PackageItemSet& chosen = box.sets[1];
  // The five rows cover each pairing of zero and nonzero in the third and last arguments: neither,
  // 168 alone, 1 alone, and 72 with 1. That matches the four item_list backs made above.
  chosen.AddItem(501, 30, 0, 0, 0);
  chosen.AddItem(1101, 1, 0, 7, 0);
  chosen.AddItem(2301, 1, 168, 0, 0);
  chosen.AddItem(1101, 1, 0, 0, 1);
  chosen.AddItem(2301, 1, 72, 4, 1);
  auto* w = Place(h.Mgr(), new CChoicePackageItemBoxWnd(), 10, 10, 387, 283);
  w->SendMsg(nullptr, WindowMsg::OpenBox, state::PackBox(&box), 23000, 5);
  // The box must be open before this click, since its sets fill the rows. 17 skips the title strip
  // and 34 the first row, so y 56 lands five pixels into the second.
  w->OnLBtnDown(60, 17 + 34 + 5);
  h.Frames(1);
}

void CaptchaScene(UiHarness& h) {
  h.SceneMessages({});
  AddFrameArt(h.Resources());
  AddButtons(h.Resources());
  static SceneCaptchaFiles files;
  auto* reg = Place(h.Mgr(), new UICaptchaRegisterWnd(files), 10, 10, 290, 211);
  // Setting the row and then sending the message with the list as its sender plays the part of a
  // user's choice. Row 0 is the one picture that Read can supply.
  reg->Files()->SetCurSel(0);
  reg->SendMsg(reg->Files(), WindowMsg::ChooseListRow, 0);
  reg->Answer()->SetText("7k2q");
  auto* preview = Place(h.Mgr(), new UICaptchaPreviewWnd(), 320, 10, 220, 90);
  // The preview gets its picture as compressed pieces, not from the file list. If compression
  // fails the window is still drawn, but no picture is begun.
  const std::optional<std::vector<uint8_t>> compressed = state::macro::CompressPicture(CaptchaFile());
  if (compressed) {
    const state::macro::CaptchaKey key = {'P', 'R', 'V', '1'};
    // The announced size has only 16 bits. The raw file of 20878 bytes is far below 65535, but a
    // much larger picture could be cut short by the cast.
    preview->BeginPicture(key, static_cast<uint16_t>(compressed->size()));
    // Every piece carries the same key as the start call. The last one is shortened to what
    // remains, since a span may not reach past its data: 2500 bytes would go as 1024, 1024 and
    // 452.
    for (size_t at = 0; at < compressed->size(); at += 1024)
      preview->AddPiece(key, std::span(*compressed).subspan(at, std::min<size_t>(1024, compressed->size() - at)));
  }
  h.Frames(1);
}

void MacroReporterScene(UiHarness& h) {
  h.SceneMessages({{2887, "Character"}, {2888, "Range"}});
  AddFrameArt(h.Resources());
  AddButtons(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kUi + "btn_q_active.bmp"] = Block(42, 20, 0xFFE0E0E0, 0xFF808080);
  b[kUi + "btn_q_active_a.bmp"] = Block(42, 20, 0xFFB0E0B0, 0xFF208020);
  b[kBasic + "que_close_on.bmp"] = b[kBasic + "que_close_off.bmp"] = Art(13, 13, [](int x, int y) -> uint32_t {
    return x == y || x == 12 - y ? 0xFFC03030 : 0xFFF0E8E8;
  });
  static SceneReporterData data;
  // The static data keeps its saved settings between runs, so they are reset before the window is
  // made.
  data.Saved() = {};
  auto* w = Place(h.Mgr(), new UIMacroReporterWnd(data), 10, 10, 209, 308);
  // These are exactly the four ids that FindActor knows.
  for (uint32_t id : {2000001u, 2000002u, 2000003u, 2000004u}) w->AddUser(id);
  w->SendMsg(nullptr, WindowMsg::Command, UIMacroReporterWnd::kRadioId, 1);
  // The pop-up is filled by hand and does not look anything up, so its texts must be kept in step
  // with the entry for id 2000002.
  auto* info = Place(h.Mgr(), new UIMacroUserInfoWnd(), 25, 110, 200, 37);
  info->name = "AutoPotion";
  info->jobName = "Assassin";
  h.Frames(2);
}

}  // namespace uiharness
