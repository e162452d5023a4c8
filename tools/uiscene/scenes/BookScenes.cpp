// The book window: a Korean book on its second page, its page colour from
// the book's colour line, colour codes in the text and the page count in
// the caption.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "state/ClientState.h"
#include "ui/book/UIBookWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/book/BookWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

class SceneBooks : public ui::FakeBookFacts {
 public:
  std::string BookTitle(const std::string&) override { return "여행자의 일지"; }
  bool ReadBook(const std::string&, std::string* text) override {
    *text = "%F4ECD8\n";
    for (int i = 1; i <= 19; ++i) *text += "첫 장의 " + std::to_string(i) + "번째 줄.\n";
    *text += "^8B0000둘째 장^000000: 프론테라 남문을 나서면 포링들이 뛰노는 들판이 펼쳐진다.\n";
    *text += "길은 서쪽으로 굽어 숲으로 들어가고, 숲 끝에는 오래된 탑이 서 있다.\n";
    *text += "탑의 문은 해가 질 때만 열린다고 전해진다.\n";
    *text += "\n";
    *text += "The traveller's notes end here; the rest of the page is left blank.\n";
    return true;
  }
  int32_t Bookmark(const std::string&) override { return 2; }
};

}  // namespace

void BookWindowScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  static SceneBooks books;
  RegisterBookWindow(m.Registry(), &books);
  if (UIWindow* w = m.MakeWindow(UIBookWnd::kWindowId)) {
    w->SendMsg(nullptr, WindowMsg::OpenBook, reinterpret_cast<intptr_t>("1101"), UIBookWnd::kRead, 0);
    w->Move(10, 10);
  }
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
