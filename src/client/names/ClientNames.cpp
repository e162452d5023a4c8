#include "client/names/ClientNames.h"

#include "client/map/ClientMap.h"

#include "script/PlayerNameDictionary.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

void ClientNames::SetPlayerName(uint32_t charId, std::string_view name) {
  CPlayerNameDictionary* names = a_.nameDictionary ? a_.nameDictionary() : nullptr;
  if (names) names->SetName(charId, std::string(name));
}

void ClientNames::DeliverRequestedName(uint32_t charId, std::string_view name) {
  if (name.empty()) return;
  UIWindow* chat = a_.windows.GetWindow(WindowId::Chat);
  if (!chat || !a_.state.TakeAwaitedMakerId(charId)) return;
  const std::string text(name);
  chat->SendMsg(nullptr, 154, reinterpret_cast<intptr_t>(text.c_str()), 0, 0);
  a_.windows.SendMsg(154, text.c_str());
}

void ClientNames::SetFriendName(uint32_t charId, std::string_view name) { a_.state.SetFriendName(charId, name); }

void RegisterNames(ClientMapHandlers& map) {
  map.Add<ClientNames, NamesPort>();
}
