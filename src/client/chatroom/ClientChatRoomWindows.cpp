#include "client/chatroom/ClientChatRoomWindows.h"

#include <cstdio>
#include <utility>

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "client/session/ClientSession.h"
#include "state/ClientState.h"
#include "ui/chatroom/UIChatRoomMakeWnd.h"

int ClientChatRoomForms::ServiceType() { return state_.ClientInfo().languageType; }

bool ClientChatRoomForms::RoomsForbiddenHere() {
  // The map's restriction codes are not kept yet: every map allows rooms.
  if (!said_) std::fprintf(stderr, "chat rooms: the map's restriction codes are not kept yet; rooms allowed (stand-in)\n");
  said_ = true;
  return false;
}

bool ClientChatRoomForms::HasForbiddenWord(const std::string& text) {
  return state_.m_mannerFilter.ContainsBadWord(text);
}

std::vector<std::string> ClientChatRoomForms::Pictures() { return state_.ClientInfo().loadingScreens; }

bool ClientChatRoomForms::Airplane() { return std::exchange(airplane_, false); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterChatRoomWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientChatRoomForms>(*root.state_);
  RegisterChatRoomFormWindows(registry, facts.get());
  RegisterWaitBoxes(registry, facts.get());
  // An airship move of the map server picks the next loading picture.
  if (ClientSession* session = root.mapPackets_ ? root.mapPackets_->Adapter<ClientSession>() : nullptr)
    session->onAirplaneMove = [forms = facts.get()] { forms->ExpectAirplane(); };
  return facts;
}
