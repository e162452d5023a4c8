#pragma once
// What the chat-room forms (27, 30) and the waiting and loading boxes (6, 7)
// read of the running client: the language's service type, the forbidden-word
// filter, the loading screens found at start-up and the sequential position.
#include <memory>
#include <set>
#include <string>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/chatroom/ChatRoomFormPorts.h"
#include "ui/trade/UIWaitBoxes.h"

class CClientState;
class WindowRegistry;
struct ServicesRecord;
struct MapRecord;

class ClientChatRoomForms : public ui::ChatRoomFormData, public ui::LoadingScreens, public ClientWindowFamilyFacts {
 public:
  explicit ClientChatRoomForms(CClientState& state) : state_(state) {}
  int ServiceType() override;
  bool RoomsForbiddenHere() override;
  bool HasForbiddenWord(const std::string& text) override;
  std::vector<std::string> Pictures() override;
  // The next loading window shows the airplane picture (an airship move); the
  // loading window takes the flag when it picks its picture.
  void ExpectAirplane() { airplane_ = true; }
  bool Airplane() override;

 private:
  CClientState& state_;
  bool airplane_ = false;
 public:
  int Random() override { return 0; }
  bool RandomOrder() override { return false; }
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterChatRoomWindowFamily(ServicesRecord& services, MapRecord& map,
                                                                      WindowRegistry& registry);
