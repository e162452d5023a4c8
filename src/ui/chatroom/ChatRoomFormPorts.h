#pragma once
// What the chat-room make and change windows read outside the window system:
// the service type (English-only titles on service 1), whether this map
// forbids chat rooms, and the forbidden-word check of a title.
#include <string>

#include "ui/core/WindowContext.h"

namespace ui {

class ChatRoomFormData : public WindowPort {
 public:
  virtual int ServiceType() = 0;
  virtual bool RoomsForbiddenHere() = 0;
  virtual bool HasForbiddenWord(const std::string& text) = 0;
};

}  // namespace ui
