#pragma once
// The whisper windows the window manager opens: their view of the client
// (the chat-line services over the client state) and the program's clipboard.
#include <memory>
#include <string>

#include "client/windows/ClientInfoWindows.h"
#include "client/windows/ClientWindowFamilies.h"
#include "ui/whisper/UIWhisperWnd.h"

class WindowRegistry;
struct ServicesRecord;

class ClientClipboard : public ClipboardPort {
 public:
  void SetClipboardText(const std::string& text) override;
};

struct ClientWhisperWindows : ClientWindowFamilyFacts {
  explicit ClientWhisperWindows(CClientState& state) : lines(state) {}
  ClientChatLines<ui::ChatLineServices> lines;
  ClientClipboard clipboard;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterWhisperWindowFamily(ServicesRecord& services,
                                                                     WindowRegistry& registry);
