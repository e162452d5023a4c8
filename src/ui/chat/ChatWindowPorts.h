#pragma once
// What the chat window (id 1) needs of the client: the player's name and the
// chat-command parser, the two tab lists and the drag lock the client state
// keeps for it, the look option, and a place to save its tab layout.
#include <cstdint>
#include <string>

#include "script/ScriptHost.h"
#include "ui/core/WindowContext.h"

namespace ui {

class ChatWindowServices : public WindowPort {
 public:
  virtual std::string CharName() = 0;
  // The service type that refuses lines that are not plain ASCII when it is 1.
  virtual int ServiceType() = 0;
  // Whether the line's first word is an emotion (the script then asks for it).
  virtual bool IsEmotionCommand(const std::string& line) = 0;
  // A typed line's command code and up to three words; the offset of the
  // message text in the line (-1 when there is none).
  virtual int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) = 0;
  // The docked tabs and the split-off tabs, keyed 0..n-1 in order, and the
  // drag lock (1 = unlocked).
  virtual script::SubChatTabList& DockedTabs() = 0;
  virtual script::SubChatTabList& SplitTabs() = 0;
  virtual int32_t& DragLock() = 0;
  // The renewal look ("NewUI_Dakk" not 0) and the "ChangeChatMode" option.
  virtual bool RenewalLook() = 0;
  virtual bool ChangeChatMode() = 0;
  // The folder the chat logs go to ("Chat" in the working folder).
  virtual std::string ChatLogFolder() = 0;
  // Writes the tab layout file's text; false when it cannot be written.
  virtual bool SaveTabLayout(const std::string& text) = 0;
};

}  // namespace ui
