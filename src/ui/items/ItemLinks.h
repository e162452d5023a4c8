#pragma once
// Shift + click on an item in an item window: a link to the item goes into
// the line being typed (the chat window's, a whisper's, a chat room's or the
// NPC's text prompt) or the body of the mail being written.
#include "script/ItemInstance.h"

class UIWindowMgr;

namespace item_links {

enum class LinkResult {
  kNoLine,      // no line that takes links has the focus
  kInserted,    // the link is in the line
  kFull,        // the line holds no more links
};

LinkResult InsertIntoFocusedLine(UIWindowMgr& manager, const ITEM_INSTANCE& item);

}  // namespace item_links
