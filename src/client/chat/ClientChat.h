#pragma once
// Chat as the map-server handlers reach it in the client: the chat commands'
// switches and whisper-block list, the game mode's chat log and last
// whisper, the window manager's whisper windows and partner list, the
// administrators and highlighted accounts of the client information.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/chat/WhisperPort.h"

class ClientMapHandlers;

class ClientChat : public ChatPort {
 public:
  explicit ClientChat(ClientMapAccess& access) : a_(access) {}
  bool ChatLogOn() override;
  void AppendChatLog(std::string_view text) override;
  bool ChatHidden(int which) override;
  bool IsAdmin(uint32_t accountId) override;
  bool IsHighlighted(uint32_t accountId) override;

 private:
  ClientMapAccess& a_;
};

class ClientWhispers : public WhisperPort {
 public:
  explicit ClientWhispers(ClientMapAccess& access) : a_(access) {}
  bool DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) override;
  void AddWhisperPartner(std::string_view name) override;
  void SetPendingWhisper(std::string_view text) override;
  std::string LastWhisperTarget() override;
  std::string LastWhisperText() override;
  // The client state's count of whispers sent at once to several names.
  int SilentWhispers() override;
  void SetSilentWhispers(int count) override;
  std::optional<std::string> AutoReply() override;
  bool IsWhisperBlocked(std::string_view name) override;
  bool ResemblesFriendName(std::string_view name) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterChat(ClientMapHandlers& map);
