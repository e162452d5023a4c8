#pragma once
// Skills in the client: the skill-failure notice switch, the game mode's
// emotion request and partner name, the skills' areas from the script.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/skills/SkillDelaysPort.h"
#include "mode/handlers/skills/SkillsPort.h"

class ClientMapHandlers;

class ClientSkills : public SkillsPort {
 public:
  explicit ClientSkills(ClientMapAccess& access) : a_(access) {}
  bool SkillFailureNotices() override;
  void ClearEmotionPending() override;
  void StartTargetMode(int skillId, int level) override;
  void SetPartnerName(std::string_view name) override;
  std::optional<std::pair<int, int>> SkillScale(int skillId, int level) override;

 private:
  ClientMapAccess& a_;
};

// The running skill delays in the client state, timed by the millisecond
// clock (the replay's clock while a replay plays back; the bare appended
// delays always by the system timer), with overlays on the
// slots the bar and the quick slots drew last.
class ClientSkillDelays : public SkillDelaysPort {
 public:
  explicit ClientSkillDelays(ClientMapAccess& access) : a_(access) {}
  void SkillDelayStarted(int32_t skillId, uint32_t delay) override;
  void SkillDelayRunning(int32_t skillId, uint32_t remaining, uint32_t total) override;
  void SkillDelaysCleared() override;
  void SkillDelayListed(int32_t skillId, uint32_t remaining, uint32_t total) override;
  void SkillDelayAppended(int32_t skillId, uint32_t remaining) override;
  void ShortcutListReceived(int32_t bar, int32_t rotation, const ShortcutList& slots) override;

 private:
  uint32_t Now() const;
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterSkills(ClientMapHandlers& map);
