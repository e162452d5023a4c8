// The quest tracker over a field: five followed quests (a long title cut, a
// summary, a finished target, a condition target with its level bound, a
// quest without a title), while an inactive quest, a quest hidden from the
// tracker and a sixth followed quest take no band.
#include <map>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "state/ClientState.h"
#include "state/quests/QuestBook.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/quests/UIQuestDisplay.h"
#include "fakes/ui/quests/QuestWindowPortsFakes.h"

namespace uiharness {

namespace {

// Evening light over stones, so that the tracker's shadowed texts show.
class StoneField : public UIWindow {
 public:
  void OnDraw() override {
    ClearDC(0x4A5A6A);
    for (int x = 0; x < width_; x += 23) FillRect(x, 0, 3, height_, 0xFF566878);
  }
};

class SceneQuests : public ui::FakeQuestData {
 public:
  explicit SceneQuests(CClientState& state) : state_(state) {}
  const state::QuestBook* Book() override { return &book; }
  std::string Msg(int number) override { return state_.MsgStrings().Text(number); }
  void SendQuestActive(uint32_t, bool) override {}
  state::QuestBook book;

 private:
  CClientState& state_;
};

state::QuestTarget Target(const char* name, int mob, int current, int goal, int minLevel = 0, int maxLevel = 0) {
  state::QuestTarget t;
  t.name = name;
  t.mobId = mob;
  t.current = static_cast<int16_t>(current);
  t.goal = static_cast<int16_t>(goal);
  t.minLevel = static_cast<int16_t>(minLevel);
  t.maxLevel = static_cast<int16_t>(maxLevel);
  return t;
}

state::QuestInfo Quest(const char* title, const char* summary, std::initializer_list<state::QuestTarget> targets) {
  state::QuestInfo q;
  q.title = title;
  q.summary = summary;
  if (*summary) q.descriptionLines = {summary};
  for (const state::QuestTarget& t : targets) q.targets[static_cast<size_t>(q.huntCount++)] = t;
  return q;
}

}  // namespace

void QuestTrackerScene(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{2030, "완료"}, {2263, "Water%d"}, {2275, "Small"}});
  UIWindowMgr& m = h.Mgr();
  Place(m, new StoneField(), 0, 0, m.ScreenWidth(), m.ScreenHeight());
  static SceneQuests quests(state);
  state::QuestBook& book = quests.book;
  book.Store(7100, Quest("Poring Problem", "Thin out the porings near town", {Target("Poring", 1002, 3, 10)}));
  book.Store(7101, Quest("Water Spirits", "", {Target("", 31999, 1, 5, 10, 0)}));
  book.Find(7101)->targets[0].conditions = 0x20010;
  state::QuestInfo idle = Quest("Resting Quest", "not active", {});
  idle.state = 0;
  book.Store(7102, idle);
  book.Store(7103, Quest("The Extraordinarily Long Wolf Pack Expedition", "Drive off the wolves",
                         {Target("Wolf", 1013, 6, 6, 0, 40), Target("Desert Wolf", 1106, 2, 8, 20, 45)}));
  state::QuestInfo hidden = Quest("Hidden Quest", "", {});
  hidden.simpleView = 0;
  book.Store(7104, hidden);
  book.Store(7105, Quest("", "", {}));
  book.Store(7106, Quest("Guide's Errand", "Meet the Guide", {}));
  book.Store(7107, Quest("Sixth Quest", "never shown", {}));
  Place(m, new UIQuestDisplay(quests), 10, 10, 190, 400);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
