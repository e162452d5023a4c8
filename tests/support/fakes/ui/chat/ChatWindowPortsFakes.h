#pragma once
// The neutral answers of the ports of ui/chat/ChatWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/chat/ChatWindowPorts.h"

namespace ui {

class FakeChatWindowServices : public ChatWindowServices {
 public:
  std::string CharName() override { return {}; }
  int ServiceType() override { return 0; }
  bool IsEmotionCommand(const std::string& line) override { (void)line; return false; }
  int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) override {
    (void)words;
    *code = 0;
    return line.rfind("/", 0) == 0 ? -1 : 0;
  }
  bool RenewalLook() override { return false; }
  bool ChangeChatMode() override { return true; }
  std::string ChatLogFolder() override { return "Chat"; }
  bool SaveTabLayout(const std::string& text) override { (void)text; return false; }
};

}  // namespace ui
