/*
 * Supplies the map handlers with display texts drawn from the client state, the script bridge and
 * the chat window. Each call looks its text up afresh and keeps nothing. Several lookups have a
 * fallback, so a handler still gets a usable string when the source is not there.
 */
#include "client/texts/ClientTexts.h"

#include "client/map/ClientMap.h"

#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/queries/StateLookups.h"
#include "state/skills/SkillIdSets.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/text/TagMgr.h"

std::string ClientTexts::Msg(int number) {
  // Numbers the table cannot hold read as an empty text.
  if (number < 0 || number >= 4099) return std::string();
  // Valid numbers here run from 0 to 4098.
  return a_.state.MsgStrings().Text(number);
}

// Changes the caller's text in place, and returns true only when a bad word was found. A text
// without one is left untouched.
bool ClientTexts::FilterBadWords(std::string& text) {
  if (!a_.state.m_mannerFilter.ContainsBadWord(text)) return false;
  a_.state.m_mannerFilter.FilterText(text);
  return true;
}

std::string ClientTexts::ItemName(uint32_t itemId, bool identified) {
  // The name is built by a scratch item that carries just the id and the identified flag, so
  // details of a particular owned item cannot show in it.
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
  // The script function takes one integer and gives back one string. A missing bridge and a failed
  // call both end in the fixed name.
  if (!bridge || !bridge->Call("GetSkillName", "d>s", state::SkillNameId(skillId), &name)) return "Unknown-Skill";
  return name;
}

std::string ClientTexts::JobName(int job) { return a_.state.GetJobName(job, -1); }

std::string ClientTexts::CCode(uint32_t number) { return MakeCCodeText(number); }

std::string ClientTexts::ShowNaviLink(std::string_view text) { return CTagMgr::ShowNaviLink(text); }

// The chat window decodes the links for display (the item links become their
// items' names); without the window the text stays as it came.
std::string ClientTexts::DecodeLinkText(std::string_view text) {
  // The cast gives null for a missing window as well as for one of another type, and both return
  // the text unchanged.
  auto* chat = dynamic_cast<UINewChatWnd*>(a_.windows.GetWindow(WindowId::Chat));
  return chat ? chat->DecodeLinkText(std::string(text)) : std::string(text);
}

void RegisterTexts(ClientMapHandlers& map) { map.Add<ClientTexts, TextsPort>(); }
