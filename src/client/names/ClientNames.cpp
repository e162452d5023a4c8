/*
 * Each name from the server is passed to the place that keeps or shows it: the dictionary, the
 * waiting chat, the friend list, the name cards, the player's pet. A dictionary, chat window, game
 * mode or contents object that is absent makes the call do nothing; names are not queued here for
 * later.
 */
#include "client/names/ClientNames.h"

#include "client/achievements/ClientAchievements.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"

#include "mode/game/ActorNameCards.h"
#include "mode/game/GameMode.h"
#include "script/PlayerNameDictionary.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

void ClientNames::SetPlayerName(uint32_t charId, std::string_view name) {
  CPlayerNameDictionary* names = a_.nameDictionary ? a_.nameDictionary() : nullptr;
  if (names) names->SetName(charId, std::string(name));
}

void ClientNames::DeliverRequestedName(uint32_t charId, std::string_view name) {
  if (name.empty()) return;
  UIWindow* chat = a_.windows.GetWindow(WindowId::Chat);
  // The window is tested first, so without a chat window the awaited id is not taken and the
  // request stays as it was.
  if (!chat || !a_.state.TakeAwaitedMakerId(charId)) return;
  // The view need not end in a zero byte, so it is copied. SendMsg carries only the address of
  // this local string, which is gone once the method returns.
  const std::string text(name);
  chat->SendMsg(nullptr, WindowMsg::WhisperNotice, reinterpret_cast<intptr_t>(text.c_str()), 0, 0);
  a_.windows.WhisperNotice(text.c_str());
}

void ClientNames::SetFriendName(uint32_t charId, std::string_view name) { a_.state.SetFriendName(charId, name); }

void ClientNames::SetNameCard(uint32_t accountId, const NameCardTexts& card) {
  if (CGameMode* game = a_.Game()) game->nameCards.SetTexts(accountId, card.texts, card.group);
}

void ClientNames::SetClanName(uint32_t accountId, std::string_view clan) {
  if (CGameMode* game = a_.Game()) game->nameCards.SetClanName(accountId, clan);
}

void ClientNames::NamePlayersPet(uint32_t accountId, std::string_view name) {
  if (!a_.state.IsMyPetId(static_cast<int32_t>(accountId))) return;
  // The record is written before the window is looked for, so the new name is kept even when the
  // pet window is closed.
  a_.state.Companions().pet.name = std::string(name);
  if (auto* pet = dynamic_cast<UIPetInfoWnd*>(a_.windows.GetWindow(WindowId::PetInfo))) pet->ShowName(std::string(name));
}

void ClientNames::SetCurrentTitle(int32_t titleNumber) {
  // The title is stored as a number only; TitleText turns a number into its text on request.
  if (ClientContents* contents = ContentsOf(a_.state)) contents->Progress().currentTitle = titleNumber;
}

std::string ClientNames::TitleText(int32_t titleNumber) { return TitleString(a_.state, titleNumber); }

void RegisterNames(ClientMapHandlers& map) { map.Add<ClientNames, NamesPort>(); }
