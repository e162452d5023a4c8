#pragma once
// The tip of the day (38) in the running client: the tips-of-the-day file
// read once through the game's files, the show-at-start flag of the setup
// values (the stored value is written by the window).
#include <memory>
#include <optional>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/tips/UITipOfTheDayWnd.h"
#include "ui/tips/UITipboxWnd.h"

class CTipBoxMgr;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;

class ClientTips : public ClientWindowFamilyFacts, public ui::TipFacts {
 public:
  explicit ClientTips(RunRecord& run) : run_(run) {}
  const std::vector<std::vector<std::string>>& TipsOfTheDay() override;
  bool ShowAtStartup() override;
  void SetShowAtStartup(bool show) override;
  int Rand() override;

 private:
  RunRecord& run_;
  std::optional<std::vector<std::vector<std::string>>> tips_;
};

// The tip box (315) over the tip-box manager of the client state's contents.
class ClientTipBox : public ClientWindowFamilyFacts, public ui::TipBoxFacts {
 public:
  ClientTipBox(ServicesRecord& services, ClientTips& tips) : services_(services), tips_(tips) {}
  void PickRandomTip() override;
  void SelectTip(int32_t id) override;
  ui::TipView Current() override;
  int Page() override;
  void SetPage(int page) override;
  std::vector<std::pair<int32_t, std::string>> Search(const std::string& text) override;
  bool ShowAtStartup() override { return tips_.ShowAtStartup(); }
  void SetShowAtStartup(bool show) override { tips_.SetShowAtStartup(show); }

 private:
  CTipBoxMgr* Manager() const;
  ServicesRecord& services_;
  ClientTips& tips_;
};

// Both tip windows' facts.
struct ClientTipWindows : ClientWindowFamilyFacts {
  ClientTipWindows(RunRecord& run, ServicesRecord& services) : tips(run), box(services, tips) {}
  ClientTips tips;
  ClientTipBox box;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterTipWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                 WindowRegistry& registry);
