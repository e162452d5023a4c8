// Name, text and access queries of the client state.
#include "state/queries/NameQueries.h"

#include <algorithm>

#include "script/ScriptHost.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "state/DecimalText.h"
#include "state/MapNameText.h"
#include "state/StartupServices.h"

namespace {

// Answers questions about names, texts and access rights from the client state's lists and the
// settings. Names are compared exactly or through the look-alike test, whose result 0 counts as a
// match. Map names are looked up by binary search, so the indoor and minimap tables must stay
// sorted in plain string order or entries will be missed. Special access combines the admin check,
// the service type and a text list of accounts and kinds.
bool InSorted(const std::vector<std::string>& table, const std::string& name) {
  return std::binary_search(table.begin(), table.end(), name);
}

// The accounts with special features: the settings value, or the built-in list
// when it is not set.
std::string SpecialAccounts(const platform::SettingsStore* settings) {
  const std::string key = ProgramRegistryKey() + "\\" + state::kSpecialAccessKey;
  // Missing settings, a missing value and a value that is not text all end at the built-in list.
  if (settings)
    if (auto value = settings->GetValue(key, state::kSpecialAccessValue))
      if (auto text = value->AsString()) return *text;
  return state::kDefaultSpecialAccounts;
}

}  // namespace

bool IsAsciiText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

bool CClientState::IsSpecialDisplayMode() const {
  return ports_.Startup().GetScreenDistortionFrames() != 0 && ports_.Startup().GetScreenDistortionMode() == 2;
}

namespace state {

bool SpecialAccountHasKind(std::string_view list, uint32_t accountId, int kind) {
  size_t pos = 0;
  // The end position is allowed so that an empty last entry is handled like the others; stepping
  // past it ends the loop. In "7:1,2;9:5" the first entry is "7:1,2", and account 7 with kind 2
  // matches on its second number.
  while (pos <= list.size()) {
    size_t end = list.find(';', pos);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view entry = list.substr(pos, end - pos);
    const size_t colon = entry.find(':');
    // Entries without a colon are skipped. An account may appear more than once, since the search
    // goes on after an entry that lacks the kind.
    if (colon != std::string_view::npos &&
        static_cast<uint32_t>(ReadDecimal(entry.substr(0, colon))) == accountId) {
      std::string_view kinds = entry.substr(colon + 1);
      size_t k = 0;
      while (k <= kinds.size()) {
        size_t comma = kinds.find(',', k);
        if (comma == std::string_view::npos) comma = kinds.size();
        const std::string_view one = kinds.substr(k, comma - k);
        // Empty pieces, as in "1,,2", are passed over before any number is read.
        if (!one.empty() && ReadDecimal(one) == kind) return true;
        k = comma + 1;
      }
    }
    pos = end + 1;
  }
  return false;
}

}  // namespace state

bool CClientState::HasEdgeSpace(std::string_view text) {
  // Empty text counts as having an edge space, and this test must come first because front and
  // back need at least one character. Tabs are not looked for.
  return text.empty() || text.front() == ' ' || text.back() == ' ';
}

bool CClientState::IsFriendName(std::string_view name) const {
  return std::any_of(Party().friends.begin(), Party().friends.end(), [&](const MemberInfo& m) { return m.charName == name; });
}

bool CClientState::IsSimilarToFriendName(std::string_view name) const {
  return std::any_of(Party().friends.begin(), Party().friends.end(),
                     [&](const MemberInfo& m) { return IsLookAlikeName(m.charName, name) == 0; });
}

bool CClientState::IsGuildMemberOrMasterName(std::string_view name) const {
  const auto& members = Guild().members;
  if (std::any_of(members.begin(), members.end(), [&](const state::GuildMember& m) { return m.name == name; }))
    return true;
  // The empty check keeps an empty name from matching a guild whose master name is not set.
  return !Guild().masterName.empty() && Guild().masterName == name;
}

bool CClientState::IsSimilarToGuildMemberName(std::string_view name) const {
  const auto& members = Guild().members;
  return std::any_of(members.begin(), members.end(),
                     [&](const state::GuildMember& m) { return IsLookAlikeName(m.name, name) == 0; });
}

bool CClientState::IsGuildMemberAccount(uint32_t accountId) const {
  const auto& members = Guild().members;
  return std::any_of(members.begin(), members.end(),
                     [&](const state::GuildMember& m) { return m.accountId == accountId; });
}

bool CClientState::IsGuildMemberCharacter(uint32_t charId) const {
  const auto& members = Guild().members;
  return std::any_of(members.begin(), members.end(),
                     [&](const state::GuildMember& m) { return m.charId == charId; });
}

bool CClientState::IsKnownName(std::string_view name) const {
  if (name == std::string_view(GetCharName())) return true;
  if (IsFriendName(name)) return true;
  const auto& members = Guild().members;
  if (std::any_of(members.begin(), members.end(), [&](const state::GuildMember& m) { return m.name == name; }))
    return true;
  // A text holding this tag anywhere counts as known, even if it matches no person.
  return name.find("</MSG>") != std::string_view::npos;
}

bool CClientState::IsInNameList(std::string_view name) const {
  return std::find(m_nameList.begin(), m_nameList.end(), name) != m_nameList.end();
}

bool CClientState::IsIndoorMap(std::string_view mapName) const {
  // The instance number is removed first, so that copies of a map share one table entry.
  return InSorted(Map().indoorMaps, state::WithoutInstanceNumber(mapName));
}

bool CClientState::HasMinimap() const { return !InSorted(Map().minimapExceptions, ports_.Startup().GetCurrentMapName()); }

bool CClientState::IsServiceKorea() const { return ports_.Language().ServiceType() == 0; }

bool CClientState::HasSpecialAccess(int kind) const {
  // Kind 7 is granted to admin accounts before the service type is looked at; the account list
  // applies only under service type 0.
  if (kind == 7 && IsAdminAID(ClientInfo(), static_cast<int32_t>(Character().accountId))) return true;
  if (!IsServiceKorea()) return false;
  return state::SpecialAccountHasKind(SpecialAccounts(settings_), Character().accountId, kind);
}

std::string CClientState::UnderscoresToSpaces(std::string_view source) {
  std::string text(source);
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (size_t i = 0; i < text.size();) {
    const size_t step = script::CharLength(begin + i, end);
    // Only one-byte characters are replaced, so a byte equal to '_' inside a multi-byte character
    // stays intact.
    if (step == 1 && text[i] == '_') text[i] = ' ';
    // A zero length still advances by one byte; otherwise the loop would never end.
    i += step == 0 ? 1 : step;
  }
  return text;
}
