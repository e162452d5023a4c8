#pragma once
// The request boxes of other players and of the game: the guild invitation
// (70), the proposal (104), the two steps of an adoption (105, then 110), the
// friend request (109), the star place (119), the warning before equipping
// an item that becomes bound (138) and the mixing confirmation (163). Each
// shows its question when its request message comes and answers on OK or
// Cancel once it has gone.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/WindowId.h"
#include "ui/trade/UIAcceptBox.h"

class WindowRegistry;

// The replay blocks the proposal, bound-item and mixing boxes write (those of
// the trade request box); they play nothing back.
struct TradeBoxRecord {
  static constexpr UIAcceptBox::ReplayTagSet kTags{21650, 21652, 21651};
};

// A request box of a window id whose question comes with a request message.
template <int Id, WindowMsg Msg>
class SocialAcceptBox : public UIAcceptBox {
 public:
  static constexpr int kWindowId = Id;
  static constexpr WindowMsg kRequestMsg = Msg;
  SocialAcceptBox() : UIAcceptBox(Id) {}

 protected:
  WindowMsg RequestMsg() const override { return Msg; }
};

// A box whose commands are not recorded: it writes the trade request box's
// blocks and plays nothing back.
template <int Id, WindowMsg Msg>
class UnrecordedAcceptBox : public SocialAcceptBox<Id, Msg> {
 protected:
  UIAcceptBox::ReplayTags Tags() const override { return TradeBoxRecord::kTags; }
  bool PlaysBack() const override { return false; }
  bool RecordsCommands() const override { return false; }
};

// 70: a1 the guild id, a2 the guild name. OK also closes the guild windows
// 212-214.
class UIJoinGuildAcceptWnd : public SocialAcceptBox<WindowId::JoinGuildAccept, WindowMsg::GuildInvitation> {
 public:
  uint32_t GuildId() const { return guildId_; }

 protected:
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;
  ReplayTags Tags() const override { return {21800, 21802, 21801}; }
  int NameArgument() const override { return 2; }

 private:
  uint32_t guildId_ = 0;
};

// 104: a1 the second id the proposal carried, a2 the proposer's name.
class UICoupleAcceptWnd : public UnrecordedAcceptBox<WindowId::CoupleAccept, WindowMsg::CoupleProposal> {
 protected:
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;

 private:
  uint32_t secondId_ = 0;
};

// 105: a1 the second id, a2 the name of who would adopt the player. OK does
// not answer yet: it opens the warning (110), which answers.
class UIBabyAcceptWnd : public SocialAcceptBox<WindowId::BabyAccept, WindowMsg::AcceptRequest> {
 protected:
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;
  ReplayTags Tags() const override { return {21500, 21502, 21501}; }
  int NameArgument() const override { return 2; }

 private:
  uint32_t secondId_ = 0;
};

// 110: the adoption's warning; its request message only shows the warning.
class UIBabyAcceptWnd2 : public SocialAcceptBox<WindowId::BabyAccept2, WindowMsg::AcceptRequest> {
 protected:
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;
  ReplayTags Tags() const override { return {21550, 0, 21551}; }

 private:
  uint32_t secondId_ = 0;
};

// 109: a1 the first id, a2 the second id, a3 the requester's name.
class UIJoinFriendAcceptWnd : public SocialAcceptBox<WindowId::JoinFriendAccept, WindowMsg::FriendRequest> {
 protected:
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;
  ReplayTags Tags() const override { return {21600, 21602, 21601}; }
  int NameArgument() const override { return 3; }

 private:
  uint32_t firstId_ = 0, secondId_ = 0;
};

// 119: a1 the kind of the place (10: the gemstone spell). Cancel answers nothing.
class UIStarPlaceAcceptWnd : public SocialAcceptBox<WindowId::StarPlaceAccept, WindowMsg::AcceptRequest> {
 public:
  static constexpr int kGemstoneKind = 10;

 protected:
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;
  ReplayTags Tags() const override { return {21700, 21702, 21701}; }
  std::vector<uint8_t> ReplayData() const override { return {kind_}; }
  void PlayData(const uint8_t* data, size_t length) override;

 private:
  uint8_t kind_ = 0;
};

// 138: a1 the inventory index, a2 the equip location. OK sends the equip
// request itself; Cancel sends nothing.
class UIYourItemWnd : public UnrecordedAcceptBox<WindowId::YourItem, WindowMsg::AcceptRequest> {
 protected:
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;

 private:
  uint16_t index_ = 0;
  uint32_t location_ = 0;
};

// 163: the mixing confirmation. OK closes the mixing windows (160, 161) and
// has the game mode send the sell list; Cancel sends nothing.
class UIMixAcceptWnd : public UnrecordedAcceptBox<WindowId::MixAccept, WindowMsg::AcceptRequest> {
 protected:
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;
};

void RegisterSocialAcceptWindows(WindowRegistry& registry);
