#pragma once
// The texts the map-server handlers read, over the client state: the message
// table, the manner filter, item, skill and job names, the character codes
// and the navigation links, and the links decoded for display by the chat
// window.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/common/TextsPort.h"

class ClientMapHandlers;

class ClientTexts : public TextsPort {
 public:
  explicit ClientTexts(ClientMapAccess& access) : a_(access) {}
  std::string Msg(int number) override;
  bool FilterBadWords(std::string& text) override;
  std::string ItemName(uint32_t itemId, bool identified) override;
  std::string SkillName(int skillId) override;
  std::string JobName(int job) override;
  std::string CCode(uint32_t number) override;
  std::string DecodeLinkText(std::string_view text) override;
  std::string ShowNaviLink(std::string_view text) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterTexts(ClientMapHandlers& map);
