#include "client/texts/ClientTexts.h"

#include "client/map/ClientMap.h"

#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeObjects.h"
#include "mode/login/LoginMode.h"
#include "mode/handlers/actors/MapActorRecords.h"
#include "mode/game/overlay/PlayOverlays.h"
#include "effect/core/EffectMgr.h"
#include "script/LuaBridge.h"
#include "state/SpriteNames.h"
#include "platform/Clock.h"
#include "script/ItemInstance.h"
#include "script/MannerFilter.h"
#include "script/ChampionMonster.h"
#include "script/PlayerNameDictionary.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "state/queries/StateLookups.h"
#include "ui/text/TagMgr.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "resource/AttrRes.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorEffectState.h"
#include "world/actors/ActorFactory.h"
#include "world/ground/GroundSkill.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/view/View.h"
#include "world/view/World.h"

std::string ClientTexts::Msg(int number) {
  // Numbers the table cannot hold read as an empty text.
  if (number < 0 || number >= 4099) return std::string();
  return a_.state.MsgStrings().Text(number);
}

bool ClientTexts::FilterBadWords(std::string& text) {
  if (!a_.state.m_mannerFilter.ContainsBadWord(text)) return false;
  a_.state.m_mannerFilter.FilterText(text);
  return true;
}

std::string ClientTexts::ItemName(uint32_t itemId, bool identified) {
  ITEM_INSTANCE item;
  item.SetItemId(static_cast<int32_t>(itemId));
  item.identified = identified ? 1 : 0;
  std::string name;
  item.GetDisplayName(a_.state.m_itemTables, name);
  return name;
}

std::string ClientTexts::SkillName(int skillId) {
  script::CLuaBridge* bridge = a_.state.m_luaBridge.get();
  std::string name;
  if (!bridge || !bridge->Call("GetSkillName", "d>s", skillId, &name)) return "Unknown-Skill";
  return name;
}

std::string ClientTexts::JobName(int job) { return a_.state.GetJobName(job, -1); }

std::string ClientTexts::CCode(uint32_t number) { return MakeCCodeText(number); }

std::string ClientTexts::ShowNaviLink(std::string_view text) { return CTagMgr::ShowNaviLink(text); }

// Item links are shown by the chat window's decoding, which is not built:
// such a text stands in and stays as it came.
std::string ClientTexts::DecodeLinkText(std::string_view text) {
  if (text.find("<ITEML>") != std::string_view::npos) return TextsPort::DecodeLinkText(text);
  return std::string(text);
}

void RegisterTexts(ClientMapHandlers& map) {
  map.Add<ClientTexts, TextsPort>();
  map.StandsIn("decode link", "item links");
}
