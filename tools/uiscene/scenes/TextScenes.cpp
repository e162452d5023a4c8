// Scenes of text as players read it: message boxes with texts that break
// into rows, a tag-text viewer laying out its mark-up (font sizes, colours,
// bold and italic runs, links, Korean), and item rows shortened with "..."
// to their window.
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/manager/UIWindowMgr.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);
void AddListArt(HarnessResources& r);
void AddMessageBoxArt(HarnessResources& r);

namespace {

// A frame with a title bar and a light body.
class TitledFrame : public UIFrameWnd {
 public:
  explicit TitledFrame(std::string title) : title_(std::move(title)) {}
  void OnDraw() override {
    DrawTitleBar(true, title_);
    DrawBodyBack(17);
  }

 private:
  std::string title_;
};

}  // namespace

// An OK box with a long Korean text in three rows and a yes/no box whose
// Korean text carries numbers.
void MessageBoxes(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  AddMessageBoxArt(h.Resources());
  auto* notice = new UIMessageBox();
  m.Adopt(notice);
  notice->Init(h.Say("친구로 등록된 이름과 비슷하지만 등록된 이름이 아닙니다. 아는사람인지 확인하십시요.",
                     "The name is like one on your friend list, but it is not the same. Do you know this person?"),
               0, true, 0, h.Say("메시지", "Message"), 280, 120, false, nullptr);
  notice->Move(30, 30);
  m.AddWindow(notice);
  auto* ask = new UIMessageBox();
  m.Adopt(ask);
  ask->Init(h.Say("정말로 아이템을 구매하시겠습니까? 구매하실 경우 1,500캐시가 차감됩니다.",
                  "Do you really buy this item? 1,500 cash will be taken."),
            2, true, 0, "Message", 280, 120, false, nullptr);
  ask->Move(30, 170);
  m.AddWindow(ask);
  h.Frame();
  h.Frame();
}

// The general box as an English edition shows it (language type 1, the
// Western European code page): the server list's time-out, a lost session,
// Apply of settings that need a restart and a cash purchase, each with its
// message text (the scene's own, or the game folder's) and the program's own
// caption "메시지".
void EditionBoxes(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  h.SetLanguageType(1);
  h.SceneMessages({{1, "The connection to the server failed."},
                   {2, "The connection to the server was lost."},
                   {3168, "The game must restart for these settings. Do you agree?"},
                   {3771, "%d cash will be used. Do you buy them?"}});
  AddMessageBoxArt(h.Resources());
  char purchase[256];
  std::snprintf(purchase, sizeof purchase, m.MsgText(3771), 1500);
  const std::tuple<std::string, int, int, int> boxes[] = {
      {m.MsgText(1), 0, 10, 10}, {m.MsgText(2), 0, 300, 10}, {m.MsgText(3168), 2, 10, 140}, {purchase, 2, 300, 140}};
  for (const auto& [text, kind, x, y] : boxes) {
    auto* box = new UIMessageBox();
    m.Adopt(box);
    box->Init(text, kind, true, 0, "메시지", 280, 120, false, nullptr);
    box->Move(x, y);
    m.AddWindow(box);
  }
  h.Frame();
  h.Frame();
}

// A tag-text viewer in a frame: a bold heading in a larger font, a coloured
// run, an italic run, a colour code, a web link and a map link, Korean text
// that breaks at the viewer's width and a hard line break.
void MarkupViewer(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddListArt(h.Resources());
  auto* frame = new TitledFrame("알림판");
  m.Adopt(frame);
  frame->Create(280, 200);
  frame->Move(20, 20);
  m.AddWindow(frame);
  auto* viewer = frame->NewChild<UITagTextViewer>();
  viewer->Create(264, 170);
  viewer->Move(8, 24);
  frame->AddChild(viewer);
  viewer->AddLine("<FONT SIZE=16><B>오늘의 소식</B></FONT>");
  viewer->AddLine("<FONT COLOR=c02020>공성전</FONT>이 오늘 밤 9시에 시작됩니다. <I>Good luck</I> to every guild!");
  viewer->AddLine("^0000ff파란 글씨^000000 and black again; 자세한 내용은 <URL>홈페이지<INFO>https://example.org/"
                  "</INFO></URL>에서 보세요.");
  viewer->AddLine("집합 장소: <NAVI>프론테라 성문<INFO>prontera,150,80,</INFO></NAVI>");
  h.Frame();
  h.Frame();
}

// Item rows in a narrow window: long names cut with "..." to the window's
// width, a refined item with its slot count, and a short name left whole.
void ItemRows(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& table = h.State().m_itemTables.Items();
  table[13601].identifiedName = table[13601].unidentifiedName = "Main Gauche";
  table[13601].cardSlots = 3;
  table[2301].identifiedName = table[2301].unidentifiedName = h.Say("솜 셔츠", "Cotton Shirt");
  table[2302].identifiedName = table[2302].unidentifiedName = "아주 길고 긴 이름을 가진 전설의 망토";
  table[2303].identifiedName = table[2303].unidentifiedName = "An extraordinarily long cloak name";

  class Rows : public TitledFrame {
   public:
    Rows() : TitledFrame("아이템") {}
    void OnDraw() override {
      TitledFrame::OnDraw();
      int y = 24;
      for (const ITEM_INSTANCE& item : items) {
        DrawItemText(8, y, item, 0x0000FF, true);
        y += 18;
      }
    }
    std::vector<ITEM_INSTANCE> items;
  };
  auto* rows = new Rows();
  m.Adopt(rows);
  for (auto [id, type, refine] : {std::tuple{13601, 4, 7}, {2301, 4, 0}, {2302, 4, 4}, {2303, 4, 0}}) {
    ITEM_INSTANCE item;
    item.SetItemId(id);
    item.type = type;
    item.refine = refine;
    item.identified = 1;
    rows->items.push_back(item);
  }
  rows->Create(180, 100);
  rows->Move(20, 20);
  m.AddWindow(rows);
  h.Frame();
  h.Frame();
  for (int id : {13601, 2301, 2302, 2303}) table.erase(id);
}

}  // namespace uiharness
