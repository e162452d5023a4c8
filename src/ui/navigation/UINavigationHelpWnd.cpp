/*
 * Shows a fixed page of help lines in a text viewer below a title bar. OnCreate walks kLines once
 * and hands each line to the viewer, so the page does not change while the window is open. Each
 * number is looked up through Text, which prefers the message table and falls back to kTexts. The
 * close button comes back to HandleMsg as a Command that deletes the window.
 */
#include "ui/navigation/UINavigationHelpWnd.h"

#include <cstring>

#include "ui/controls/UIButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

// Pairs a message number with its fallback. A number added to kLines needs an entry here too, or
// it shows as an empty line where the message table lacks it.
struct HelpText {
  int number;
  const char* text;
};

// The help's own texts, used where the message table has none.
constexpr HelpText kTexts[] = {
    {2240, "내비게이션 도움말"},
    {2241, "------------------- 명령어 --------------------"},
    {2242, "1. /navigation      /navi"},
    {2243, "  ex)/navi prontera 100/100 -> 맵이름, 100/100"},
    {2244, "  기본 명령어는 제니, 비공정 검색을 기본으로 합니다."},
    {2245, "2. /navigation2      /navi2"},
    {2246, "  ex) /navi2 prontera 100/100 1/1/1"},
    {2247, "-> 맵이름, 위치(100/100), scroll/reze/plane (1:사용함 0: 사용안함)"},
    {2248, "3. $$all   모든 항목 출력 (Type 구분 항목으로 출력 종류 구분 가능.)"},
    {2249, "4. $$lv30   해당 레벨의 몬스터 출력"},
    {2250, "5. $$lv20~30   해당 레벨 범위의 몬스터 출력"},
    {2251, "-------------------  설명  --------------------"},
    {2252, "1.검색 종류는 전체, 맵, Npc, 몬스터 으로 분류 된다."},
    {2253, "2.명령어로 검색한다. 규칙은 검색 하려는 문자열이 모두 포함된 정보를 출력 한다."},
    {2254, "  ex) 프론 카프 -> 검색 결과 프론테라의 카프라를 모두 출력 한다."},
    {2255, "3.리스트에서 항목을 선택하면 정보가 출력된다."},
    {2256, "  출력 되고 있는 목표가 있을때 안내 버튼을 클릭하면 해당 목표로 길을 안내 한다."},
    {3216, "4. Service 항목을 선택하면 Reze&비공정 이용을 고려하여 안내 한다."},
    {3217, "5. [<-] 버튼 : 길안내 모드 <-> 검색 모드를 바꾸거나"},
    {3218, "공유하기 모드 -> 서치 모드로 돌아갈때 사용 된다."},
    {2202, "종료"},
};

// The lines in order; 0 is a blank line.
constexpr int kLines[] = {2241, 0,    2242, 2243, 2244, 0, 2245, 2246, 2247, 0,    2248, 0,    2249, 0,   2250,
                          0,    2251, 0,    2252, 0,    2253, 2254, 0,   2255, 2256, 0,    3216, 0,    3217, 3218};

// A table entry counts as missing when it is null, empty or starts with "NO MSG"; then kTexts is
// searched from the top. A number found in neither gives an empty string.
std::string Text(const UIWindow& window, int number) {
  const char* table = window.MsgText(number);
  if (table && *table && std::strncmp(table, "NO MSG", 6) != 0) return table;
  for (const HelpText& t : kTexts)
    if (t.number == number) return t.text;
  return {};
}

}  // namespace

void UINavigationHelpWnd::OnCreate(int width, int height) {
  MakeBaseButton();
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(width - 10, height - 27);
  // With the size above, this leaves 5 pixels free at the left, right and bottom: 22 + (height -
  // 27) = height - 5.
  viewer_->Move(5, 22);
  viewer_->background = 0xFFD2D2D2u;
  AddChild(viewer_);
  // A 0 in kLines becomes a single space, which keeps the blank line as a row of its own.
  for (int number : kLines) viewer_->AddText(number ? Text(*this, number) : " ", 48, false, false);
  MakeCloseButton(Text(*this, 2202).c_str());
}

void UINavigationHelpWnd::OnDraw() {
  DrawTitleBar(false, Text(*this, 2240));
  DrawBodyBack(17);
}

intptr_t UINavigationHelpWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  if (message == WindowMsg::Command && a1 == kClose)
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
  return 0;
}

void RegisterNavigationHelpWindow(WindowRegistry& registry) {
  registry.RegisterClass("UINavigationHelpWnd", [](int) -> UIWindow* { return new UINavigationHelpWnd(); });
}
