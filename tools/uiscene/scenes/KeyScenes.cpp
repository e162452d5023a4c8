// The scenes of the key and option windows: the hot-key settings window on
// its interface tab (two pages, a selected row with its prompt, a refused
// key), the hot-key guide with an action held down, the chat filter window
// bound to a tab and scrolled, the game option window and the rebirth window,
// from art made here.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/MsgStringTable.h"
#include "ui/chat/UIBattleMsgOptionWnd.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/gameoptions/UIGameOptionWnds.h"
#include "ui/hotkeys/UIHotKeyWnd.h"
#include "ui/hotkeys/UIHotkeyGuideWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "scenes/ItemArt.h"
#include "fakes/ui/chat/ChatWindowPortsFakes.h"
#include "fakes/ui/gameoptions/GameOptionPortsFakes.h"
#include "fakes/ui/hotkeys/HotKeyWindowPortsFakes.h"

namespace uiharness {

// Builds three scenes, the hot-key settings, the hot-key guide and the option windows, by running
// the windows over fake services and steering them with direct calls and messages in place of real
// input. Each scene starts with Prepare, which picks the language, loads the texts, adds the art
// and registers the hot-key windows. The hot-key windows and the registry share the one object
// from HotKeyScripts, while the option scene keeps its own static tabs and options. Once a window
// is adopted, created, placed and added, the scene changes its state and draws a few frames.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

const std::string kGuide = kUi + "hotkey_guide\\";

void AddKeyArt(HarnessResources& r) {
  // Runs first, so a bitmap set below replaces frame art of the same name.
  AddFrameArt(r);
  auto& b = r.bitmaps;
  AddCrossCheckBoxArt(b);
  // The arrow widens from its tip by one pixel each way for every two columns. For the left arrow,
  // column 0 has the single row 6 and column 11 has rows 1 to 11; the right arrow mirrors x.
  auto arrow = [](bool left) {
    return Art(12, 12, [left](int x, int y) -> uint32_t {
      const int dx = left ? x : 11 - x;
      return std::abs(y - 6) <= dx / 2 ? 0xFF404040 : 0xFFFF00FF;
    });
  };
  b[kBasic + "arw_left.bmp"] = arrow(true);
  b[kBasic + "arw_right.bmp"] = arrow(false);
  b[kBasic + "itemwin_left.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 0 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "itemwin_right.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 19 ? 0xFF707070 : 0xFFE6E2DA; });
  auto dot = [](uint32_t colour) {
    return Art(14, 14, [colour](int x, int y) -> uint32_t {
      const int dx = x - 7, dy = y - 7;
      return dx * dx + dy * dy <= 25 ? colour : 0xFFFF00FF;
    });
  };
  b[kBasic + "grp_online.bmp"] = dot(0xFF30A040);
  b[kBasic + "grp_offline.bmp"] = dot(0xFFB0B0B0);
  // The Esc and rebirth buttons: a framed strip with a row of dots naming it.
  const std::map<std::string, uint32_t> esc = {{"esc_01", 0xFFB8D0B0}, {"esc_001", 0xFFC0C0E8}, {"esc_02", 0xFFE0C8A0},
                                               {"esc_03", 0xFFE8B0B0}, {"esc_04", 0xFFB0C8E8}, {"esc_05", 0xFFD8E0A0},
                                               {"esc_08", 0xFFA8D8D8}, {"esc_09", 0xFFE0B8D8}, {"esc_10", 0xFFD0D0D0}};
  // The number of dots follows the map's sorted order, not the order written above: esc_001 sorts
  // before esc_01, so it gets one dot, esc_01 two, and esc_10 nine. A new stem in the middle
  // shifts the count of those after it.
  int n = 1;
  for (const auto& [stem, colour] : esc) {
    for (const char* look : {"a", "b", "c"}) {
      // Looks b and c are darker by 0x18 in each channel. One subtraction does for all three
      // because no channel here is below 0x18, so nothing borrows from its neighbour: 0xFFB8D0B0
      // becomes 0xFFA0B898.
      const uint32_t fill = *look == 'a' ? colour : colour - 0x00181818;
      // n is captured by value because it goes up after each stem; the bitmap must keep the count
      // it was made with.
      b[kUi + stem + look + ".bmp"] = Art(222, 20, [fill, n](int x, int y) -> uint32_t {
        if (x == 0 || y == 0 || x == 221 || y == 19) return 0xFF404040;
        // Dots are 5 pixels wide at steps of 8, so the ninth is centred on x 76, well inside the
        // 222-pixel strip.
        for (int d = 0; d < n; ++d)
          if (std::abs(x - (12 + 8 * d)) <= 2 && std::abs(y - 10) <= 2) return 0xFF303030;
        return fill;
      });
    }
    ++n;
  }
  // The same 280 x 143 as the Esc and rebirth windows in OptionWindows.
  b[kUi + "win_msgbox1.bmp"] = Art(280, 143, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 279 || y == 142) return 0xFF4A5A7A;
    return y < 17 ? 0xFF8098C0 : 0xFFF4EFE6;
  });
  // The guide: a keyboard-coloured back, cap highlights and the settings button.
  b[kGuide + "bg_shortcuts.bmp"] = Art(934, 498, [](int x, int y) -> uint32_t {
    if (y > 40 && y < 292 && x > 14 && x < 920) return 0xFFDCD8D0;
    return 0xFFF2EFE8;
  });
  b[kGuide + "bt_keyboard.bmp"] = Block(36, 36, 0xFFF0C860, 0xFF806020);
  b[kGuide + "bt_enter2.bmp"] = Block(36, 75, 0xFFF0C860, 0xFF806020);
  // Left, middle and right pieces of a wider cap. The side rim is on the outer pieces alone, so
  // middle pieces can repeat between them without seams.
  b[kGuide + "bt_left.bmp"] = Art(6, 36, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || y == 35 ? 0xFF806020 : 0xFFF0C860;
  });
  b[kGuide + "bt_mid.bmp"] = Art(6, 36, [](int, int y) -> uint32_t { return y == 0 || y == 35 ? 0xFF806020 : 0xFFF0C860; });
  b[kGuide + "bt_right.bmp"] = Art(6, 36, [](int x, int y) -> uint32_t {
    return x == 5 || y == 0 || y == 35 ? 0xFF806020 : 0xFFF0C860;
  });
  b[kGuide + "bt_keysettings_normal.bmp"] = Block(150, 26, 0xFFD0E0F0, 0xFF405070);
  b[kGuide + "bt_keysettings_over.bmp"] = Block(150, 26, 0xFFC0D4EC, 0xFF405070);
  b[kGuide + "bt_keysettings_press.bmp"] = Block(150, 26, 0xFFA8C0E0, 0xFF405070);
}

// Hot-key scripts of the scenes: skill bars of nine keys, 40 interface
// entries with a few bound, 12 emotions.
class SceneHotKeys : public ui::FakeHotKeyWindowServices {
 public:
  int GroupSize(int group) override { return group == 1 ? 40 : group == 2 ? 12 : 9; }
  // Slots equal indexes here, and -1 marks an index past the group's end: in group 2, index 11
  // gives 11 and index 12 gives -1.
  int SlotIndex(int group, int index) override { return index < GroupSize(group) ? index : -1; }
  // Builds the answer afresh on each call from the group and slot, so nothing a window assigns is
  // stored here. Group 1 is the interface list, group 2 the emotions, and other groups are skill
  // bars.
  ui::HotKeyBinding Binding(int group, int slot) override {
    static const char* const kInterface[] = {"상태창", "장비창", "스킬창", "퀘스트", "옵션", "파티창", "채팅방",
                                             "친구창", "월드맵", "소지품", "길드창", "미니맵"};
    static const char* const kInterfaceEnglish[] = {"Status", "Equipment", "Skills",  "Quests",    "Options", "Party",
                                                    "Chat room", "Friends", "World map", "Inventory", "Guild", "Minimap"};
    ui::HotKeyBinding b;
    if (group == 1) {
      b.action = slot < 12 ? (english ? kInterfaceEnglish : kInterface)[slot] : "Interface action " + std::to_string(slot);
      // Key and modifier pairs in the order of the names above, so the tables must stay in step.
      // Modifier 18 is Alt and 17 is Ctrl, as KeyText spells them. The ninth entry, the world map,
      // is left without a key.
      static const int32_t kKeys[][2] = {{'A', 18}, {'Q', 18}, {'S', 18}, {'U', 18}, {'O', 18}, {'Z', 18},
                                         {'C', 18}, {'H', 18}, {0, 0},    {'E', 18}, {'G', 18}, {9, 17}};
      if (slot < 12) b.key = kKeys[slot][0], b.modifier = kKeys[slot][1];
      // Overrides the general name given above. HotKeySettings selects this row for its refused
      // key.
      if (slot == 31) b.key = 13, b.action = english ? "Toggle chat input" : "채팅 입력 전환";
      if (slot == 47) b.key = 'V', b.modifier = 18;
    } else {
      b.action = (group == 2 ? "Emotion " : "Skill slot ") + std::to_string(slot + 1);
      // Skill slots take the function keys: slot 0 is 112, F1, and slot 8 is 120, F9. Emotions
      // have no key.
      b.key = group == 2 ? 0 : 112 + slot;
    }
    // An unbound slot skips KeyText, which would turn key 0 into a one-character string holding a
    // null.
    if (b.key != 0) {
      std::string text;
      KeyText(b.key, b.modifier, &b.text);
    }
    return b;
  }
  // Letters need no table, because their key codes equal their character codes: 'S' with modifier
  // 18 gives "Alt+S". Function keys subtract 111, so 112 reads F1. The result is written without a
  // check, so text must point to a string.
  bool KeyText(int32_t key, int32_t modifier, std::string* text) override {
    std::string name = key >= 112 && key <= 123 ? "F" + std::to_string(key - 111)
                       : key == 13             ? std::string("Enter")
                       : key == 9              ? std::string("Tab")
                                               : std::string(1, char(key));
    *text = (modifier == 18 ? "Alt+" : modifier == 17 ? "Ctrl+" : modifier == 16 ? "Shift+" : "") + name;
    return true;
  }
  // The scene draws a Latin code page: its own action names in English.
  bool english = false;
};

// One object for the whole run, made on the first call. Prepare sets its language, and the windows
// and the registry then see the same setting.
SceneHotKeys& HotKeyScripts() {
  static SceneHotKeys scripts;
  return scripts;
}

class SceneChatTabs : public ui::FakeChatWindowServices {
 public:
  // The lists and the lock are handed out by reference, so changes made through them stay in this
  // object.
  script::SubChatTabList& DockedTabs() override { return docked; }
  script::SubChatTabList& SplitTabs() override { return split; }
  int32_t& DragLock() override { return lock; }
  script::SubChatTabList docked, split;
  int32_t lock = 1;
};

class SceneGameOptions : public ui::FakeGameOptionServices {
 public:
  std::string CCodeText() override { return "C0A1B2"; }
};

void LoadKeyMessages(UiHarness& h) {
  // Texts are found by number, not by wording: 265 and 3129 both read "옵션" but are separate
  // entries. Text 1487 is the refusal for a key that cannot be used alone.
  h.SceneMessages({{218, "취소"}, {1053, "이전"}, {1054, "다음"}, {1486, "변경 할 단축키를 누르거나, 'ESC'키를 눌러 삭제 해 주세요."},
                   {1487, "단일 키로 지정 할 수 없는 키입니다."}, {1488, "지정 할 수 없는 키입니다."},
                   {1491, "스킬바"}, {1492, "인터페이스"}, {1493, "이모션"}, {1494, "단축키 설정 창"},
                   {1518, "지정안함"}, {1700, "미지정값"}, {1775, "  채팅모드 OnOff 활성화"}, {3045, "닫기"},
                   {3384, "확인"}, {3595, "스킬바2"}, {3873, "초기화"}, {3874, "구버전"},
                   // The guide.
                   {105, "스테이터스"}, {104, "장착아이템"}, {283, "스킬목록"}, {106, "소지아이템"}, {103, "파티"},
                   {3134, "길드"}, {1317, "퀘스트 목록"}, {2859, "월드보기"}, {2353, "내비게이션"}, {265, "옵션"},
                   {3135, "은행"}, {2350, "리플레이"}, {3136, "우편"}, {2646, "달성과제"}, {3225, "채팅방 개설"},
                   {3137, "캐시 상점"}, {574, "단축키 목록"}, {3138, "앉기"}, {3128, "단축키 안내"}, {3129, "옵션"},
                   {3130, "스킬 단축키 (F1 ~ F9)"}, {3131, "이미지 캡쳐"}, {3132, "확대"}, {3133, "축소"},
                   {3139, "이동"}, {3140, "회전"}, {3147, "한자"}, {3148, "단축키 설정"},
                   // The filter and option windows.
                   {1289, "배틀 메시지 창 표시 정보"}, {1777, " 창 표시 정보"}, {1483, "게임 옵션창"},
                   {1291, "일반 채팅"}, {1277, "파티 채팅"}, {1278, "길드 채팅"}, {1279, "귓속말"},
                   {1280, "아이템 획득"}, {1281, "경험치 획득"}, {1282, "스킬 사용"}, {1283, "상태 이상"},
                   {1284, "공격 실패"}, {1285, "데미지"}, {1286, "시스템"}, {1287, "공지"}, {1288, "전투 정보"},
                   {1331, "외치기"}, {1549, "파티원 찾기 메세지"}, {1618, "배틀 필드"}, {1619, "클랜 채팅"},
                   {1620, "제련 알림"}, {1622, "거래 정보"}, {1623, "상점 정보"}, {2365, "클랜 알림"},
                   {2980, "업적 알림"}});
}

void Prepare(UiHarness& h) {
  // Set before a window is built, so the bindings it reads are already in the right language.
  HotKeyScripts().english = h.LatinTexts();
  LoadKeyMessages(h);
  AddKeyArt(h.Resources());
  // The registry gets a pointer, which stays valid because the object is static.
  RegisterHotKeyWindows(h.Mgr().Registry(), &HotKeyScripts());
}

}  // namespace

void HotKeySettings(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  auto* wnd = new UIHotKeyWnd(HotKeyScripts());
  m.Adopt(wnd);
  wnd->SetId(UIHotKeyWnd::kWindowId);
  wnd->Create(460, 460);
  wnd->Move(90, 10);
  m.AddWindow(wnd);
  // The window is made by hand, so it is also entered under its id for the manager to find it by
  // name.
  m.SetNamedWindow(UIHotKeyWnd::kWindowId, wnd);
  // Brings up the interface tab, whose rows come from group 1 of SceneHotKeys.
  wnd->SendMsg(nullptr, WindowMsg::TabChanged, 2);
  h.Frames(2);
  // Row 4 ("옵션") selected, then Space alone refused on the chat-input row.
  wnd->OnLBtnDown(60, wnd->RowTop(4) + 5);
  // Asks for Alt+P on the selected row, which had Alt+O; none of the interface bindings above uses
  // P.
  wnd->AssignKey(UIHotKeyWnd::kUsable, 'P', 18);
  wnd->SelectRow(31);
  // 32 is the space bar and 0 means no modifier. This comes last so that the refusal is what the
  // final frames show.
  wnd->AssignKey(UIHotKeyWnd::kUsable, 32, 0);
  h.Frames(3);
}

void HotKeyGuide(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  auto* guide = new UIHotkeyGuideWnd(HotKeyScripts());
  m.Adopt(guide);
  guide->Create(UIHotkeyGuideWnd::kWidth, UIHotkeyGuideWnd::kHeight);
  guide->Move(3, 3);
  m.AddWindow(guide);
  // "스킬목록" held (Alt + S), on the second frame.
  h.Frames(1);
  // Counted from zero, so this is the third action. The state is set directly, with no mouse
  // press, after a first frame with the button up.
  guide->ActionButtons()[2]->SetState(2);
  h.Frames(2);
}

void OptionWindows(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  static SceneChatTabs tabs;
  static SceneGameOptions options;
  script::SUB_CHAT_TAB tab;
  // The tab the filter belongs to: over a game folder without a chat layout
  // (the sample world), the one tab the chat window makes for itself.
  tab.name = h.InWorld() ? UINewChatWnd::kLoneTabName : "전체";
  // Two on, one off: 2, 5, 8 and so on to 20 are off, which leaves 15 of the 22 on and a mixed
  // column of ticks.
  for (int i = 0; i < 22; ++i) tab.options[i] = i % 3 != 2;
  // The tab must be in the list before the command below binds the filter window to it.
  tabs.docked[0] = tab;
  auto* filter = new UIBattleMsgOptionWnd(tabs);
  m.Adopt(filter);
  filter->Create(280, 200);
  filter->Move(10, 10);
  m.AddWindow(filter);
  filter->SendMsg(nullptr, WindowMsg::Command, 188, 0, 1, 0);
  // One wheel notch is 120 and a negative value scrolls down. The hover follows, so it lands on
  // the list as scrolled.
  filter->OnWheel(-120);
  // y is 63: past the 17-pixel title and two rows of 20, then 6 pixels into the third visible row.
  filter->OnMouseHover(60, 17 + 2 * 20 + 6);

  auto* esc = new UIEscOptionWnd(options);
  m.Adopt(esc);
  esc->Create(280, 143);
  esc->Move(330, 10);
  m.AddWindow(esc);

  auto* rebirth = new UIRebirthWnd();
  m.Adopt(rebirth);
  rebirth->Create(280, 143);
  rebirth->Move(330, 200);
  m.AddWindow(rebirth);
  h.Frames(3);
}

}  // namespace uiharness
