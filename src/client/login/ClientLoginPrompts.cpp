/*
 * Answers the login prompts' questions straight from shared state: PIN values from the login run
 * record, account and language from the client state, the character count from the login mode.
 * Nothing is cached, so an answer changes as soon as that state does.
 */
#include "client/login/ClientLoginPrompts.h"

#include "client/ClientObjects.h"
#include "client/login/ClientLoginWindows.h"
#include "mode/login/LoginMode.h"
#include "mode/login/LoginValues.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "ui/pin/UIPasswordPrompts.h"

uint32_t ClientLoginPrompts::Seed() { return run_.secondPasswordValue; }
uint32_t ClientLoginPrompts::AccountId() { return state_.Login().area.secondPasswordAccount; }
int32_t ClientLoginPrompts::Mode() { return run_.secondPasswordState; }
bool ClientLoginPrompts::NewPin() { return run_.secondPasswordNewPin; }

// Without a road every name counts as clean.
bool ClientLoginPrompts::IsCleanName(const std::string& name) { return !road_ || road_->IsCleanName(name); }

void ClientLoginPrompts::SetPendingRename(uint32_t characterId, const std::string& name) {
  run_.renameTargetId = characterId;
  run_.renameName = name;
}

int ClientLoginPrompts::ServiceType() { return state_.ClientInfo().languageType; }

int ClientLoginPrompts::CharacterCount() {
  // The cast gives null when the runner has no login mode to offer, so the count is then 0.
  auto* login = dynamic_cast<CLoginMode*>(modes_.GetLoginMode());
  return login ? login->CharCount() : 0;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterLoginPromptWindows(RunRecord& run, ServicesRecord& services,
                                                                    WindowsRecord& windows, ModesRecord& modes,
                                                                    WindowRegistry& registry) {
  auto facts = std::make_unique<ClientLoginPrompts>(*services.state_, run.loginRun_, modes.loginFacts_.get(),
                                                    windows.shell_->modes);
  // The registrations receive this object's raw address, so the caller must keep the returned
  // facts alive for as long as the windows may use them.
  RegisterSecondPasswordWindows(registry, facts.get());
  RegisterPasswordPrompts(registry);
  RegisterChangeNameWindow(registry, facts.get());
  RegisterCharacterChoiceWindow(registry, facts.get(), modes.loginFacts_.get());
  return facts;
}
