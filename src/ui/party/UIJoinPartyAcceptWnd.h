#pragma once
// The party invitation box (35): another player invites the player into a
// party; OK joins, Cancel refuses. Either answer closes the box first and
// then goes to the game mode with the inviting party's id. Its replay record
// keeps the party name.
#include <cstdint>
#include <string>

#include "ui/manager/WindowId.h"
#include "ui/trade/UIAcceptBox.h"

class WindowRegistry;

class UIJoinPartyAcceptWnd : public UIAcceptBox {
 public:
  static constexpr int kWindowId = WindowId::JoinPartyAccept;
  UIJoinPartyAcceptWnd() : UIAcceptBox(kWindowId) {}

  // Shows the question for the party of the id.
  void SetInvitation(uint32_t partyId, const std::string& partyName);
  uint32_t PartyId() const { return partyId_; }
  const std::string& Question() const { return Lines().front(); }

 protected:
  WindowMsg RequestMsg() const override { return WindowMsg::ShowRequest; }
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;
  ReplayTags Tags() const override { return {21750, 21752, 21751}; }
  // Played back with the name only.
  int NameArgument() const override { return 2; }

 private:
  uint32_t partyId_ = 0;
};

void RegisterPartyWindows(WindowRegistry& registry);
