// The edition's NPC dialog (351) over a field: the bottom strip with two lines
// and its "next" button, and the centred panel's menu with the third choice
// picked over OK and close; the quest help page (355) beside it. The strip and
// panel art and the buttons are made here.
#include <cstdlib>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/MsgStringTable.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/npc/NpcWindowPorts.h"
#include "ui/quests/UIQuestDialogWnd.h"
#include "ui/quests/UIRenewQuestHelpWnd.h"
#include "scenes/ItemArt.h"
#include "fakes/ui/npc/NpcWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// The field lies below everything (drawing layer 0), as the world does.
class Meadow : public UIWindow {
 public:
  Meadow() { SetWindowClass(0); }
  void OnDraw() override {
    ClearDC(0x3C8A4E);
    for (int y = 0; y < height_; y += 29) FillRect(0, y, width_, 2, 0xFF4E9A5C);
  }
};

// A rounded dark plate with a thin gold rim, see-through outside its corners.
std::shared_ptr<CBitmapRes> Plate(int width, int height, int from) {
  return Art(width, height, [=](int x, int y) -> uint32_t {
    if (x < from) return 0xFFFF00FF;
    const int lx = x - from, w = width - from;
    const int dx = std::min(lx, w - 1 - lx), dy = std::min(y, height - 1 - y);
    if (dx + dy < 6) return 0xFFFF00FF;
    if (dx < 2 || dy < 2) return 0xFFC8A860;
    return 0xFF1E2430;
  });
}

std::shared_ptr<CBitmapRes> DialogButton(uint32_t fill, int kind) {
  return Art(71, 34, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 70 || y == 33) return 0xFFC8A860;
    const int cx = x - 35, cy = y - 17;
    bool on = false;
    if (kind == 0) on = cx >= -5 && cx <= 5 && std::abs(cy) <= (5 - cx) / 2 + 1 && cx >= std::abs(cy) * 2 - 5;
    if (kind == 1) on = std::abs(cx) <= 7 && std::abs(cy) <= 1;
    if (kind == 2) on = std::abs(cx) <= 5 && (cx == cy || cx == -cy);
    return on ? 0xFFF0F0F0 : fill;
  });
}

void AddDialogArt(HarnessResources& r) {
  AddFrameArt(r);
  auto& b = r.bitmaps;
  const std::string dialog = kUi + "UIRenewal\\dialog\\";
  // The strip is 1920 wide and right-aligned: its plate starts far enough in
  // that a 1024-wide screen shows its left rim.
  b[dialog + "mainquest_1.tga"] = Plate(1920, 242, 1920 - 1000);
  b[dialog + "mainquest_2.tga"] = Plate(696, 250, 0);
  const struct {
    const char* stem;
    uint32_t fill;
    int kind;
  } buttons[] = {{"btn_next_a", 0xFF3050A0, 0}, {"btn_ok_a", 0xFF307040, 1}, {"btn_close_a", 0xFF803030, 2}};
  for (const auto& s : buttons)
    for (const char* look : {"_normal", "_mouseon", "_pressed", "_disabled"})
      b[dialog + s.stem + look + ".bmp"] = DialogButton(std::string(look) == "_normal" ? s.fill : s.fill + 0x00181818,
                                                         s.kind);
}

ui::NpcTalkServices& Services() {
  static ui::FakeNpcTalkServices services;
  return services;
}

void Prepare(UiHarness& h) {
  h.SceneMessages({{3923, "퀘스트 도움말"},
                     {3924, "종류 선택으로 퀘스트를 골라 봅니다."},
                     {3925, "검색창에 퀘스트 이름을 넣어 찾습니다."},
                     {3926, "체크한 퀘스트만 간략히 보입니다."},
                     {3927, "전체 체크로 한 번에 고릅니다."},
                     {3928, "NPC 그림을 누르면 길 안내가 시작됩니다."},
                     {3929, "퀘스트 링크를 눌러도 안내됩니다."},
                     {3930, "안내 중에는 내비게이션 창이 열립니다."},
                     {3931, "목적지에 가까워지면 안내가 끝납니다."},
                     {3932, "다시 누르면 안내가 새로 시작됩니다."},
                     {3933, "길 안내는 채팅창에도 표시됩니다."},
                     {3934, "일부 NPC는 순간이동을 도와 줍니다."},
                     {3935, "간략 보기에 퀘스트가 표시됩니다."},
                     {3936, "오른쪽 클릭으로 메뉴를 엽니다."},
                     {3937, "퀘스트 보기: 창에서 보여 줍니다."},
                     {3938, "간략 보기 끄기: 목록에서 뺍니다."}});
  AddDialogArt(h.Resources());
  RegisterQuestDialogWindow(h.Mgr().Registry(), &Services());
  RegisterQuestHelpWindow(h.Mgr().Registry());
}

void Line(UIWindow* w, const char* text, uint32_t npc) {
  w->SendMsg(nullptr, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>(text), npc);
}

}  // namespace

void QuestDialogScene(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  Place(m, new Meadow(), 0, 0, m.ScreenWidth(), m.ScreenHeight());
  UIWindow* d = m.MakeWindow(351);
  d->SendMsg(nullptr, WindowMsg::SetDialogMode, 0);
  Line(d, "[Guide Lyra]", 110001);
  Line(d, "The road north is closed. Bring me five jellopies and I will show you the old path.", 110001);
  d->SendMsg(nullptr, WindowMsg::ShowNextButton);
  h.Frame();
  h.Frame();
}

void QuestDialogMenuScene(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  Place(m, new Meadow(), 0, 0, m.ScreenWidth(), m.ScreenHeight());
  m.MakeWindow(355);
  UIWindow* d = m.MakeWindow(351);
  d->SendMsg(nullptr, WindowMsg::SetDialogMode, 2);
  d->SendMsg(nullptr, WindowMsg::SetOwnerId, 110001);
  d->SendMsg(nullptr, WindowMsg::Clear);
  for (const char* choice : {"I will help.", "Tell me more.", "Not now."})
    d->SendMsg(nullptr, WindowMsg::AddChoice, reinterpret_cast<intptr_t>(choice));
  d->SendMsg(nullptr, WindowMsg::NextPage);
  d->SendMsg(nullptr, WindowMsg::LineDown);
  d->SendMsg(nullptr, WindowMsg::LineDown);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
