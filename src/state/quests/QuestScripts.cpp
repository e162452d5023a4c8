/*
 * Connects the quest-info scripts to the quest book in two phases. At start-up the script
 * functions are registered, the files run and the recommended quests are defined; later each
 * ongoing quest is completed by asking the scripts for its texts. Lines and rewards do not come
 * back as results: the scripts push them into the book through its sink methods.
 */
#include "state/quests/QuestScripts.h"

#include <string>

#include "script/LuaBridge.h"

namespace state {

void LoadQuestScripts(script::CLuaBridge& bridge, QuestBook& book) {
  script::RegisterQuestFunctions(bridge, book);
  bridge.LoadFile("Lua Files\\DataInfo\\QuestInfo_f", true, false);
  for (const char* local : {"savedata\\OngoingSimpleViewList", "savedata\\RecommendedActiveList",
                            "system\\OngoingQuestInfoList_Vykmor", "system\\RecommendedQuestInfoList_Vykmor"})
    bridge.LoadFile(local, false, true);
  // A step whose function no loaded file defined is skipped.
  for (const char* step : {"RecommendedQuestInfoLoad", "RecommendedQuestActiveLoad"})
    if (bridge.HasFunction(step)) bridge.Call(step, "");
}

void LoadOngoingQuest(script::CLuaBridge* bridge, QuestBook& book, uint32_t quest, QuestInfo info) {
  const bool scripted = bridge && bridge->HasFunction("GetOngoingQuestInfoByID");
  if (scripted) {
    bool shown = true;
    std::string texts[7];
    int32_t naviX = 0, naviY = 0, number3 = 0;
    // The format takes one integer in and returns a flag, seven strings and three integers, in the
    // order of the pointers.
    if (bridge->Call("GetOngoingQuestInfoByID", "d>bsssssssddd", static_cast<int32_t>(quest), &shown, &texts[0],
                     &texts[1], &texts[2], &texts[3], &texts[4], &texts[5], &texts[6], &naviX, &naviY, &number3)) {
      // The tracker shows the quest only if both agree: shown true with number3 equal to 1 still
      // gives 0.
      info.simpleView = shown && number3 != 1 ? 1 : 0;
      info.title = texts[0];
      info.iconName = texts[1];
      info.summary = texts[2];
      info.npcSpriteName = texts[3];
      info.naviTargetText = texts[4];
      info.expRewardText = texts[5];
      info.jobExpRewardText = texts[6];
      info.naviX = naviX;
      info.naviY = naviY;
      info.number3 = number3;
      info.kindText = QuestKindFromIconName(info.iconName);
    }
  }
  // Must come before the steps below, which append to the stored record; storing afterwards would
  // overwrite their lines and rewards.
  book.Store(quest, info);
  if (!scripted) return;
  for (const char* step : {"GetOngoingDescription", "GetOngoingRewardInfo"})
    if (bridge->HasFunction(step)) bridge->Call(step, "d", static_cast<int32_t>(quest));
}

}  // namespace state
