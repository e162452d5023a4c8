#pragma once
// Skills in the client: the skill-failure notice switch, the game mode's
// emotion request and partner name, the skills' areas from the script.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/skills/SkillsPort.h"

class ClientMapHandlers;

class ClientSkills : public SkillsPort {
 public:
  explicit ClientSkills(ClientMapAccess& access) : SkillsPort(access.calls), a_(access) {}
  bool SkillFailureNotices() override;
  void ClearEmotionPending() override;
  void SetPartnerName(std::string_view name) override;
  std::optional<std::pair<int, int>> SkillScale(int skillId, int level) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterSkills(ClientMapHandlers& map);
