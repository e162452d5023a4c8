#include "client/ports/ClientStateManagers.h"

#include <string>

#include "client/contents/ClientContents.h"
#include "shell/EmbeddedFont.h"

ClientStateManagers::ClientStateManagers() : contents_(std::make_unique<ClientContents>()) {}

ClientStateManagers::~ClientStateManagers() = default;

bool ClientStateManagers::Create(state::StateManager manager) {
  if (manager == state::StateManager::EmbedFont) {
    if (!fonts_) fonts_ = std::make_unique<CEmbedFont>();
    fonts_->errorBoxes = errorBoxes_;
    return true;
  }
  if (ClientContents::Holds(manager)) return contents_->Create(manager);
  return StateManagers::Create(manager);
}

void ClientStateManagers::Destroy(state::StateManager manager) {
  if (manager == state::StateManager::EmbedFont) {
    fonts_.reset();
    return;
  }
  if (ClientContents::Holds(manager)) return contents_->Destroy(manager);
  StateManagers::Destroy(manager);
}

bool ClientStateManagers::Load(state::StateManager manager) {
  if (ClientContents::Holds(manager)) return contents_->Load(manager);
  return StateManagers::Load(manager);
}

void ClientStateManagers::SetErrorBoxes(const ErrorBoxRoute* route) {
  errorBoxes_ = route;
  if (fonts_) fonts_->errorBoxes = route;
}

void ClientStateManagers::AddEmbedFont(std::string_view fileName) {
  if (!fonts_) return;
  uint32_t slot = 0;
  fonts_->LoadFontFile(&slot, std::string(fileName).c_str());
}
