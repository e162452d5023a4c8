#include "client/tips/ClientTips.h"

#include "client/ClientObjects.h"
#include "platform/Rand.h"
#include "script/TipList.h"

const std::vector<std::vector<std::string>>& ClientTips::TipsOfTheDay() {
  if (!tips_) {
    CTipList list(root_.language_, &root_.fileMgr_);
    tips_.emplace();
    if (list.LoadTipOfTheDay())
      for (int i = 0; i < list.GetTipOfTheDayCount(); ++i) tips_->push_back(list.GetTipOfTheDay(i));
  }
  return *tips_;
}

bool ClientTips::ShowAtStartup() { return root_.setup_.showTipsAtStartup != 0; }
void ClientTips::SetShowAtStartup(bool show) { root_.setup_.showTipsAtStartup = show ? 1 : 0; }
int ClientTips::Rand() { return platform::Rand(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterTipWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientTips>(root);
  RegisterTipOfTheDayWindow(registry, facts.get());
  return facts;
}
