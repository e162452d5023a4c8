/*
 * Each box works in two steps: TakeRequest pulls the values out of the untyped message arguments,
 * keeps those the answer needs and shows the question, and MakeReply later turns the choice and
 * the kept values into a Reply. A Reply holds copies rather than a pointer to its box, so it can
 * run once the box has gone. An empty Reply leaves nothing to send. The adoption passes through
 * two boxes, with the id handed from the first to the second.
 */
#include "ui/social/UISocialAcceptWnds.h"

#include "requests/equipment/EquipmentRequests.h"
#include "requests/social/SocialRequests.h"
#include "shell/GameModeMsg.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/trade/BoxTextView.h"
#include "ui/vending/VendingRules.h"

namespace {

// The answer of a box as a mode message of the values (each an argument).
UIAcceptBox::Reply ModeAnswer(GameModeMsg message, intptr_t a1, intptr_t a2 = 0, intptr_t a3 = 0) {
  // Everything is captured by value, because the reply outlives this call. Without a context the
  // answer is dropped; arguments the caller left out go along as 0.
  return [=](const ui::WindowContext* context, UIWindowMgr*) {
    if (context) context->mode.SendModeMsg(message, a1, a2, a3);
  };
}

// A message text cut into its lines: at line breaks and at the table's
// written "\\n" marks (a backslash is never the second byte of a
// double-byte character).
std::vector<std::string> TextLines(const std::string& text) {
  // One empty line stands ready from the start, so back() is valid at the first character and an
  // empty text still gives one line. A break at the very end gives a last, empty line.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
      // The written mark takes two characters: this steps onto the 'n' and the loop steps past it.
      // A backslash before anything else, or at the end, stays in the text.
      if (text[i] == '\\') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

}  // namespace

// ---- 70: the guild invitation ----

void UIJoinGuildAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  (void)a3;
  guildId_ = static_cast<uint32_t>(a1);
  AskAbout(ui::box::TextArg(a2), 377);
}

UIAcceptBox::Reply UIJoinGuildAcceptWnd::MakeReply(bool ok) {
  // The id is read from the member now, not when the reply runs, so a later request cannot change
  // an answer already built.
  const Reply answer = ModeAnswer(GameModeMsg::AnswerGuildInvite, guildId_, ok ? 1 : 0);
  if (!ok) return answer;
  return [answer](const ui::WindowContext* context, UIWindowMgr* manager) {
    // The guild windows close before the answer goes to the game mode. Cancel returned above with
    // the plain answer, so it leaves them open.
    if (manager)
      for (int id : {WindowId::GuildTip, WindowId::CreateGuild, WindowId::GuildHelper}) manager->DeleteWindow(id);
    answer(context, manager);
  };
}

// ---- 104: the proposal ----

void UICoupleAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  (void)a3;
  secondId_ = static_cast<uint32_t>(a1);
  AskAbout(ui::box::TextArg(a2), 737);
}

UIAcceptBox::Reply UICoupleAcceptWnd::MakeReply(bool ok) {
  return ModeAnswer(GameModeMsg::AnswerProposal, secondId_, ok ? 1 : 0);
}

// ---- 105 and 110: the adoption ----

void UIBabyAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  (void)a3;
  secondId_ = static_cast<uint32_t>(a1);
  AskAbout(ui::box::TextArg(a2), 794);
}

UIAcceptBox::Reply UIBabyAcceptWnd::MakeReply(bool ok) {
  if (!ok) return ModeAnswer(GameModeMsg::AnswerAdoption, secondId_, 0);
  // Only the id is captured, not the box, which may be gone by the time this runs. Nothing is sent
  // to the game mode here; the id travels on as a1 of the second box's request message, and that
  // box answers with it.
  return [secondId = secondId_](const ui::WindowContext*, UIWindowMgr* manager) {
    if (!manager) return;
    if (UIWindow* warning = manager->MakeWindow(WindowId::BabyAccept2))
      warning->SendMsg(nullptr, UIBabyAcceptWnd2::kRequestMsg, static_cast<intptr_t>(secondId));
  };
}

void UIBabyAcceptWnd2::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  (void)a2;
  (void)a3;
  name_.clear();
  secondId_ = static_cast<uint32_t>(a1);
  // This text may hold several lines, so it is cut first; the other boxes that call ShowLines hand
  // over their message as a single entry.
  ShowLines(TextLines(MsgText(2965)), ui::box::kWrapBytes);
}

UIAcceptBox::Reply UIBabyAcceptWnd2::MakeReply(bool ok) {
  return ModeAnswer(GameModeMsg::AnswerAdoption, secondId_, ok ? 1 : 0);
}

// ---- 109: the friend request ----

void UIJoinFriendAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  firstId_ = static_cast<uint32_t>(a1);
  secondId_ = static_cast<uint32_t>(a2);
  // The name must be stored before the text is filled, since the view passed below points into
  // name_.
  name_ = ui::box::TextArg(a3);
  ShowLines({ui::vending::FillText(MsgText(818), {std::string_view(name_)})}, ui::box::kWrapBytes);
}

UIAcceptBox::Reply UIJoinFriendAcceptWnd::MakeReply(bool ok) {
  // Two ids identify the request, so the choice moves to the third argument, where the guild,
  // proposal and adoption answers carry it in the second.
  return ModeAnswer(GameModeMsg::AnswerFriend, firstId_, secondId_, ok ? 1 : 0);
}

// ---- 119: the star place ----

void UIStarPlaceAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  (void)a2;
  (void)a3;
  // The kind is kept as one byte, the same size as the replay block that ReplayData writes. Kind
  // 10 asks with message 1263, any other kind with 1028.
  kind_ = static_cast<uint8_t>(a1);
  ShowLines({MsgText(kind_ == kGemstoneKind ? 1263 : 1028)}, ui::box::kWrapBytes);
}

void UIStarPlaceAcceptWnd::PlayData(const uint8_t* data, size_t length) {
  // A replayed kind comes in as the same message as a live request. An empty block is ignored, and
  // bytes after the first are not read.
  if (length >= 1) SendMsg(this, kRequestMsg, data[0]);
}

UIAcceptBox::Reply UIStarPlaceAcceptWnd::MakeReply(bool ok) {
  if (!ok) return {};
  // The answer carries the kind and no yes or no, since only OK sends one.
  return ModeAnswer(GameModeMsg::AnswerStarPlace, kind_);
}

// ---- 138: the bound-on-equip warning ----

void UIYourItemWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  (void)a3;
  index_ = static_cast<uint16_t>(a1);
  location_ = static_cast<uint32_t>(a2);
  ShowLines({MsgText(1327)}, ui::box::kWrapBytes);
}

UIAcceptBox::Reply UIYourItemWnd::MakeReply(bool ok) {
  // The equip request goes out while the box still stands.
  const ui::WindowContext* context = Context();
  // The context is needed here and now, not in a reply, so a missing one ends the same way as
  // Cancel: nothing is sent.
  if (!ok || !context) return {};
  const requests::Packet packet = requests::RequestEquipItem(index_, location_);
  context->commands.Send(packet.data(), packet.size());
  return {};
}

// ---- 163: the mixing confirmation ----

void UIMixAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  (void)a1;
  (void)a2;
  (void)a3;
  ShowLines({MsgText(1584)}, ui::box::kWrapBytes);
}

UIAcceptBox::Reply UIMixAcceptWnd::MakeReply(bool ok) {
  if (!ok) return {};
  const Reply answer = ModeAnswer(GameModeMsg::SellToNpcBySecondPath, 0);
  // Both shop windows are deleted first, then the mode message goes out with 0 as its argument;
  // Cancel leaves the windows standing.
  return [answer](const ui::WindowContext* context, UIWindowMgr* manager) {
    if (manager)
      for (int id : {WindowId::ItemShop2, WindowId::ItemSell2}) manager->DeleteWindow(id);
    answer(context, manager);
  };
}

// The class names are the keys the windows are made by. Each factory ignores its number, because
// the box's constructor already sets its id, and keeps no pointer to the box it returns.
void RegisterSocialAcceptWindows(WindowRegistry& registry) {
  registry.RegisterClass("UIJoinGuildAcceptWnd", [](int) -> UIWindow* { return new UIJoinGuildAcceptWnd(); });
  registry.RegisterClass("UICoupleAcceptWnd", [](int) -> UIWindow* { return new UICoupleAcceptWnd(); });
  registry.RegisterClass("UIBabyAcceptWnd", [](int) -> UIWindow* { return new UIBabyAcceptWnd(); });
  registry.RegisterClass("UIBabyAcceptWnd2", [](int) -> UIWindow* { return new UIBabyAcceptWnd2(); });
  registry.RegisterClass("UIJoinFriendAcceptWnd", [](int) -> UIWindow* { return new UIJoinFriendAcceptWnd(); });
  registry.RegisterClass("UIStarPlaceAcceptWnd", [](int) -> UIWindow* { return new UIStarPlaceAcceptWnd(); });
  registry.RegisterClass("UIYourItemWnd", [](int) -> UIWindow* { return new UIYourItemWnd(); });
  registry.RegisterClass("UIMixAcceptWnd", [](int) -> UIWindow* { return new UIMixAcceptWnd(); });
}
