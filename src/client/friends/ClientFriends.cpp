/*
 * Carries friend-list changes into the client state reached through a_, and turns the answers to
 * friend requests into chat lines. Number results of the state's calls become plain yes or no
 * here. The messenger is asked to redraw only in RefreshFriendWindow, so a caller makes that call
 * itself.
 */
#include "client/friends/ClientFriends.h"

#include <string>

#include "client/map/ClientMap.h"
#include "script/PlayerNameDictionary.h"
#include "script/SafeFormat.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

void ClientFriends::ClearFriends() { a_.state.ClearFriends(); }

void ClientFriends::AddFriend(uint32_t accountId, uint32_t charId, std::string_view name, bool offline) {
  MemberInfo record;
  record.accountId = accountId;
  record.charId = charId;
  record.charName = std::string(name);
  record.offline = offline ? 1 : 0;
  a_.state.AddFriend(record);
}

bool ClientFriends::KnowsName(uint32_t charId) {
  CPlayerNameDictionary* names = a_.nameDictionary ? a_.nameDictionary() : nullptr;
  // With no dictionary to ask, the answer is true, as if the name were known.
  return !names || names->HasName(charId);
}

void ClientFriends::SetFriendName(uint32_t charId, std::string_view name) { a_.state.SetFriendName(charId, name); }

bool ClientFriends::SetFriendState(uint32_t accountId, uint32_t charId, uint8_t state) {
  return a_.state.SetFriendOffline(accountId, charId, state) != 0;
}

bool ClientFriends::RemoveFriend(uint32_t charId) { return a_.state.RemoveFriend(charId) != 0; }

void ClientFriends::RefreshFriendWindow() { a_.state.RefreshMessengerWindow(); }

void ClientFriends::FriendAnswerLine(int message, std::string_view name, uint32_t colour) {
  a_.windows.SendMsg(WindowMgrMsg::RaiseChat);
  // Message 0 still raises the chat but writes no line.
  if (message == 0) return;
  // A string_view need not end in a null character, which c_str() guarantees.
  const std::string who(name);
  const std::string text = FormatDataText(a_.state.MsgStrings().Text(message), "s", who.c_str());
  a_.windows.ChatLine(text.c_str(), colour);
}

void RegisterFriends(ClientMapHandlers& map) { map.Add<ClientFriends, FriendPort>(); }
