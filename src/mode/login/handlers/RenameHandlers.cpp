/*
 * Handles a character rename in steps. The check answer asks the player and sends the request, the
 * result reports success or failure, and the record packet updates the character list. The target
 * id and new name come from the run state and must stay unchanged until these answers have
 * arrived. Window updates go through ToSelect, which does nothing when the character-select window
 * is closed.
 */
#include "mode/login/handlers/RenameHandlers.h"

#include <cstring>

#include "mode/login/handlers/LoginHandlerKit.h"
#include "requests/characters/CharacterRequests.h"
#include "mode/router/PacketRouter.h"
#include "network/PacketReader.h"
#include "state/ClientState.h"
#include "ui/manager/WindowId.h"

using namespace loginhandlers;

namespace {

// The character-select window (when open) gets a control message.
void ToSelect(RenameContext& c, int control) {
  if (c.windows.HasWindow(WindowId::NewSelectCharacter))
    c.windows.SendWindowMsg(WindowId::NewSelectCharacter, WindowMsg::Command, control);
}

// The check of the new name: yes asks for the rename.
void OnCheck(PacketReader& in, RenameContext& c) {
  const uint16_t result = in.U16();
  if (result == 0) {
    if (Box(c.windows, Msg(c.windows, 10), 0) == 179) ToSelect(c, 346);
  } else if (Box(c.windows, Fill(Msg(c.windows, 1213), c.run.renameName), 2) == 182) {
    // Only the target's id is passed to the request. The new name is used here just for the
    // question.
    Send(c.connection, requests::RequestRenameCharacter(c.run.renameTargetId));
  } else {
    ToSelect(c, 346);
  }
}

void Result(RenameContext& c, int result, bool newer) {
  // Indexed by result, so 3 shows message 1215. The range test below must stay ahead of the
  // lookup.
  static const int kMessages[] = {1214, 1218, 1219, 1215, 1220, 2022, 2023, 2027, 2028, 2029, 2024};
  if (result < 0 || result > 10) return;
  // Results 7 to 9 count only in the newer packet. In the older one they are ignored without a
  // box.
  if (!newer && result >= 7 && result <= 9) return;
  const int answer = Box(c.windows, Msg(c.windows, kMessages[result]), 0, result != 0);
  if (result == 0) {
    // The rename result the character-select window shows.
    c.state.Login().area.renamedId = c.run.renameTargetId;
    // The name is cut to 24 characters, and both fields are set before the window is told to show
    // them.
    c.state.Login().area.renamedName = c.run.renameName.substr(0, 24);
    ToSelect(c, 347);
    return;
  }
  // Any answer but OK leaves the windows as they are.
  if (answer != 179) return;
  const bool closesRename = newer && (result == 1 || result == 3 || result == 5 || result == 6 || result == 10);
  if (closesRename) {
    c.windows.DeleteWindow(WindowId::ChangeName);
    return;
  }
  // Of the newer results still left, 2 sends 180 and 4, 7, 8 and 9 send 346. For the older packet
  // 3 and 4 send 346, and 1, 2, 5, 6 and 10 send 180.
  ToSelect(c, (result == 3 || result == 4 || result >= 7) && result != 10 ? 346 : 180);
}

void OnResult(PacketReader& in, RenameContext& c) { Result(c, in.I16(), false); }
void OnResultNewer(PacketReader& in, RenameContext& c) { Result(c, in.I32(), true); }

// The renamed character's record replaces the rename target's.
void OnRecord(PacketReader& in, RenameContext& c) {
  const std::span<const uint8_t> packet = PacketBytes(in);
  if (packet.size() < 2 + kCharRecordSize) return;
  CharRecord record{};
  std::memcpy(record.data(), packet.data() + 2, kCharRecordSize);
  // The slot finds the record and the id must then match the rename target. An empty find or
  // another character in that slot leaves the list alone and requests no state.
  CharRecord* target = c.characters.FindSlot(record[charrec::kSlot]);
  if (target && charrec::U32(*target, 0) == c.run.renameTargetId) {
    *target = record;
    charrec::FixMapName(*target);
    c.steps.RequestState(7);
  }
}

}  // namespace

void RenameHandlers::Register(PacketRouter& router) {
  router.Group("rename", context_)
      .On<&OnCheck>(0x028E)
      .On<&OnResult>(0x0290)
      .On<&OnResultNewer>(0x08FD)
      .On<&OnRecord>(0x0B71);
}
