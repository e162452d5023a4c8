// Window events written into a replay while it is recorded, and the blocks
// of window states stored with it.
#include "platform/ByteWriter.h"
#include "ui/manager/ReplayItemDrop.h"
#include "ui/replay/ReplayEvents.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Turns window activity into replay events, and window states into tagged blocks that are read
// back on playback. Events are dropped unless a recording runs, and window opens and closes also
// need options 0, 2 and 8. Writer and reader share their tags, so 20000, 20001 and the 20100
// offset must change on both sides together.
bool WindowEventsWanted(ui::ReplayStatus& replay) {
  return replay.IsRecording() && replay.Option(0) && replay.Option(2) && replay.Option(8);
}

}  // namespace

void UIWindowMgr::RecordReplayEvent908(int id, int32_t message, int32_t value, const std::string& text) {
  if (!context_.replay.IsRecording()) return;
  context_.replay.RecordEvent(replay_events::Event908(id, message, value, text), true);
}

void UIWindowMgr::RecordReplayEvent913(int id, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t message) {
  // Unlike event 908, this one is also dropped while a replay plays.
  if (!context_.replay.IsRecording() || IsReplayPlaying()) return;
  context_.replay.RecordEvent(replay_events::Event913(id, v1, v2, v3, v4, message), true);
}

void UIWindowMgr::RecordWindowOpen(int id) {
  if (!WindowEventsWanted(context_.replay)) return;
  context_.replay.RecordEvent(replay_events::WindowOpenEvent(id), true);
}

void UIWindowMgr::RecordWindowClose(int id) {
  // Closing is recorded for these three ids only, whereas RecordWindowOpen takes any id.
  if (id != 315 && id != 321 && id != 322) return;
  if (!WindowEventsWanted(context_.replay)) return;
  context_.replay.RecordEvent(replay_events::WindowCloseEvent(id), true);
}

std::vector<uint8_t> UIWindowMgr::WriteReplaySettings() {
  return replay_events::SettingsBlock(GetLayoutValue("M_ISDRAGALL"));
}

std::vector<uint8_t> UIWindowMgr::WriteReplayEmptyBlock() { return replay_events::EmptyBlock(); }

std::vector<uint8_t> UIWindowMgr::WriteReplayWindowStates() {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U16(20000);
  w.U32(0);
  for (UIWindow* window : windows_) {
    const uint32_t id = static_cast<uint32_t>(window->GetId());
    // The id was cast to unsigned, so a negative one becomes huge and is skipped by the same test.
    if (id > 10006 || GetBehaviorFlag(7, static_cast<int>(id)) == 0) continue;
    std::vector<uint8_t> state = window->GetReplayStateBytes();
    // Each record is a 16-bit tag, a 32-bit size and the bytes: window 36 gets tag 20136.
    w.U16(static_cast<uint16_t>(20100 + id));
    w.U32(static_cast<uint32_t>(state.size()));
    w.Bytes(state.data(), state.size());
  }
  w.U16(20001);
  w.U32(0);
  return out;
}

long UIWindowMgr::ReadReplaySettings(std::span<const uint8_t> bytes) {
  return replay_events::WalkBlockRecords(bytes, 25000, 25001, [&](const replay_events::BlockRecord& record) {
    if (record.tag != 25010) return;
    // At most 4 bytes carry the flag; a shorter record fills the rest with 0.
    int32_t value = 0;
    // The lowest byte comes first: bytes 1, 1 give 257.
    for (size_t i = 0; i < record.bytes.size() && i < 4; ++i) value |= int32_t(record.bytes[i]) << (8 * i);
    SetLayoutValue("M_ISDRAGALL", value);
  });
}

long UIWindowMgr::SkipReplayEmptyBlock(std::span<const uint8_t> bytes) {
  return replay_events::WalkBlockRecords(bytes, 26000, 26001, [](const replay_events::BlockRecord&) {});
}

long UIWindowMgr::ReadReplayWindowStates(std::span<const uint8_t> bytes) {
  return replay_events::WalkBlockRecords(bytes, 20000, 20001, [&](const replay_events::BlockRecord& record) {
    // These tags stand for ids 0 to 399; records with other tags are passed over.
    if (record.tag < 20100 || record.tag > 20499) return;
    // The window is made before the size test, so an empty record still opens its window but sends
    // it no state.
    UIWindow* window = MakeWindow(record.tag - 20100);
    if (!window || record.bytes.empty()) return;
    std::vector<uint8_t> state(record.bytes.begin(), record.bytes.end());
    // The pointer is valid only during this call, so the receiver has to copy what it wants to
    // keep.
    window->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()),
                    static_cast<intptr_t>(state.size()));
  });
}

void replay_events::RecordItemDrop(UIWindowMgr& windows, int windowId, int x, int y, const HeldObject& held) {
  ui::ReplayStatus& replay = windows.Context().replay;
  // Behaviour flag 5 decides per window whether drops on it are recorded.
  if (!replay.IsRecording() || windows.GetBehaviorFlag(5, windowId) == 0) return;
  replay.RecordEvent(ItemEvent(windowId, x, y, held), true);
}
