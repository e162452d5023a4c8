#pragma once
// The command list window (112) in the running client: the switchable
// commands come from the slash commands' on/off list with their present
// values, the short list from the client state, the help texts from the
// scripts ("l_GetCmdHelpMsg").
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/commands/UICommandListWnd.h"

class WindowRegistry;
struct ServicesRecord;
struct ModesRecord;

class ClientCommandList : public ClientWindowFamilyFacts, public ui::CommandListFacts {
 public:
  ClientCommandList(ServicesRecord& services, ModesRecord& modes) : services_(services), modes_(modes) {}
  std::vector<ui::CommandListEntry> Entries(int tab) override;
  std::string HelpText(const std::string& name, int32_t value) override;

 private:
  ServicesRecord& services_;
  ModesRecord& modes_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterCommandListWindowFamily(ServicesRecord& services, ModesRecord& modes,
                                                                         WindowRegistry& registry);
