#pragma once
// The managers the client state makes.
#include <memory>
#include <string_view>

#include "state/StateNotify.h"

class CEmbedFont;
class CItemInfoMgr;
class ClientContents;
class ErrorBoxRoute;

class ClientStateManagers : public state::StateManagers {
 public:
  ClientStateManagers();
  ~ClientStateManagers() override;
  bool Create(state::StateManager manager) override;
  void Destroy(state::StateManager manager) override;
  bool Load(state::StateManager manager) override;
  void AddEmbedFont(std::string_view fileName) override;
  // The content tables and the achievement progress.
  ClientContents& Contents() { return *contents_; }
  CEmbedFont* EmbeddedFonts() const { return fonts_.get(); }
  // The route of the font loader's error boxes (none: plain boxes).
  void SetErrorBoxes(const ErrorBoxRoute* route);

 private:
  std::unique_ptr<CEmbedFont> fonts_;
  const ErrorBoxRoute* errorBoxes_ = nullptr;
  std::unique_ptr<ClientContents> contents_;
  std::unique_ptr<CItemInfoMgr> itemInfo_;
 public:
  CItemInfoMgr* ItemInfo() override { return itemInfo_.get(); }
  void ReadChatBanLog() override;
  // The fonts load from the game folder through the client's own reader of
  // embedded fonts, which checks no embedding rights against a document's
  // address: the address has nothing to go to.
  void SetEmbedFontServiceUrl(std::string_view /*url*/) override {}
};
