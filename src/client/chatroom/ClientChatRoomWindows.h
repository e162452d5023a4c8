#pragma once
// What the chat-room forms (27, 30) and the waiting and loading boxes (6, 7)
// read of the running client: the language's service type, the forbidden-word
// filter, the loading screens found at start-up and the sequential position.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/chatroom/ChatRoomFormPorts.h"
#include "ui/trade/UIWaitBoxes.h"

class CClientState;
class CommandToggles;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct MapRecord;

class ClientChatRoomForms : public ui::ChatRoomFormData, public ui::LoadingScreens, public ClientWindowFamilyFacts {
 public:
  // The chat commands' switches come through toggles (null: none yet).
  ClientChatRoomForms(CClientState& state, std::function<const CommandToggles*()> toggles)
      : state_(state), toggles_(std::move(toggles)) {}
  int ServiceType() override;
  bool RoomsForbiddenHere() override;
  bool HasForbiddenWord(const std::string& text) override;
  std::vector<std::string> Pictures() override;
  // The next loading window shows the airplane picture (an airship move); the
  // loading window takes the flag when it picks its picture.
  void ExpectAirplane() { airplane_ = true; }
  bool Airplane() override;
  // The pictures come at random while the "/loading" switch (the fixed loading
  // screen) is off; the C library's rand() picks one.
  bool RandomOrder() override;
  int Random() override;

 private:
  CClientState& state_;
  std::function<const CommandToggles*()> toggles_;
  bool airplane_ = false;
};

// The run starts with the fixed loading screen: the pictures in their order
// until "/loading" switches the random order on.
std::unique_ptr<ClientWindowFamilyFacts> RegisterChatRoomWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      MapRecord& map, WindowRegistry& registry);
