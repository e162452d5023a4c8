/*
 * Lists the chat commands for the command window and fetches their help texts from a script. Tab 0
 * shows the switches with their present values; every other tab shows the state's slash commands.
 * Missing services give an empty list or text.
 */
#include "client/commands/ClientCommandList.h"

#include "client/ClientObjects.h"
#include "mode/game/CommandToggles.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"

std::vector<ui::CommandListEntry> ClientCommandList::Entries(int tab) {
  std::vector<ui::CommandListEntry> out;
  if (tab == 0) {
    const CommandToggles* toggles = modes_.slash_ ? modes_.slash_->Toggles() : nullptr;
    if (!toggles) return out;
    // An entry tied to no switch (kNone) shows 0; the others show the switch's current value.
    for (const CmdOnOffEntry& e : toggles->CmdOnOffList())
      out.push_back({e.text, e.id, e.variable == CmdSwitch::kNone ? 0 : toggles->Get(e.variable)});
  } else if (services_.state_) {
    // These commands have no on/off value, so -1 stands in its place.
    for (const SlashCommandEntry& e : services_.state_->m_commandList) out.push_back({e.word, e.code, -1});
  }
  return out;
}

std::string ClientCommandList::HelpText(const std::string& name, int32_t value) {
  script::CLuaBridge* scripts = services_.state_ ? services_.state_->m_luaBridge.get() : nullptr;
  std::string help;
  // The signature passes a string and an integer and takes one string back; a failed call gives an
  // empty text.
  if (!scripts || !scripts->Call("l_GetCmdHelpMsg", "sd>s", name, value, &help)) return {};
  return help;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterCommandListWindowFamily(ServicesRecord& services, ModesRecord& modes,
                                                                         WindowRegistry& registry) {
  auto facts = std::make_unique<ClientCommandList>(services, modes);
  RegisterCommandListWindow(registry, facts.get());
  return facts;
}
