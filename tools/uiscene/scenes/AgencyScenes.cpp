// The party-recruitment board: page 2 of 5 with four parties (roles wanted
// drawn on and off, a long leader name cut), the player's own entry on top
// and the stop button; the register window filled from the player's entry;
// and the apply window of another party.
#include <map>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/agency/UIAdvenPartyBoardWnd.h"
#include "ui/agency/UIAgencyEntryWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/agency/AgencyWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Answers the board's questions from a list that the scene fills directly. Registered is always
// true, so the windows see a player who already has an entry.
class SceneBoard : public ui::FakeAgencyBoardServices {
 public:
  bool Registered() override { return true; }
  std::vector<CAdvenPartyInfo> PartyList() override { return list; }
  std::vector<CAdvenPartyInfo> list;
};

// The second id is derived as aid + 1, so entries need aids at least two apart to keep all ids
// distinct: 11 gives 11 and 12, and the next entry starts at 13.
CAdvenPartyInfo Entry(uint32_t aid, const char* name, uint32_t minLevel, uint32_t maxLevel, uint32_t type,
                      const char* memo, bool tank, bool heal, bool deal, bool assist) {
  CAdvenPartyInfo e;
  e.AID = aid;
  e.GID = aid + 1;
  e.CharName = name;
  e.MinLV = minLevel;
  e.MaxLV = maxLevel;
  e.Type = type;
  e.Memo = memo;
  e.Tanker = tank, e.Healer = heal, e.Dealer = deal, e.Assist = assist;
  return e;
}

void AddAgencyArt(decltype(HarnessResources::bitmaps)& b) {
  const std::string a = kUi + "UIadventurerAgency\\";
  // The tests run from the outside in, so the one-pixel border wins over the bands. From y 73 on,
  // each 24-pixel row ends in a grey line: y 96 gives (96 - 73) % 24 = 23, and the last line falls
  // on y 312. That makes ten rows.
  b[a + "bg_agencyList.bmp"] = Art(480, 340, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 479 || y == 339) return 0xFF6E6A60;
    if (y < 17) return 0xFFB0C4E0;
    if (y >= 47 && y < 72 && x > 0 && x < 479) return 0xFFE6EEF8;
    if (y >= 72 && y < 313 && x > 0 && x < 479) return (y - 73) % 24 == 23 ? 0xFFD8D4CC : 0xFFFFFFFF;
    return 0xFFF4EFE6;
  });
  b[a + "bg_agency_register.bmp"] = Art(220, 215, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 219 || y == 214) return 0xFF6E6A60;
    if (y < 17) return 0xFFB0C4E0;
    return 0xFFF4EFE6;
  });
  for (const char* look : {"", "_over", "_press", "_disable"}) {
    // Wrapped in a std::string so that the text is compared; two char pointers would compare
    // addresses.
    const uint32_t fill = std::string(look) == "_disable" ? 0xFFE0E0E0 : 0xFFDCE4F0;
    b[a + "btn_search" + look + ".bmp"] = Block(45, 18, fill, 0xFF506080);
    b[a + "btn_initialize" + look + ".bmp"] = Block(48, 18, fill, 0xFF506080);
    b[a + "btn_refresh" + look + ".bmp"] = Block(18, 18, fill, 0xFF506080);
  }
  // The width of 478 is the 480-pixel background less its border on both sides, and the height of
  // 23 leaves the grey line of each 24-pixel row visible.
  b[a + "btn_list.bmp"] = Block(478, 23, 0xFFFFFFFF, 0xFFFFFFFF);
  b[a + "btn_list_over.bmp"] = Block(478, 23, 0xFFEFF4FF, 0xFFEFF4FF);
  b[a + "btn_list_press.bmp"] = Block(478, 23, 0xFFDCE6FA, 0xFFDCE6FA);
  b[a + "btn_list_disable.bmp"] = Block(478, 23, 0xFFF4F4F4, 0xFFF4F4F4);
  b[a + "btn_recruit_on.bmp"] = Block(478, 23, 0xFFE8F4E0, 0xFF70A060);
  b[a + "btn_recruit_press.bmp"] = Block(478, 23, 0xFFD8ECD0, 0xFF70A060);
  b[a + "btn_recruit_disable.bmp"] = Block(478, 23, 0xFFF0F0F0, 0xFFC0C0C0);
  b[a + "btn_recruit.bmp"] = Block(478, 23, 0xFFF8F0E0, 0xFFA08060);
  // A triangle with its tip on the left: at x 0 only y 6 is filled, at x 11 the rows 1 to 11 are.
  // The right arrow mirrors it by using 11 - x.
  b[a + "btn_list_left.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    return std::abs(y - 6) <= x / 2 ? 0xFF405070 : 0xFFFF00FF;
  });
  b[a + "btn_list_right.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    return std::abs(y - 6) <= (11 - x) / 2 ? 0xFF405070 : 0xFFFF00FF;
  });
  b[a + "btn_list_left_disable.bmp"] = Block(12, 12, 0xFFE0E0E0, 0xFFC0C0C0);
  b[a + "btn_list_right_disable.bmp"] = Block(12, 12, 0xFFE0E0E0, 0xFFC0C0C0);
  const std::pair<const char*, uint32_t> roles[] = {
      {"def", 0xFF3060C0}, {"heal", 0xFF30A050}, {"atk", 0xFFC03030}, {"buf", 0xFFC09020}};
  for (const auto& [role, colour] : roles) {
    // The colour is copied into a new name because C++17 does not let a lambda capture a
    // structured binding directly. The disc has a radius of about 6.5 pixels: an offset of 6 and 2
    // gives 40 and is inside, 6 and 3 gives 45 and is outside.
    b[a + "btn_job_" + role + "_on.bmp"] = Art(16, 16, [c = colour](int x, int y) -> uint32_t {
      const int dx = x - 8, dy = y - 8;
      return dx * dx + dy * dy <= 42 ? c : 0xFFFF00FF;
    });
    // The same disc in grey, so switching a role changes its colour and not its shape.
    b[a + "btn_job_" + role + "_off.bmp"] = Art(16, 16, [](int x, int y) -> uint32_t {
      const int dx = x - 8, dy = y - 8;
      return dx * dx + dy * dy <= 42 ? 0xFFC8C8C8 : 0xFFFF00FF;
    });
  }
  for (const char* look : {"out", "over", "press"})
    b[a + "btn_dropdown_" + look + ".bmp"] = Block(14, 18, 0xFFDCE4F0, 0xFF506080);
}

}  // namespace

// Sets up messages, art and the player's state first, then the board's data, and places the
// windows last, as they are given that data.
void AgencyWindows(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{408, "레벨"}, {504, "직업"}, {3045, "닫기"}, {3356, "모험가 중개소 등록"},
                   {3357, "모험가 중개소 등록하기"}, {3359, "메모"}, {3360, "퀘스트"}, {3361, "필드"},
                   {3362, "던전"}, {3363, "MD"}, {3364, "낙원단"}, {3365, "기타"}, {3366, "검색"},
                   {3367, "초기화"}, {3368, "파티가입신청"}, {3369, "목적"}, {3371, "등록하기"},
                   {3370, "※욕설, 현거래등 운영 규칙에 위배되는 목적으로 사용 시 처벌 받을 수 있습니다."},
                   {3373, "파티가입"}, {3374, "1:1대화"}, {3375, "모집 중지"}, {3376, "수정하기"},
                   {3377, "전체"}, {3415, "파티장"}, {3419, "검색내용입력"}, {3420, "탱커"}, {3444, "딜러"},
                   {3491, "힐러"}, {3504, "모험가 중개소 리스트"}, {3508, "보조"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddAgencyArt(h.Resources().bitmaps);
  // Level 50 lies inside the ranges of the first two parties and outside those of the other two,
  // so the list holds both cases.
  state.Status().baseLevel = 50;
  state.Party().leader = true;
  // The same number as the id of the player's own entry below, which ties that entry to this
  // account; keep the two equal.
  state.Character().accountId = 2000001;

  static SceneBoard board;
  // Assigning the whole list replaces what an earlier run left in the static board, so entries do
  // not pile up.
  board.list = {
      Entry(11, "Mira", 45, 60, 3, "Glast Heim, two more", true, true, false, false),
      Entry(13, "Bram", 1, 99, 1, "Daily quests, anyone", true, true, true, true),
      Entry(15, "AVeryLongLeaderNameIndeed", 90, 120, 4, "Memorial run", false, true, false, true),
      Entry(17, "Sena", 30, 40, 6, "Chatting in Prontera", false, false, false, false),
  };
  // Kept out of board.list and handed to the windows separately, so it is not one of the four
  // listed parties.
  const CAdvenPartyInfo mine = Entry(2000001, "Tirna", 45, 55, 2, "Field hunt at Payon", true, false, true, false);

  auto* list = Place(m, new UIAdvenPartyBoardWnd(board), 10, 10, 480, 340);
  // The total is set before the Next command, so the step from the first page to the second
  // happens with five pages known.
  list->SetTotalPages(5);
  list->SendMsg(nullptr, WindowMsg::Command, UIAdvenPartyBoardWnd::kNext, 0, 0, 0);
  list->SendMsg(nullptr, WindowMsg::Refresh, 0, 0, 0, 0);
  list->SetMyParty(mine);

  auto* reg = Place(m, new UIRegisterPartyWnd(board), 500, 10, 220, 215);
  // The register window gets the same entry as the board, so both show the same values.
  reg->SetEntry(mine);
  auto* apply = Place(m, new UIApplyForPartyWnd(board), 500, 235, 220, 190);
  // Takes the first listed party, so the list must not be empty at this point.
  apply->SetPartyInfo(board.list[0]);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
