#pragma once
// The party invitation box (35): another player invites the player into a
// party; OK joins, Cancel refuses. Either answer closes the box first and
// then goes to the game mode with the inviting party's id.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UITextViewer;
class WindowRegistry;

class UIJoinPartyAcceptWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::JoinPartyAccept;
  static constexpr int kOk = 179, kCancel = 180;
  // The message that carries the invitation: a1 the party id, a2 the party
  // name (a 0-terminated text, may be null).
  static constexpr int kInviteMsg = 56;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // Shows the question for the party of the id.
  void SetInvitation(uint32_t partyId, const std::string& partyName);
  uint32_t PartyId() const { return partyId_; }
  const std::string& Question() const { return question_; }
  UITextViewer* View() const { return view_; }

 private:
  UITextViewer* view_ = nullptr;
  uint32_t partyId_ = 0;
  std::string question_;
};

void RegisterPartyWindows(WindowRegistry& registry);
