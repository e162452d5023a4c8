/*
 * Makes, loads and destroys managers by enum value. The embedded fonts and the item information
 * are held here, whatever ClientContents::Holds claims goes on to the contents object, and other
 * values succeed with nothing done.
 */
#include "client/ports/ClientStateManagers.h"

#include <string>

#include "client/contents/ClientContents.h"
#include "script/ItemInfoMgr.h"
#include "shell/EmbeddedFont.h"

ClientStateManagers::ClientStateManagers() : contents_(std::make_unique<ClientContents>()) {}

ClientStateManagers::~ClientStateManagers() = default;

bool ClientStateManagers::Create(state::StateManager manager) {
  if (manager == state::StateManager::EmbedFont) {
    if (!fonts_) fonts_ = std::make_unique<CEmbedFont>();
    // Runs on a repeated create too, so an existing loader takes the current route; a route set
    // before the loader existed waits in errorBoxes_ until here.
    fonts_->errorBoxes = errorBoxes_;
    return true;
  }
  if (ClientContents::Holds(manager)) return contents_->Create(manager);
  // The item-information manager is the client state's own; the others are
  // made by their owners.
  if (manager == state::StateManager::ItemInfo && !itemInfo_) itemInfo_ = std::make_unique<CItemInfoMgr>();
  return true;
}

void ClientStateManagers::Destroy(state::StateManager manager) {
  if (manager == state::StateManager::EmbedFont) {
    fonts_.reset();
    return;
  }
  if (ClientContents::Holds(manager)) return contents_->Destroy(manager);
  if (manager == state::StateManager::ItemInfo) itemInfo_.reset();
}

bool ClientStateManagers::Load(state::StateManager manager) {
  if (ClientContents::Holds(manager)) return contents_->Load(manager);
  // Create must come first: without the object the load reports failure.
  if (manager == state::StateManager::ItemInfo) return itemInfo_ && itemInfo_->Load();
  return true;
}

void ClientStateManagers::SetErrorBoxes(const ErrorBoxRoute* route) {
  errorBoxes_ = route;
  if (fonts_) fonts_->errorBoxes = route;
}

void ClientStateManagers::AddEmbedFont(std::string_view fileName) {
  // With no loader created, the font is dropped and not queued for later.
  if (!fonts_) return;
  uint32_t slot = 0;
  fonts_->LoadFontFile(&slot, std::string(fileName).c_str());
}

void ClientStateManagers::ReadChatBanLog() { contents_->ReadChatBans(); }
