#pragma once
// The member actions that the messenger's party rows and the mini party
// windows share: a whisper window for the member, expelling and leaving
// after a yes/no question, handing the lead over, and the member's map as
// the rows show it.
#include <string>

#include "state/MemberInfo.h"

class CClientState;
class UIWindow;

namespace ui {
class MessengerFacts;
}

namespace party {

// Opens (or raises) the whisper window for the member, tagged as a friend or
// a guild member when the member is one.
void WhisperTo(UIWindow& from, ui::MessengerFacts& facts, const MemberInfo& member);
// Yes/no (message 363), then expels the member.
void AskExpel(UIWindow& from, const MemberInfo& member);
// Yes/no (message 357), then leaves the party.
void AskLeave(UIWindow& from);
// Hands the lead to the member after a yes/no (message 1533); an offline
// member cannot take it (red line 1534).
void AskLeaderChange(UIWindow& from, const MemberInfo& member);
// The map's display name; a map the map-name table does not know shows its
// file name without the extension.
std::string MapText(const CClientState& state, const std::string& mapName);

}  // namespace party
