#pragma once
// The emotion list (87) and the chat macro window (86) in the running client:
// the emotion scripts of the client state's script bridge and the client
// state's ten chat macros.
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/emotions/UIEmotionWnds.h"

class CClientState;
struct ServicesRecord;

class ClientEmotions : public ClientWindowFamilyFacts, public ui::EmotionFacts {
 public:
  explicit ClientEmotions(CClientState& state) : state_(state) {}
  int EmotionCount() override;
  int EmotionAction(int index) override;
  std::string EmotionMsg(int index) override;
  void RequestEmotion(int index) override;
  std::string Macro(int n) override;
  void SetMacro(int n, const std::string& text) override;
  std::string MacroKeyLabel(int n) override;

 private:
  CClientState& state_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterEmotionWindowFamily(ServicesRecord& services,
                                                                     WindowRegistry& registry);
