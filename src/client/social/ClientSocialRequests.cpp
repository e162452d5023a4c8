/*
 * Opens the accept box for a request that came from another player and hands it the request as one
 * window message. Every Show method ends in the same helper; names travel as raw character
 * pointers inside integer arguments, so they point at strings local to the Show method. Proposals
 * and adoptions share one pair of ids in the client state, where a newer request overwrites the
 * older one.
 */
#include "client/social/ClientSocialRequests.h"

#include <string>

#include "client/map/ClientMap.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/social/UISocialAcceptWnds.h"

// When the window manager gives no window, the request is dropped without a sign to the caller.
void ClientSocialRequests::Ask(int windowId, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3) {
  if (UIWindow* box = a_.windows.MakeWindow(windowId)) box->SendMsg(nullptr, message, a1, a2, a3);
}

void ClientSocialRequests::KeepPair(uint32_t firstId, uint32_t secondId) {
  a_.state.Character().proposers[0] = firstId;
  a_.state.Character().proposers[1] = secondId;
}

// An index other than 0 or 1 answers 0 instead of reading past the pair.
uint32_t ClientSocialRequests::ProposerId(int n) {
  return n == 0 || n == 1 ? a_.state.Character().proposers[n] : 0;
}

void ClientSocialRequests::ShowGuildInvitation(uint32_t guildId, std::string_view guildName) {
  // The view need not end in a zero byte and the filter changes the text in place, hence the own
  // copy. The pointer sent below is valid only until this method returns.
  std::string name(guildName);
  a_.state.m_mannerFilter.FilterText(name);  // a forbidden word in the name is masked
  Ask(WindowId::JoinGuildAccept, UIJoinGuildAcceptWnd::kRequestMsg, guildId, reinterpret_cast<intptr_t>(name.c_str()));
}

void ClientSocialRequests::ShowAllianceRequest(uint32_t accountId, std::string_view guildName) {
  std::string name(guildName);
  a_.state.m_mannerFilter.FilterText(name);
  Ask(WindowId::AllyGuildAccept, WindowMsg::AllianceRequest, accountId, reinterpret_cast<intptr_t>(name.c_str()));
}

void ClientSocialRequests::ShowProposal(uint32_t firstId, uint32_t secondId, std::string_view name) {
  // The pair is stored before the box opens, so it is already in place for an answer; the box
  // itself receives just the second id.
  KeepPair(firstId, secondId);
  const std::string copy(name);
  Ask(WindowId::CoupleAccept, UICoupleAcceptWnd::kRequestMsg, secondId, reinterpret_cast<intptr_t>(copy.c_str()));
}

void ClientSocialRequests::ShowAdoption(uint32_t firstId, uint32_t secondId, std::string_view name) {
  KeepPair(firstId, secondId);
  const std::string copy(name);
  Ask(WindowId::BabyAccept, UIBabyAcceptWnd::kRequestMsg, secondId, reinterpret_cast<intptr_t>(copy.c_str()));
}

void ClientSocialRequests::ShowFriendRequest(uint32_t firstId, uint32_t secondId, std::string_view name) {
  const std::string copy(name);
  // Both ids go to the box here, and the kept pair of a proposal or adoption stays untouched.
  Ask(WindowId::JoinFriendAccept, UIJoinFriendAcceptWnd::kRequestMsg, firstId, secondId,
      reinterpret_cast<intptr_t>(copy.c_str()));
}

void ClientSocialRequests::ShowStarPlace(int8_t place) {
  Ask(WindowId::StarPlaceAccept, UIStarPlaceAcceptWnd::kRequestMsg, place);
}

// While requests are refused, and for an account on the client-info file's
// highlighted list.
bool ClientSocialRequests::RefusingFriends() {
  if (a_.toggles && a_.toggles->On(CmdSwitch::kNoTrade)) return true;
  return IsYellowAID(a_.state.ClientInfo(), static_cast<int32_t>(a_.state.Character().accountId));
}

void ClientSocialRequests::AnswerFriend(uint32_t firstId, uint32_t secondId, int answer) {
  // Without a running game mode the answer goes nowhere.
  if (CGameMode* game = a_.Game()) game->SendMsg(GameModeMsg::AnswerFriend, firstId, secondId, answer);
}

void RegisterSocialRequests(ClientMapHandlers& map) { map.Add<ClientSocialRequests, SocialRequestPort>(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterSocialWindowFamily(WindowRegistry& registry) {
  RegisterSocialAcceptWindows(registry);
  // These boxes have no data object that must be kept alive, so there are no facts to return.
  return nullptr;
}
