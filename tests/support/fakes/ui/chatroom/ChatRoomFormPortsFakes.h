#pragma once
// The neutral answers of the ports of ui/chatroom/ChatRoomFormPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/chatroom/ChatRoomFormPorts.h"

namespace ui {

class FakeChatRoomFormData : public ChatRoomFormData {
 public:
  int ServiceType() override { return 0; }
  bool RoomsForbiddenHere() override { return false; }
  bool HasForbiddenWord(const std::string& text) override { (void)text; return false; }
};

}  // namespace ui
