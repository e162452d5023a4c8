#pragma once
// The mail windows the window manager opens (inbox, compose, contents) and
// what they read of the running client: the client state's mailboxes, the
// clock, the names the player knows, job names and character codes, and the
// item-work windows that block taking attachments.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/mail/MailWindowPorts.h"

class CClientState;
class UIWindowMgr;
class WindowRegistry;
struct ServicesRecord;
struct WindowsRecord;

class ClientMailWindows : public MailWindowData, public ClientWindowFamilyFacts {
 public:
  ClientMailWindows(CClientState& state, UIWindowMgr& windows) : state_(state), windows_(windows) {}
  state::MailBoxes* Boxes() override;
  int64_t Now() override;
  bool ItemWorkOpen() override;
  bool KnownName(std::string_view name) override;
  std::string JobName(int job) override;
  std::string CharacterCode(int32_t charId) override;
  ITEM_INSTANCE MailAttachment(int slot) override;

 private:
  CClientState& state_;
  UIWindowMgr& windows_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterMailWindowFamily(ServicesRecord& services, WindowsRecord& windows,
                                                                  WindowRegistry& registry);
