// The actor context menu: which lines a right-click on another player or on
// a companion gets.
#include "mode/game/ActorMenu.h"

#include <iterator>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "shell/Mouse.h"
#include "state/jobs/JobPredicates.h"
#include "world/view/World.h"
#include "ui/manager/WindowId.h"

// Fills the first %s and the first %d in one pass and copies everything else, later placeholders
// included: "%s: %d, %s" with Ann and 3 becomes "Ann: 3, %s". The name goes straight to the
// output, so a percent sign inside it is not expanded.
std::string FillMenuText(const std::string& text, const std::string& name, int64_t number) {
  std::string out;
  bool nameDone = false, numberDone = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      if (text[i + 1] == 's' && !nameDone) {
        out += name;
        nameDone = true;
        ++i;
        continue;
      }
      if (text[i + 1] == 'd' && !numberDone) {
        out += std::to_string(number);
        numberDone = true;
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// The texts must stand in the order of kPlayerMenuTexts, since a message number is turned into an
// index there. The order of the add calls is the order on screen.
std::vector<ActorMenuLine> PlayerMenuLines(const MenuFacts& f, uint32_t targetId, const std::string& name,
                                           uint32_t ownOption, bool isCharacter,
                                           const std::vector<std::string>& texts) {
  // A number that is not in kPlayerMenuTexts, or a texts list that is too short, gives an empty
  // string; the line is still added with its command.
  auto text = [&](int message, int64_t number = 0) {
    for (size_t i = 0; i < std::size(kPlayerMenuTexts); ++i) {
      if (kPlayerMenuTexts[i] == message) return i < texts.size() ? FillMenuText(texts[i], name, number) : std::string();
    }
    return std::string();
  };
  std::vector<ActorMenuLine> lines;
  auto add = [&](int32_t command, std::string line) { lines.push_back({command, std::move(line)}); };
  // Command 0 is reserved for separators; ShowActorMenu tells them apart by it alone.
  auto separator = [&] { lines.push_back({0, {}}); };
  if (f.isAdmin) add(28, text(458));
  // Either of the bits 0x2 and 0x4 in the player's own option takes both lines away; an option of
  // 0x1 keeps them.
  if (!(ownOption & 0x6)) {
    add(42, text(1360));
    add(4, text(391));
  }
  if (f.inParty && !f.targetInParty) add(5, text(392));
  if (f.canAdopt) add(36, text(887));
  if (f.myGuildId != 0 && f.mayInvite && f.targetGuildId == 0) add(22, text(382));
  if (f.myGuildId != 0 && f.mayAlly && f.targetGuildId != f.myGuildId) {
    separator();
    add(25, text(399));
    add(26, text(403));
  }
  separator();
  add(20, text(360));
  if (!f.targetIsAdmin && !f.isFriend && f.serverType != 3) add(10, text(358));
  add(58, text(2808));
  separator();
  if (f.chatBlocked) add(13, text(3819));
  else add(12, text(3820));
  if (f.isAdmin) {
    separator();
    add(44, text(1590));
    if (f.serverType != 3) {
      add(23, text(389));
      add(24, text(390));
      add(35, text(713, f.chatBanCount));
    }
    add(34, f.serverName + " : " + std::to_string(targetId) + " (GID) : " + name);
  }
  if (isCharacter) {
    separator();
    add(57, "[C-Code] : " + f.cCode);
  }
  return lines;
}

// Replaces an open menu with a new one. menuCodes gets one command for each text row and none for
// separators, so the nth code belongs to the nth text row. The codes and the target are kept even
// when there are no windows.
void CGameMode::ShowActorMenu(uint32_t targetId, const std::vector<ActorMenuLine>& lines) {
  WindowsPort* ui = game_.ui;
  if (ui && ui->HasWindow(WindowId::Menu)) ui->DeleteWindow(WindowId::Menu);
  menuCodes.clear();
  if (ui) ui->MakeWindow(WindowId::Menu);
  menuTargetId = targetId;
  for (const ActorMenuLine& line : lines) {
    if (line.command == 0) {
      if (ui) ui->SendWindowMsg(WindowId::Menu, WindowMsg::AddSeparator);
      continue;
    }
    menuCodes.push_back(line.command);
    // The pointer reaches into the caller's lines, which are often temporaries, and is good only
    // during this call.
    if (ui) ui->SendWindowMsg(WindowId::Menu, WindowMsg::AddRow, reinterpret_cast<intptr_t>(line.text.c_str()));
  }
  if (ui) ui->SendWindowMsg(WindowId::Menu, WindowMsg::FitMenu);
  const CMouse& mouse = Context().mouse;
  // One pixel right of and below the pointer: a mouse at 100, 200 puts it at 101, 201.
  InputFacts().MoveWindow(18, mouse.x + 1, mouse.y + 1);
}

void CGameMode::OpenActorMenu(const PickBox* pick, int flag) {
  GameInputPorts& facts = InputFacts();
  const CMouse& mouse = Context().mouse;
  // Past this test pick and world_ are not null, which the code below relies on.
  if (facts.IsReplayPlaying() || mouse.leftState == CMouse::kHeld || KeyHeld(InputKey::kShift) || !pick || flag != 0 ||
      mouse.rightState != CMouse::kReleased || HasWindow(WindowId::ItemStore) || !world_) {
    return;
  }
  const uint32_t id = pick->id;
  const int32_t job = pick->job;
  auto texts = [this](int n) { return MsgText(n); };
  const bool companionJob =
      (job >= 45 && job <= 999) || IsMonsterJobId(job) || IsMercenaryOrHomunculusJob(job) || pick->kind == 4;
  // When the actor exists this branch ends the call even if no test matches, so a companion that
  // isn't the player's own opens no menu. Without an actor the player branch goes on.
  if (companionJob) {
    if (const CGameActor* actor = world_->GetActor(id)) {
      if (facts.IsMyHomunculusId(id)) ShowActorMenu(id, CompanionMenuLines(0, texts));
      else if (facts.IsMyMercenaryId(id)) ShowActorMenu(id, CompanionMenuLines(1, texts));
      else if (id == facts.PetId() && actor->objectType == 7) ShowActorMenu(id, CompanionMenuLines(2, texts));
      return;
    }
  }

  // The player branch.
  const MenuFacts probe = facts.MenuFactsFor(id, {});
  const bool admin = probe.isAdmin;
  CGameActor* actor = world_->GetActor(id);
  const std::optional<std::string> card = facts.NameCard(id);
  if (id == facts.PlayerAccountId() || !IsPcJob(job) || (actor && (actor->objectType == 1 || actor->objectType == 6 ||
                                                                    actor->objectType == 12))) {
    return;
  }
  // An admin gets the menu even without a name card, so the name below has to cope with a missing
  // one.
  if (!admin && (!card || card->empty())) return;
  // The pointer must still be where the right button went down; a drag of one pixel opens nothing.
  if (mouse.x != input.rightPressX || mouse.y != input.rightPressY || !actor) return;
  if (facts.IsVending(id)) {
    if (admin) ShowActorMenu(id, {{65, MsgText(3493)}});
    return;
  }
  // The hidden flag counts only on maps with one of these two flags set to 1. The mask then stands
  // in for the name in the facts and in the menu lines, for admins too.
  const bool hidden = actor->nameHidden == 1 && (world_->mapFlags[0] == 1 || world_->mapFlags[1] == 1);
  const std::string name = hidden ? std::string("??????") : card.value_or(std::string());
  MenuFacts f = facts.MenuFactsFor(id, name);
  // The guild lines compare the player's guild with the target's, as their actors carry them.
  if (world_->player) f.myGuildId = world_->player->GetGuildId();
  f.targetGuildId = actor->GetGuildId();
  std::vector<std::string> lines;
  // Collected in table order because PlayerMenuLines finds each text by its position.
  for (int n : kPlayerMenuTexts) lines.push_back(MsgText(n));
  // Without a player the option is 0, which leaves the lines that depend on it in the menu.
  const uint32_t ownOption = world_->player ? world_->player->option : 0;
  const bool character = dynamic_cast<const CPc*>(actor) != nullptr;
  ShowActorMenu(id, PlayerMenuLines(f, id, name, ownOption, character, lines));
}
