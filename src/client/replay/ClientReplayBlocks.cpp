/*
 * Moves client state into tagged replay blocks and back. For the status, companion and dungeon
 * chunks, Write collects values through the getters of a field table, and Apply hands them back
 * through the setters of that same table once Read has parsed the block. The entry queue and
 * shortcut chunks handle their tags by hand, because their values come from a manager, from
 * windows or from packed slots. An apply function returns without touching anything when its chunk
 * cannot be read. RebuiltPackets uses no blocks: it makes packets straight from the skill lists,
 * the character and the items.
 */
#include "client/replay/ClientReplayBlocks.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>

#include "contents/entryqueue/EntryQueueMgr.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "replay/ReplayFormat.h"
#include "replay/StateBlocks.h"
#include "state/ClientState.h"
#include "ui/entryqueue/UIEntryQueueWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"

namespace clientreplay {

namespace {

// One number of a block and the client-state value that keeps it (the
// layout gives its width: 1, 4 or 8 bytes).
struct NumberField {
  // Looked up in the chunk's layout to find the width; the same number keys the value when writing
  // and when reading, so changing it breaks recordings that already hold the old one.
  uint16_t tag;
  // Numbers travel as int64_t so that one signature fits fields of different types: a uint32_t of
  // 4000000000 stays positive here, and an 8-byte value keeps its bits.
  int64_t (*get)(CClientState&);
  void (*set)(CClientState&, int64_t);
};
// Builds both accessors from one expression, so the getter and setter cannot drift apart. The
// expression must refer to the state as s and be assignable. The lambdas capture nothing, which
// lets them convert to the plain function pointers of NumberField. remove_reference_t is needed
// because decltype of an array element such as traitBonus[0] is a reference, and the cast has to
// produce a value of the field's own type.
#define TV_NUMBER(tag, expr)                                                           \
  NumberField {                                                                        \
    tag, [](CClientState& s) -> int64_t { return static_cast<int64_t>(expr); },        \
        [](CClientState& s, int64_t v) { (expr) = static_cast<std::remove_reference_t<decltype(expr)>>(v); } \
  }

// A fixed or counted text of a block and its client-state text.
struct TextField {
  uint16_t tag;
  // Returns a reference, so one accessor serves both Write, which reads the string, and Apply,
  // which assigns to it.
  std::string& (*text)(CClientState&);
};

// Searches the layout's fields in order and takes the first match. A tag the layout does not list
// counts as 4 bytes, which is also the case Write and Apply treat as their default.
uint16_t WidthOf(const replay::StateBlockLayout& layout, uint16_t tag) {
  for (const replay::StateField& f : layout.fields)
    if (f.tag == tag) return f.width;
  return 4;
}

// Gathers the listed numbers and texts under their tags, then lets the layout form the bytes. The
// result is empty when the chunk has no layout, so an empty vector means nothing could be written.
std::vector<uint8_t> Write(int chunk, CClientState& state, std::span<const NumberField> numbers,
                           std::span<const TextField> texts) {
  const replay::StateBlockLayout* layout = replay::FindStateLayout(chunk);
  if (!layout) return {};
  replay::StateValues values;
  for (const NumberField& f : numbers) {
    // Widths of 1 and 4 both go through SetU32, which keeps the low 32 bits of the number: -5
    // becomes 0xFFFFFFFB, and Apply turns that back into -5 for a 4-byte field.
    if (WidthOf(*layout, f.tag) == 8)
      values.SetU64(f.tag, uint64_t(f.get(state)));
    else
      values.SetU32(f.tag, uint32_t(uint64_t(f.get(state))));
  }
  for (const TextField& t : texts) {
    // Bound by reference, so the span below points at the client's own string and no temporary is
    // involved. The length is the string's size, without a terminating NUL.
    const std::string& text = t.text(state);
    values.SetBytes(t.tag, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  return replay::WriteStateBlock(*layout, values);
}

// The values of a chunk read back; false when the chunk is missing or does
// not start with its block.
bool Read(int chunk, std::span<const uint8_t> bytes, replay::StateValues& values) {
  // The layout is tested before it is dereferenced. A true result therefore also tells the caller
  // that the chunk has a layout, which Apply relies on.
  const replay::StateBlockLayout* layout = replay::FindStateLayout(chunk);
  return layout && replay::ReadStateBlock(*layout, bytes, values) >= 0;
}

// Puts the values that are present into the state, in table order. Call it only after Read has
// succeeded for the same chunk, since the layout pointer is used here without a test.
void Apply(int chunk, CClientState& state, const replay::StateValues& values, std::span<const NumberField> numbers,
           std::span<const TextField> texts) {
  const replay::StateBlockLayout* layout = replay::FindStateLayout(chunk);
  for (const NumberField& f : numbers) {
    // A tag absent from the block leaves the client's current value as it is, instead of resetting
    // it to 0.
    if (!values.Has(f.tag)) continue;
    switch (WidthOf(*layout, f.tag)) {
      case 8: f.set(state, int64_t(values.U64(f.tag))); break;
      // One-byte values come back unsigned, in the range 0 to 255: a stored 0xFF reaches the
      // setter as 255, not -1. The setter then casts it to the field's type.
      case 1: f.set(state, int64_t(values.U32(f.tag) & 0xFF)); break;
      // Going through int32_t restores the sign: 0xFFFFFFFF becomes -1. An unsigned 32-bit field
      // still gets its bits back, because the setter casts -1 to 0xFFFFFFFF again.
      default: f.set(state, int64_t(int32_t(values.U32(f.tag)))); break;
    }
  }
  for (const TextField& t : texts) {
    if (!values.Has(t.tag)) continue;
    // A fixed field: the text ends at its first NUL or at the field's end.
    std::string text = values.Text(t.tag);
    // find returns npos, the largest size_t, when there is no NUL, so min then keeps the full
    // length. "abc\0\0" has size 5 and a NUL at 3, and is cut to "abc".
    text.resize(std::min(text.size(), text.find('\0')));
    t.text(state) = std::move(text);
  }
}

// ---- chunk 4: the status block ----

constexpr uint16_t kStatusMount = 2052;
// Used by both WriteStatusChunk and ApplyStatusChunk, so a line added here is saved and restored
// alike. The mount tag has a name because ApplyStatusChunk also asks whether the block held it.
const NumberField kStatusNumbers[] = {
    TV_NUMBER(2010, s.Status().traitBonus[0]),  // 0x0141: the bonuses beside the six traits
    TV_NUMBER(2011, s.Status().traitBonus[1]),
    TV_NUMBER(2012, s.Status().traitBonus[2]),
    TV_NUMBER(2013, s.Status().traitBonus[3]),
    TV_NUMBER(2014, s.Status().traitBonus[4]),
    TV_NUMBER(2015, s.Status().traitBonus[5]),
    TV_NUMBER(2016, s.Actors().attackRange),            // 0x013A
    TV_NUMBER(2017, s.Status().weight),
    TV_NUMBER(2018, s.Status().weightMax),
    TV_NUMBER(2029, s.Status().hp),
    TV_NUMBER(2030, s.Status().hpMax),
    TV_NUMBER(2031, s.Status().sp),
    TV_NUMBER(2032, s.Status().spMax),
    TV_NUMBER(2034, s.Options().saved.graphicOption),   // the mouse-exclusive option in its low byte
    TV_NUMBER(kStatusMount, s.Character().mountFlag),
};
const TextField kStatusTexts[] = {{2038, [](CClientState& s) -> std::string& { return s.Login().worldName; }}};

// ---- chunk 9: the companions ----

const NumberField kCompanionNumbers[] = {
    TV_NUMBER(5101, s.Companions().homunId),
    // The homunculus's values as its information packets give them.
    TV_NUMBER(5103, s.Companions().homun.stateFlag),
    TV_NUMBER(5104, s.Companions().homun.level),
    TV_NUMBER(5105, s.Companions().homun.hunger),
    TV_NUMBER(5106, s.Companions().homun.intimacy),
    TV_NUMBER(5107, s.Companions().homun.equipment),
    TV_NUMBER(5108, s.Companions().homun.combat[0]),
    TV_NUMBER(5109, s.Companions().homun.combat[1]),
    TV_NUMBER(5110, s.Companions().homun.combat[2]),
    TV_NUMBER(5111, s.Companions().homun.combat[3]),
    TV_NUMBER(5112, s.Companions().homun.combat[4]),
    TV_NUMBER(5113, s.Companions().homun.combat[5]),
    TV_NUMBER(5114, s.Companions().homun.combat[6]),
    TV_NUMBER(5115, s.Companions().homun.combat[7]),
    TV_NUMBER(5116, s.Companions().homun.hp),
    TV_NUMBER(5117, s.Companions().homun.maxHp),
    TV_NUMBER(5118, s.Companions().homun.sp),
    TV_NUMBER(5119, s.Companions().homun.experience),
    TV_NUMBER(5120, s.Companions().homun.experienceNeeded),
    TV_NUMBER(5121, s.Companions().homun.maxSp),
    TV_NUMBER(5122, s.Companions().homun.range),
    TV_NUMBER(5123, s.Companions().homun.lastWarnedHunger),
    TV_NUMBER(5124, s.Companions().homun.displayJob),
    TV_NUMBER(5125, s.Companions().homun.onHoUserAI),
    TV_NUMBER(5126, s.Companions().homun.kindValues[0]),
    TV_NUMBER(5127, s.Companions().homun.kindValues[1]),
    TV_NUMBER(5128, s.Companions().homun.updateValues[0]),
    TV_NUMBER(5129, s.Companions().homun.updateValues[1]),
    TV_NUMBER(5130, s.Companions().homun.updateValues[2]),
    TV_NUMBER(5131, s.Companions().homunAutoFeeding),
    TV_NUMBER(5132, s.Companions().homun.windowValues[0]),
    TV_NUMBER(5133, s.Companions().homun.windowValues[1]),
    TV_NUMBER(5134, s.Companions().homun.windowValues[2]),
    // The mercenary's values of 0x029B.
    TV_NUMBER(5201, s.Companions().mercId),
    TV_NUMBER(5203, s.Companions().merc.shorts[0]),
    TV_NUMBER(5204, s.Companions().merc.shorts[1]),
    TV_NUMBER(5205, s.Companions().merc.shorts[2]),
    TV_NUMBER(5206, s.Companions().merc.shorts[3]),
    TV_NUMBER(5207, s.Companions().merc.shorts[4]),
    TV_NUMBER(5208, s.Companions().merc.shorts[5]),
    TV_NUMBER(5209, s.Companions().merc.shorts[6]),
    TV_NUMBER(5210, s.Companions().merc.shorts[7]),
    TV_NUMBER(5211, s.Companions().merc.value46),
    TV_NUMBER(5212, s.Companions().merc.counters[0]),
    TV_NUMBER(5213, s.Companions().merc.counters[1]),
    TV_NUMBER(5214, s.Companions().merc.counters[2]),
    TV_NUMBER(5215, s.Companions().merc.counters[3]),
    TV_NUMBER(5216, s.Companions().merc.value68),
    TV_NUMBER(5217, s.Companions().merc.value70),
    TV_NUMBER(5218, s.Companions().merc.value74),
    TV_NUMBER(5219, s.Companions().merc.value78),
    TV_NUMBER(5220, s.Companions().merc.expiry),
    TV_NUMBER(5221, s.Companions().merc.displayJob),
    TV_NUMBER(5222, s.Companions().merc.onMerUserAI),
    TV_NUMBER(5223, s.Companions().merc.windowValues[0]),
    TV_NUMBER(5224, s.Companions().merc.windowValues[1]),
    TV_NUMBER(5225, s.Companions().merc.windowValues[2]),
    TV_NUMBER(5226, s.Companions().merc.windowValues[3]),
    TV_NUMBER(5227, s.Companions().merc.windowValues[4]),
    TV_NUMBER(5228, s.Companions().merc.windowValues[5]),
    // The pet's: its id, kind (0x01A2) and the values after its name.
    TV_NUMBER(5301, s.Companions().petId),
    TV_NUMBER(5302, s.Companions().pet.kind),
    TV_NUMBER(5304, s.Companions().pet.hunger),
    TV_NUMBER(5305, s.Companions().pet.intimacy),
    TV_NUMBER(5306, s.Companions().pet.accessory),
    TV_NUMBER(5307, s.Companions().pet.level),
    TV_NUMBER(5308, s.Companions().pet.nameChanged),
    TV_NUMBER(5309, s.Companions().pet.monsterId),
    TV_NUMBER(5310, s.Companions().pet.eggIndex),
    // The own unit of 0x081D and 0x081E: its id and its gauge.
    TV_NUMBER(5401, s.Companions().ids[0]),
    TV_NUMBER(5402, s.Companions().ownUnitGauge[0]),
    TV_NUMBER(5403, s.Companions().ownUnitGauge[1]),
    TV_NUMBER(5404, s.Companions().ownUnitGauge[2]),
    TV_NUMBER(5405, s.Companions().ownUnitGauge[3]),
};
// The tags 5102, 5202 and 5303 fill the gaps in the number table above: names cannot pass through
// the int64_t accessors.
const TextField kCompanionTexts[] = {
    {5102, [](CClientState& s) -> std::string& { return s.Companions().homun.name; }},
    {5202, [](CClientState& s) -> std::string& { return s.Companions().merc.name; }},
    {5303, [](CClientState& s) -> std::string& { return s.Companions().pet.name; }},
};

// ---- chunk 10: the memorial dungeon ----

constexpr uint16_t kDungeonWindowShown = 5510;
// Tag 5510, the window flag, is left out on purpose: it lives in UIWindowMgr, which these
// accessors cannot reach, so the dungeon functions below handle it themselves.
const NumberField kDungeonNumbers[] = {
    TV_NUMBER(5513, s.Memorial().enterLimitTime),  // 0x02CE (and 0x02CD)
    TV_NUMBER(5516, s.Memorial().queuePosition),   // 0x02CB and 0x02CC
    TV_NUMBER(5517, s.Memorial().destroyTime),     // 0x02CD
    TV_NUMBER(5518, s.Memorial().state),           // 0x02CD and 0x02CE
};
const TextField kDungeonTexts[] = {{5515, [](CClientState& s) -> std::string& { return s.Memorial().name; }}};

// ---- chunk 12: the entry queue ----

enum EntryQueueTag : uint16_t {
  // WriteEntryQueueChunk and ApplyEntryQueueChunk use these tags directly. The first four belong
  // to the queue manager, kListRow to the list window and the last three to the stand-by window.
  kQueueChosen = 6511, kQueueFlag = 6512, kQueueFirstText = 6513, kQueueSecondText = 6514,
  kListRow = 6515, kStandByText = 6516, kStandByNeeded = 6517, kStandByPosition = 6518,
};
// Longest texts accepted on reading, in bytes and without a terminator; Cut applies them.
constexpr size_t kQueueTextLimit = 47, kStandByTextLimit = 99;

// ---- chunk 13: the first shortcut bar ----

constexpr uint16_t kShortcutSlots = 7100, kShortcutExtra = 7101;
// Packed size of a slot: 1 byte of kind, 4 of id and 2 of value. It has to follow the writes in
// WriteShortcutChunk and the reads in ApplyShortcutChunk, and is not sizeof(ShortcutSlot), which
// may include padding.
constexpr size_t kSlotBytes = 7;

// Shortens a text to its first NUL or to the limit, whichever comes first. With a limit of 47, a
// 60-byte text without a NUL is cut to 47 bytes, while "ab\0cd" is cut to 2.
std::string Cut(std::string text, size_t limit) {
  text.resize(std::min(text.size(), std::min(limit, text.find('\0'))));
  return text;
}

// Narrows a skill entry to the field widths of a packet record. The uint16_t casts keep the low 16
// bits of the id, level, cost and range.
state::EntryListRecord ListRecord(const state::SkillEntry& e) {
  state::EntryListRecord r;
  r.first = uint16_t(e.skillId);
  r.second = uint32_t(e.targetType);
  r.third = uint16_t(e.level);
  r.fourth = uint16_t(e.spCost);
  r.fifth = uint16_t(e.range);
  // At most 23 bytes of the name are kept; a shorter or empty name passes whole, since substr from
  // position 0 does not throw.
  r.name = e.idName.substr(0, 23);
  r.flag = e.upgradable != 0;
  return r;
}

}  // namespace

std::vector<uint8_t> WriteStatusChunk(CClientState& state) {
  return Write(replay::kChunkStatus, state, kStatusNumbers, kStatusTexts);
}

// Restores the state first and then tells the actor and the windows, so that both work from the
// new values. A null player is allowed: the state is still restored and the windows still refresh.
void ApplyStatusChunk(CClientState& state, std::span<const uint8_t> bytes, CGameActor* player) {
  replay::StateValues values;
  if (!Read(replay::kChunkStatus, bytes, values)) return;
  Apply(replay::kChunkStatus, state, values, kStatusNumbers, kStatusTexts);
  if (values.Has(kStatusMount) && player) {
    // Read from the state and not from the block, so the actor gets the value after its conversion
    // to the field's type.
    const int32_t mount = state.Character().mountFlag;
    player->SetMountFlag(mount);
    // The message carries just on or off, while SetMountFlag above has the exact value: a mount of
    // 3 sends 105, and 0 sends 106.
    player->SendMsg(nullptr, mount != 0 ? 105 : 106, 0, 0, 0, 0);
  }
  state.RefreshWindows();
}

std::vector<uint8_t> WriteCompanionChunk(CClientState& state) {
  return Write(replay::kChunkCompanions, state, kCompanionNumbers, kCompanionTexts);
}

// Changes the state alone; unlike ApplyStatusChunk, it sends no messages and refreshes no windows.
void ApplyCompanionChunk(CClientState& state, std::span<const uint8_t> bytes) {
  replay::StateValues values;
  if (Read(replay::kChunkCompanions, bytes, values))
    Apply(replay::kChunkCompanions, state, values, kCompanionNumbers, kCompanionTexts);
}

// Works in two passes: the table values are written to a block, which is read back so that the
// window flag can join them, and the whole is written again.
std::vector<uint8_t> WriteDungeonChunk(CClientState& state, const UIWindowMgr* windows) {
  const replay::StateBlockLayout* layout = replay::FindStateLayout(replay::kChunkDungeon);
  if (!layout) return {};
  std::vector<uint8_t> block = Write(replay::kChunkDungeon, state, kDungeonNumbers, kDungeonTexts);
  // The window flag the window manager keeps, in place (the block's first value).
  replay::StateValues values;
  // Reads the bytes just made with the same layout, so values then holds the table's numbers and
  // name, ready for one more tag.
  replay::ReadStateBlock(*layout, block, values);
  // Set in both cases, so the block says 0 when the window is closed and also when there is no
  // window manager.
  values.SetU32(kDungeonWindowShown, windows && windows->memorialDungeonOpen ? 1 : 0);
  return replay::WriteStateBlock(*layout, values);
}

// The dungeon values go into the state before the window is made, so a window that reads them
// finds the restored ones. Without a window manager the state is still restored.
void ApplyDungeonChunk(CClientState& state, std::span<const uint8_t> bytes, UIWindowMgr* windows) {
  replay::StateValues values;
  if (!Read(replay::kChunkDungeon, bytes, values)) return;
  Apply(replay::kChunkDungeon, state, values, kDungeonNumbers, kDungeonTexts);
  // Just the exact value 1 opens the window; a 0 does not close one that is already open.
  if (windows && values.U32(kDungeonWindowShown) == 1) windows->MakeWindow(WindowId::MemorialDungeon);
}

// Collects from three sources, each of which may be absent: the queue manager, the list window and
// the stand-by window. The tags of an absent source are not set, except the queued flag, which is
// always given a value.
std::vector<uint8_t> WriteEntryQueueChunk(const CEntryQueueMgr* queues, UIWindowMgr* windows) {
  const replay::StateBlockLayout* layout = replay::FindStateLayout(replay::kChunkEntryQueue);
  if (!layout) return {};
  replay::StateValues values;
  if (queues) {
    if (const ENTRY_QUEUE_INFO* chosen = queues->Current()) values.SetU32(kQueueChosen, uint32_t(chosen->id));
    values.SetU8(kQueueFlag, queues->Queued() ? 1 : 0);
    if (!queues->NotifiedName().empty()) values.SetText(kQueueFirstText, queues->NotifiedName());
    if (!queues->NotifiedSecondName().empty()) values.SetText(kQueueSecondText, queues->NotifiedSecondName());
  } else {
    values.SetU8(kQueueFlag, 0);
  }
  // The cast yields null both when the window does not exist and when it is of another class, so
  // the row is left out in either case. The row passes through uint32_t, and the reader casts it
  // back to int32_t, which would preserve a -1.
  if (auto* list = windows ? dynamic_cast<UIEntryQueueWnd*>(windows->GetWindow(WindowId::EntryQueue)) : nullptr)
    values.SetU32(kListRow, uint32_t(list->GetSelectedRow()));
  // The three stand-by values are set together; the reader depends on this, as it tests for the
  // text alone.
  if (auto* standBy = windows ? dynamic_cast<UIEntryQueueStandByWnd*>(windows->GetWindow(WindowId::EntryQueueStandBy))
                              : nullptr) {
    values.SetU32(kStandByNeeded, uint32_t(standBy->Needed()));
    values.SetU32(kStandByPosition, uint32_t(standBy->Position()));
    values.SetText(kStandByText, standBy->Name());
  }
  return replay::WriteStateBlock(*layout, values);
}

// Restores the manager's values first and then the windows. Each part is skipped when its tag or
// its target is missing, so a null queues or windows still lets the other side be restored.
void ApplyEntryQueueChunk(std::span<const uint8_t> bytes, CEntryQueueMgr* queues, UIWindowMgr* windows) {
  replay::StateValues values;
  if (!Read(replay::kChunkEntryQueue, bytes, values)) return;
  if (queues) {
    if (values.Has(kQueueChosen)) {
      // The entry of that id, when the table has one; else none is chosen.
      const int32_t id = int32_t(values.U32(kQueueChosen));
      if (queues->Find(id))
        queues->SetCurrent(id);
      else
        queues->ClearCurrent();
    }
    // Written as a single byte, so the low byte alone decides; any nonzero value there counts as
    // queued.
    if (values.Has(kQueueFlag)) queues->SetQueued((values.U32(kQueueFlag) & 0xFF) != 0);
    if (values.Has(kQueueFirstText)) queues->SetNotifiedName(Cut(values.Text(kQueueFirstText), kQueueTextLimit));
    if (values.Has(kQueueSecondText))
      queues->SetNotifiedSecondName(Cut(values.Text(kQueueSecondText), kQueueTextLimit));
  }
  // The battlefield list's row, chosen again as a click on it chooses it.
  if (values.Has(kListRow) && windows)
    if (UIWindow* list = windows->GetWindow(WindowId::EntryQueue))
      list->SendMsg(nullptr, WindowMsg::RowChosen, 0, intptr_t(int32_t(values.U32(kListRow))));
  // The text's tag stands for all three values. The window is looked up and not created, so
  // without an open stand-by window they are dropped.
  if (values.Has(kStandByText) && windows)
    if (auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(windows->GetWindow(WindowId::EntryQueueStandBy)))
      standBy->SetInfo(Cut(values.Text(kStandByText), kStandByTextLimit), int32_t(values.U32(kStandByNeeded)),
                       int32_t(values.U32(kStandByPosition)));
}

// Packs the bar into one run of bytes, 7 for each slot in bar order. Slots carry no index, so
// empty ones are written too: leaving one out would shift those after it.
std::vector<uint8_t> WriteShortcutChunk(CClientState& state) {
  const replay::StateBlockLayout* layout = replay::FindStateLayout(replay::kChunkShortcuts);
  if (!layout) return {};
  std::vector<uint8_t> slots;
  platform::ByteWriter w(slots);
  // The order kind, id, value is the format itself, and ApplyShortcutChunk reads in the same
  // order.
  for (const ShortcutSlot& slot : state.Skills().shortcutBar) {
    w.U8(slot.kind);
    w.I32(slot.id);
    w.U16(slot.value);
  }
  const uint8_t* extra = state.Skills().shortcutBarState.flags;
  replay::StateValues values;
  values.SetBytes(kShortcutSlots, slots);
  // The size is taken from the member because extra is a pointer, and its sizeof would give the
  // pointer's size.
  values.SetBytes(kShortcutExtra, std::span<const uint8_t>(extra, sizeof state.Skills().shortcutBarState.flags));
  return replay::WriteStateBlock(*layout, values);
}

// The slots and the extra bytes are independent: if one tag has no bytes, that part of the state
// stays as it was.
void ApplyShortcutChunk(CClientState& state, std::span<const uint8_t> bytes) {
  replay::StateValues values;
  if (!Read(replay::kChunkShortcuts, bytes, values)) return;
  if (const std::vector<uint8_t>* slots = values.Bytes(kShortcutSlots)) {
    auto& bar = state.Skills().shortcutBar;
    // Clearing first means that slots beyond the stored bytes end up empty and do not keep what
    // the running client had.
    bar.fill(ShortcutSlot{});
    platform::ByteReader in(slots->data(), slots->size());
    // Stops at the end of the bar or when less than a whole slot is left. With 20 bytes, two slots
    // are read (14 bytes) and the remaining 6 are ignored.
    for (size_t i = 0; i < bar.size() && in.Remaining() >= kSlotBytes; ++i) {
      bar[i].kind = in.U8();
      bar[i].id = in.I32();
      bar[i].value = in.U16();
    }
  }
  if (const std::vector<uint8_t>* extra = values.Bytes(kShortcutExtra)) {
    uint8_t* flags = state.Skills().shortcutBarState.flags;
    // Zeroes the whole array so that a shorter stored run leaves no old flags behind it; the copy
    // below is bounded by the smaller of the two sizes.
    std::fill_n(flags, sizeof state.Skills().shortcutBarState.flags, 0);
    std::copy_n(extra->begin(), std::min(extra->size(), sizeof state.Skills().shortcutBarState.flags), flags);
  }
}

// Returns four entries in a fixed order: the player's, the homunculus's and the mercenary's skill
// lists, then the status packet. An empty skill list still has its entry.
std::vector<std::vector<uint8_t>> RebuiltPackets(CClientState& state) {
  const state::SkillListRecord& lists = state.Skills().lists;
  // The player's skills the server gave: the tree's learnt or raisable ones, then the others.
  std::vector<state::EntryListRecord> player;
  // Tree entries need a nonzero id and either a level or the upgradable mark: one at level 0 that
  // cannot be raised is passed over.
  for (int page = 0; page < lists.PageCount(); ++page)
    for (const state::SkillEntry& e : lists.TreePage(page))
      if (e.skillId != 0 && (e.level > 0 || e.upgradable != 0)) player.push_back(ListRecord(e));
  // Entries outside the tree need only a nonzero id; their level is not looked at.
  for (const state::SkillEntry& e : lists.Extra())
    if (e.skillId != 0) player.push_back(ListRecord(e));
  // Companion lists are taken whole, with no test of id or level.
  auto companion = [&](state::SkillOwner owner) {
    std::vector<state::EntryListRecord> records;
    for (const state::SkillEntry& e : lists.Companion(owner)) records.push_back(ListRecord(e));
    return records;
  };
  std::vector<std::vector<uint8_t>> packets;
  packets.push_back(replay::MakeSkillListPacket(0x010F, player));
  packets.push_back(replay::MakeSkillListPacket(0x0235, companion(state::SkillOwner::Homunculus)));
  packets.push_back(replay::MakeSkillListPacket(0x029D, companion(state::SkillOwner::Mercenary)));
  packets.push_back(replay::MakeStatusPacket(state.Character().accountId, uint32_t(state.Items().equipWndValue)));
  return packets;
}

}  // namespace clientreplay
