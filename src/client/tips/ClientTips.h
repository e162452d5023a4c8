#pragma once
// The tip of the day (38) in the running client: the tips-of-the-day file
// read once through the game's files, the show-at-start flag of the setup
// values (the stored value is written by the window).
#include <memory>
#include <optional>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/tips/UITipOfTheDayWnd.h"

class ClientTips : public ClientWindowFamilyFacts, public ui::TipFacts {
 public:
  explicit ClientTips(ClientObjects& root) : root_(root) {}
  const std::vector<std::vector<std::string>>& TipsOfTheDay() override;
  bool ShowAtStartup() override;
  void SetShowAtStartup(bool show) override;
  int Rand() override;
  std::vector<std::string> StandIns() const override { return {}; }

 private:
  ClientObjects& root_;
  std::optional<std::vector<std::vector<std::string>>> tips_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterTipWindowFamily(ClientObjects& root, WindowRegistry& registry);
