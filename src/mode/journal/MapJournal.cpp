/*
 * Turns calls on the link, the windows, the game mode, the world and the session into lines of
 * text instead of acting on a real client. An action composes one line with its arguments and
 * passes it to Note, and Text joins the strings in lines into one block. Queries are answered from
 * facts, which also takes in the changes later answers depend on: a made actor, an open window, a
 * ground unit. Values set on an actor go to actorFacts_ beside it, and FactsOf merges the two.
 * Received bytes wait in incoming_ until ReceivePacket cuts whole packets off its front.
 */
#include "mode/journal/MapJournal.h"

#include <cstring>

#include <cstdio>

#include "network/Connection.h"
#include "network/PacketReader.h"

namespace {

// Upper-case hex, padded with zeros to at least the given digits: 0x1F with 6 digits gives
// "00001F". A wider value is not cut, and the 16-byte buffer holds the 8 digits a 32-bit value can
// need.
std::string Hex(uint32_t v, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, v);
  return text;
}

// Free text goes into a line through here, so that its start and end can be told from the words
// around it and an empty text still shows as a pair of quotes.
std::string Q(std::string_view text) { return "\"" + JournalQuote(text) + "\""; }

}  // namespace

// Each line gets its own newline, the last one too; with no lines the result is empty. The lines
// stay in place, so a later call returns them again with whatever was added since.
std::string MapJournal::Text() const {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// --- the link ---

bool MapJournal::Send(const uint8_t* packet, size_t length) {
  // Bytes are written as two hex digits each, in sending order: 0x7D 0x00 becomes "send 7D 00".
  // The line is written even after Disconnect; only the result, false from then on, tells the
  // caller that the link is closed.
  std::string line = "send";
  for (size_t i = 0; i < length; ++i) line += " " + Hex(packet[i], 2);
  Note(line);
  return open_;
}

// Hands out at most one packet a call, so a caller wanting all of them repeats until false. False
// covers both a broken stream and one that needs more bytes; only the broken one leaves a line.
bool MapJournal::ReceivePacket(std::vector<uint8_t>& packet) {
  const PacketHeader header = ReadPacketHeader(incoming_, lengths_);
  // A header that can't be read gives no length to skip by, so the next packet's start is unknown
  // and the whole buffer goes. The note comes before the clear because it reports the size.
  if (header.state == PacketHeaderState::Broken) {
    Note("stream broken: " + std::to_string(incoming_.size()) + " bytes dropped");
    incoming_.clear();
    return false;
  }
  // A complete header only means the length is known; the body may still be on its way. With a
  // length of 10 and 6 bytes buffered, nothing is taken until 4 more arrive. The iterator
  // arithmetic below relies on this check, as it would otherwise run past the end of the buffer.
  if (header.state != PacketHeaderState::Complete || header.length > incoming_.size()) return false;
  packet.assign(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(header.length));
  // Only the copied packet leaves the buffer. Bytes of the next one, whole or partial, move to the
  // front, where the next call expects a header.
  incoming_.erase(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(header.length));
  return true;
}

// Only the flag changes. Bytes already in incoming_ stay, so ReceivePacket can still deliver
// packets that came before the disconnect; ResetQueues is what drops them.
void MapJournal::Disconnect() {
  open_ = false;
  Note("disconnect");
}

void MapJournal::SetHoldSend(bool hold) { Note(hold ? "hold sends" : "release held sends"); }

void MapJournal::ResetQueues() {
  // The size has to be read before the clear, or the line would report 0 bytes.
  Note("reset queues: " + std::to_string(incoming_.size()) + " received bytes dropped");
  incoming_.clear();
}

// --- windows ---

void MapJournal::Chat(int type, std::string_view text, uint32_t colour, int kind, std::string_view extra) {
  // Type 3 carries no message: it only brings the chat window up, so text, colour, kind and extra
  // are ignored.
  if (type == 3) {
    Note("chat window up");
    return;
  }
  std::string line = "chat " + std::to_string(type) + " " + Q(text) + " colour=" + Hex(colour, 6) +
                     " kind=" + std::to_string(kind);
  // Left out when empty, so a line without "extra=" means that none was given.
  if (!extra.empty()) line += " extra=" + Q(extra);
  Note(line);
}

// Returns at once with 0 as the answer; nothing waits for a button, so code that branches on the
// result takes its path for 0.
int MapJournal::MessageBox(std::string_view text) {
  Note("message box " + Q(text));
  return 0;
}

void MapJournal::ErrorBox(std::string_view text) { Note("error box " + Q(text)); }

// Recording the id is what makes a later DeleteWindow succeed. Making a window that is already
// open still writes a line and returns true.
bool MapJournal::MakeWindow(int id) {
  facts.openWindows.insert(id);
  Note("window " + std::to_string(id) + " made");
  return true;
}

bool MapJournal::DeleteWindow(int id) {
  // Closing a window that isn't open writes nothing and returns false, so a "closed" line stands
  // for a window that was in the set.
  if (!facts.openWindows.erase(id)) return false;
  Note("window " + std::to_string(id) + " closed");
  return true;
}

// Visibility is only noted. openWindows stays as it is, so a hidden window can still be closed by
// DeleteWindow.
void MapJournal::ShowWindow(int id, bool show) {
  Note("window " + std::to_string(id) + (show ? " shown" : " hidden"));
}

void MapJournal::WindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) {
  // A message to a window that isn't there is dropped without a line. A missing message line can
  // therefore mean that the window was never made, not that the handler failed to send.
  if (!HasWindow(id)) return;
  // Pointer values (the monster window's packet) are not printed.
  if (id == 77 && message == 79) {
    // An address would differ from run to run and make equal journals compare unequal, so only the
    // byte count in b is kept.
    Note("window 77 message 79 with the packet (" + std::to_string(b) + " bytes)");
    return;
  }
  Note("window " + std::to_string(id) + " message " + std::to_string(message) + " " + std::to_string(a) + " " +
       std::to_string(b) + " " + std::to_string(c));
}

void MapJournal::ShowWaitWindow(std::string_view text, int waitCount) {
  // The wait window is entered under id 6, so DeleteWindow(6) finds it like a window made by
  // MakeWindow.
  facts.openWindows.insert(6);
  Note("wait window " + Q(text) + " count=" + std::to_string(waitCount));
}

bool MapJournal::DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) {
  // The name must match an entry of whisperWindows exactly. Without one nothing is noted, and
  // false tells the caller that the line was not delivered and needs another place.
  if (!facts.whisperWindows.count(std::string(name))) return false;
  Note("whisper window " + Q(name) + " " + Q(line) + " colour=" + Hex(colour, 6) + " number=" + std::to_string(number));
  return true;
}

void MapJournal::AddWhisperPartner(std::string_view name) { Note("whisper partner " + Q(name)); }
void MapJournal::SetPendingWhisper(std::string_view text) { Note("pending whisper " + Q(text)); }

void MapJournal::ShowBalloon(BalloonSlot slot, const std::vector<std::string>& balloonLines, uint32_t colour,
                             int fontSize) {
  std::string line = std::string("balloon ") + (slot == BalloonSlot::Upper ? "upper" : "lower") +
                     " colour=" + Hex(colour, 6);
  // A size of 0 means no size of its own and is left out. The balloon's lines follow, each quoted,
  // all on one journal line.
  if (fontSize) line += " font=" + std::to_string(fontSize);
  for (const std::string& l : balloonLines) line += " " + Q(l);
  Note(line);
}

void MapJournal::UpdateMiniPartyWnd(uint32_t id) { Note("mini party window of " + std::to_string(id) + " updated"); }

// Only the length is noted, not the content, and the event always counts as played.
bool MapJournal::PlayWindowEvent(std::span<const uint8_t> event) {
  Note("window event of " + std::to_string(event.size()) + " bytes played");
  return true;
}

// --- game mode ---

void MapJournal::ChangeMode(int type, std::string_view name) {
  Note("mode " + std::to_string(type) + " " + Q(name));
}

void MapJournal::ConnectMapServer(const MapServerChange& c) {
  Note("connect map server map=" + Q(c.mapName) + " cell=" + std::to_string(c.value1) + "," +
       std::to_string(c.value2) + " address=" + Hex(c.address, 8) + " port=" + std::to_string(c.port) +
       " host=" + Q(c.host));
}

void MapJournal::ModeMsg(int message, intptr_t a, std::string_view text) {
  std::string line = "game message " + std::to_string(message) + " " + std::to_string(a);
  if (!text.empty()) line += " " + Q(text);
  Note(line);
}

void MapJournal::SetInputLock(bool on) { Note(on ? "input locked" : "input unlocked"); }
void MapJournal::SetDead(bool on) { Note(on ? "dead" : "alive"); }

// A constant instead of a clock reading, so that whatever is computed from it repeats from run to
// run.
uint32_t MapJournal::TimeRequestSent() { return 0; }

void MapJournal::AppendChatLog(std::string_view text) { Note("chat log " + Q(text)); }

void MapJournal::RemoveFirstStatusIcon(int a, int b, int c) {
  Note("first status icon of " + std::to_string(a) + "/" + std::to_string(b) + "/" + std::to_string(c) +
       " removed");
}

void MapJournal::SetCameraDestination(float range, float rotation, float latitude) {
  char text[96];
  // %g prints up to six significant digits and drops trailing zeros, so 300.0f appears as "300".
  // Three such numbers with the fixed words fit the 96 bytes.
  std::snprintf(text, sizeof text, "camera toward range=%g rotation=%g latitude=%g", range, rotation, latitude);
  Note(text);
}

void MapJournal::LaunchEffectAt(uint32_t actorId, int effect, int parameter) {
  Note("effect " + std::to_string(effect) + " at actor " + std::to_string(actorId) + " parameter " +
       std::to_string(parameter));
}

// Without a pet both outputs keep what the caller had in them, so they may be read only after
// true. With one the answers are fixed at 31 and 32.
bool MapJournal::PetDeathReaction(int& talk, int& reaction) {
  if (!facts.pet) return false;
  talk = 31;
  reaction = 32;
  return true;
}

void MapJournal::ShowPendingOnlineNotice(uint32_t charId, std::string_view name) {
  Note("pending online notice of " + std::to_string(charId) + " " + Q(name));
}

// --- world ---

void MapJournal::Speak(uint32_t id, std::string_view text) {
  Note("actor " + std::to_string(id) + " says " + Q(text));
}

void MapJournal::ActorMsg(uint32_t id, int message) {
  Note("actor " + std::to_string(id) + " message " + std::to_string(message));
}

// Takes the id out of facts.actors only. Values in actorFacts_ stay, but FactsOf reports the actor
// as not existing, unless it is the player's own account id.
bool MapJournal::RemoveActor(uint32_t id) {
  if (!facts.actors.erase(id)) return false;
  Note("actor " + std::to_string(id) + " removed");
  return true;
}

void MapJournal::ClearPendingTarget() {
  facts.pendingTarget = 0;
  Note("pending target cleared");
}

// An unknown id gives 0, the same as an actor whose job is 0. Use FactsOf where the difference
// matters.
int MapJournal::DisplayJob(uint32_t id) {
  auto it = facts.actors.find(id);
  return it == facts.actors.end() ? 0 : it->second;
}

uint32_t MapJournal::Option(uint32_t id) {
  auto it = facts.actorOptions.find(id);
  return it == facts.actorOptions.end() ? 0 : it->second;
}

// Stored values are copied first because that assignment replaces the whole record; existence and
// job are then set from facts.actors. The player's own account id exists even without an entry
// there, with job 0. An actor that had a value set but was never made keeps that value and still
// reads as not existing.
MapWorld::ActorFacts MapJournal::FactsOf(uint32_t id) {
  ActorFacts f;
  auto stored = actorFacts_.find(id);
  if (stored != actorFacts_.end()) f = stored->second;
  auto it = facts.actors.find(id);
  f.exists = it != facts.actors.end() || id == facts.accountId;
  f.displayJob = it == facts.actors.end() ? 0 : it->second;
  return f;
}

bool MapJournal::MakeActor(uint32_t id, bool character, int job, int objectType) {
  facts.actors[id] = job;
  // A negative type means the caller gave none, and 4 is stored for FactsOf. The line prints the
  // argument as it came: with -1 the journal says "type -1" while the stored type is 4.
  actorFacts_[id].objectType = objectType < 0 ? 4 : objectType;
  Note("actor " + std::to_string(id) + " made: " + (character ? "character" : "non-player") + " of job " +
       std::to_string(job) + " type " + std::to_string(objectType));
  return true;
}

void MapJournal::ActorLook(uint32_t id, int message, const PcLookRecord& r, int argument) {
  std::string line = "actor " + std::to_string(id) + " message " + std::to_string(message) + " " +
                     std::to_string(argument) + ": job " + std::to_string(r.job) + " sex " + std::to_string(r.sex);
  // These four messages start a walk, so the from and to cells, the fine offsets and the start
  // time matter. Any other message places the actor, and the cell, direction and stand state are
  // printed instead.
  if (message == 5 || message == 6 || message == 122 || message == 123)
    line += " walks (" + std::to_string(r.fromX) + "," + std::to_string(r.fromY) + ")->(" + std::to_string(r.toX) +
            "," + std::to_string(r.toY) + ") fine " + std::to_string(r.fineX) + "," + std::to_string(r.fineY) +
            " from " + std::to_string(r.moveStartTime);
  else
    line += " at (" + std::to_string(r.x) + "," + std::to_string(r.y) + ") dir " + std::to_string(r.dir) + " state " +
            std::to_string(r.standState);
  line += " head " + std::to_string(r.head) + " weapon " + std::to_string(r.weapon) + "/" +
          std::to_string(r.weaponHigh) + " headgears " + std::to_string(r.accessory1) + "," +
          std::to_string(r.accessory2) + "," + std::to_string(r.accessory3) + " option " + std::to_string(r.option) +
          " guild " + std::to_string(r.guildId);
  Note(line);
  // The look's job becomes the actor's job, so DisplayJob follows the change. An id not yet known
  // is entered by this, without a "made" line.
  facts.actors[id] = r.job;
}

void MapJournal::SetActorName(uint32_t id, std::string_view name) {
  Note("name card of " + std::to_string(id) + " " + Q(name));
}

void MapJournal::SetActorValue(uint32_t id, ActorValue which, int32_t value) {
  // Indexed by the numeric value of ActorValue, so the order must match the enumeration and a new
  // enumerator needs its name here; one past the sixth would read beyond the array.
  static const char* const names[] = {"level", "font", "gauge flag", "angle", "group", "figure flag"};
  // Of these values only the gauge flag is kept for FactsOf; the others are just noted. It is
  // stored in 8 bits, so 257 would be kept as 1 while the line shows 257.
  if (which == ActorValue::GaugeFlag) actorFacts_[id].gaugeFlag = static_cast<uint8_t>(value);
  Note("actor " + std::to_string(id) + " " + names[static_cast<int>(which)] + " " + std::to_string(value));
}

void MapJournal::SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) {
  // The guild id is kept because FactsOf hands it back; the emblem version appears in the line
  // only.
  actorFacts_[id].guildId = guildId;
  Note("actor " + std::to_string(id) + " guild " + std::to_string(guildId) + " emblem " + std::to_string(emblemVersion));
}

void MapJournal::ActorValueMsg(uint32_t id, int message, int64_t a, int64_t b, int64_t c, int64_t d) {
  // The fourth value is printed only when it isn't 0, so a line with three numbers means that d
  // was 0.
  Note("actor " + std::to_string(id) + " message " + std::to_string(message) + " " + std::to_string(a) + " " +
       std::to_string(b) + " " + std::to_string(c) + (d ? " " + std::to_string(d) : std::string()));
}

// The name is written only when the member is found; on false the caller's string is unchanged.
bool MapJournal::OnlinePartyMember(uint32_t accountId, std::string& name) {
  auto it = facts.partyMembers.find(accountId);
  if (it == facts.partyMembers.end()) return false;
  name = it->second;
  return true;
}

void MapJournal::ActorWalk(uint32_t id, const MoveRecord& w) {
  // The start time is printed as unsigned, so a tick above 0x7FFFFFFF doesn't come out negative.
  Note("actor " + std::to_string(id) + " walks (" + std::to_string(w.srcX) + "," + std::to_string(w.srcY) + ")->(" +
       std::to_string(w.dstX) + "," + std::to_string(w.dstY) + ") fine " + std::to_string(w.srcSubX) + "," +
       std::to_string(w.srcSubY) + " from " + std::to_string(static_cast<uint32_t>(w.startTime)));
}

bool MapJournal::ActorAction(uint32_t id, const ACTSTRUCT& a) {
  // The acting id may be an actor, the player or a ground unit, which is why facts.skills is asked
  // too. For any other id the action is dropped without a line and false returned.
  if (!FactsOf(id).exists && !facts.skills.count(id)) return false;
  Note("actor " + std::to_string(id) + " action " + std::to_string(a.actionType) + " on " +
       std::to_string(static_cast<uint32_t>(a.targetGid)) + " damage " + std::to_string(a.damage) + "+" +
       std::to_string(a.damage2) + " count " + std::to_string(a.count) + " delays " + std::to_string(a.attackMotion) +
       "/" + std::to_string(a.damageMotion) + " timings " + std::to_string(a.cellX) + "/" + std::to_string(a.cellY) +
       (a.blueNumbers ? " blue" : ""));
  return true;
}

void MapJournal::ActorBodyState(uint32_t id, const int32_t (&v)[4]) {
  Note("actor " + std::to_string(id) + " body state " + std::to_string(v[0]) + " effect " + std::to_string(v[1]) +
       " health " + std::to_string(v[2]) + " fourth " + std::to_string(v[3]));
}

void MapJournal::ActorText(uint32_t id, int message, std::string_view text) {
  Note("actor " + std::to_string(id) + " message " + std::to_string(message) + " " + Q(text));
}

void MapJournal::AttachEffect(uint32_t id, int effect, std::optional<int32_t> count) {
  // An absent count and a count of 0 are different: the first prints nothing, the second " count
  // 0".
  Note("actor " + std::to_string(id) + " carries effect " + std::to_string(effect) +
       (count ? " count " + std::to_string(*count) : std::string()));
}

void MapJournal::ActorAura(uint32_t id, int kind, int amount) {
  Note("actor " + std::to_string(id) + " aura " + std::to_string(kind) + " amount " + std::to_string(amount));
}

void MapJournal::PlaceActor(uint32_t id, int x, int y) {
  Note("actor " + std::to_string(id) + " placed at (" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void MapJournal::ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) {
  // With neither bits nor option there is no state to show, so no line is written, whatever the
  // level is.
  if (!bits && !option) return;
  Note("actor " + std::to_string(id) + " effect state " + std::to_string(bits) + " option " + std::to_string(option) +
       " level " + std::to_string(level));
}

void MapJournal::ShowGroundItem(const ItemAppearInfo& i) {
  // True only the first time the id is seen. Showing the same item again writes a full line
  // without "made", until RemoveItem forgets the id.
  const bool made = facts.items.insert(i.objectId).second;
  // The id text is a fixed-size field that may fill its whole array without a terminator, so its
  // length is bounded by the array's size.
  Note("ground item " + std::to_string(i.objectId) + (made ? " made" : "") + ": item \"" +
       std::string(i.itemIdText, strnlen(i.itemIdText, sizeof i.itemIdText)) + "\" at (" + std::to_string(i.cellX) +
       "," + std::to_string(i.cellY) + ") sub " + std::to_string(i.subX) + "," + std::to_string(i.subY) +
       (i.falling ? " falling" : "") + " count " + std::to_string(i.count) + (i.identified ? " identified" : "") +
       " type " + std::to_string(i.itemType) + " drop " + std::to_string(i.dropEffect) + "/" +
       std::to_string(i.dropKind));
}

void MapJournal::ShowGroundUnit(const GroundUnitInfo& u, bool make, bool setOwner) {
  const uint32_t id = static_cast<uint32_t>(u.unitId);
  bool made = false;
  // An unknown unit is entered only when make is set; otherwise the call ends with no trace. A
  // known unit is noted either way, without "made". The same set answers ActorAction,
  // GroundUnitJob and RemoveSkill.
  if (!facts.skills.count(id)) {
    if (!make) return;
    made = facts.skills.insert(id).second;
  }
  Note("ground unit " + std::to_string(id) + (made ? " made" : "") + ": kind " + std::to_string(u.kind) + " by " +
       std::to_string(static_cast<uint32_t>(u.owner)) + " at (" + std::to_string(u.x) + "," + std::to_string(u.y) +
       ") visible " + std::to_string(u.visible) + " range " + std::to_string(u.range) + " level " +
       std::to_string(u.level) + (setOwner ? " owner set" : ""));
}

void MapJournal::ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) {
  // Graffiti counts as a ground unit from here on, so RemoveSkill can take it away by its id.
  facts.skills.insert(unitId);
  Note("graffiti " + std::to_string(unitId) + " " + Q(text) + " at (" + std::to_string(x) + "," + std::to_string(y) +
       ")");
}

bool MapJournal::RemoveItem(uint32_t objectId) {
  if (!facts.items.erase(objectId)) return false;
  Note("ground item " + std::to_string(objectId) + " removed");
  return true;
}

bool MapJournal::RemoveSkill(uint32_t unitId) {
  if (!facts.skills.erase(unitId)) return false;
  Note("ground unit " + std::to_string(unitId) + " removed");
  return true;
}

void MapJournal::SetWorldFlag(int property) { Note("world flag of property " + std::to_string(property) + " set"); }

// --- session ---

void MapJournal::SetMapName(std::string_view name) {
  facts.mapName = std::string(name);
  Note("map name " + Q(name));
}

void MapJournal::SetArrivalCell(int x, int y) {
  Note("arrival cell " + std::to_string(x) + "," + std::to_string(y));
}

void MapJournal::SetStartPos(int x, int y, int direction) {
  Note("start cell " + std::to_string(x) + "," + std::to_string(y) + " direction " + std::to_string(direction));
}

void MapJournal::SetServerTimeBase(uint32_t tick) { Note("server time base from tick " + std::to_string(tick)); }
void MapJournal::SyncServerTime(uint32_t tick) { Note("server time synced to tick " + std::to_string(tick)); }
void MapJournal::SetBalloonFont(int font) { Note("balloon font " + std::to_string(font)); }

void MapJournal::SetInstantVar(int number, int64_t value) {
  Note("instant variable " + std::to_string(number) + " = " + std::to_string(value));
}

void MapJournal::SetLoginStartState(int state) { Note("login start state " + std::to_string(state)); }

bool MapJournal::AutoReply(std::string& text) {
  // The text is filled in even when auto reply is off, so the returned flag, not an empty text,
  // decides whether to answer.
  text = facts.autoReplyText;
  return facts.autoReply;
}

std::string MapJournal::CCode(uint32_t number) { return "C" + std::to_string(number); }

// Properties are kept as pairs of map key and property, so the same property on two maps is two
// entries. Switching one off removes its pair silently; only switching on writes a line, even if
// it was on already.
void MapJournal::SetMapProperty(int mapKey, int property, bool on) {
  if (on)
    properties_.insert({mapKey, property});
  else
    properties_.erase({mapKey, property});
  if (on) Note("map " + std::to_string(mapKey) + " property " + std::to_string(property) + " on");
}

void MapJournal::SetMapKey(int key) {
  mapKey_ = key;
  Note("map key " + std::to_string(key));
}

void MapJournal::SetMapFlag(int which, int value) {
  Note("map flag " + std::to_string(which) + " = " + std::to_string(value));
}

void MapJournal::SetRaiseCost(int index, int cost) {
  Note("raise cost " + std::to_string(index) + " = " + std::to_string(cost));
}

void MapJournal::SetSearchedShop(int x, int y) {
  Note("searched shop at " + std::to_string(x) + "," + std::to_string(y));
}

void MapJournal::SetPartyExpSetting(uint32_t setting) { Note("party experience setting " + std::to_string(setting)); }

void MapJournal::SetSilentWhispers(int count) {
  facts.silentWhispers = count;
  Note("silent whispers " + std::to_string(count));
}

void MapJournal::ForgetActor(uint32_t id) { Note("name card of " + std::to_string(id) + " dropped"); }

void MapJournal::SetQuestActive(uint32_t quest, int active) {
  Note("quest " + std::to_string(quest) + " active " + std::to_string(active));
}

void MapJournal::SetPlayerName(uint32_t charId, std::string_view name) {
  Note("name dictionary " + std::to_string(charId) + " " + Q(name));
}

void MapJournal::SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) {
  // The condition is written into the line, not tested: no member list is consulted here, and the
  // line appears whatever name the member has.
  Note("guild member " + std::to_string(charId) + " " + Q(name) + " unless named other than " + Q(placeholder));
}

void MapJournal::DeliverRequestedName(uint32_t charId, std::string_view name) {
  // An empty name delivers nothing, so it leaves no line.
  if (!name.empty()) Note("requested name " + std::to_string(charId) + " " + Q(name));
}

void MapJournal::SetFriendName(uint32_t charId, std::string_view name) {
  // An empty name stands for removal, so the two cases get different lines.
  Note(name.empty() ? "friend " + std::to_string(charId) + " removed"
                    : "friend " + std::to_string(charId) + " " + Q(name));
}

// --- texts ---

std::string MapJournal::Msg(int number) {
  auto it = facts.messages.find(number);
  // A number without a text gives "#" and the number, such as "#92", so the journal still shows
  // which message was asked for.
  return it != facts.messages.end() ? it->second : "#" + std::to_string(number);
}

bool MapJournal::FilterBadWords(std::string& text) {
  // "badword" stands for every forbidden word.
  bool found = false;
  // The search resumes at the place just masked. The mask has the word's length and doesn't
  // contain the word, so the loop ends and later positions don't shift: "badwordbadword" becomes
  // 14 asterisks in two rounds. The match is case-sensitive.
  for (size_t at = text.find("badword"); at != std::string::npos; at = text.find("badword", at)) {
    text.replace(at, 7, "*******");
    found = true;
  }
  return found;
}

// Names are built from the id, with no item table: 501 gives "item501", or "unidentified item501".
std::string MapJournal::ItemName(uint32_t itemId, bool identified) {
  return (identified ? "item" : "unidentified item") + std::to_string(itemId);
}

// --- looks, marks and the player's own values

namespace {

// The words for ActorLookOp's lines. A value without a case falls out of the switch and prints as
// "?".
const char* LookOpName(MapWorld::LookOp op) {
  using L = MapWorld::LookOp;
  switch (op) {
    case L::Job: return "job";
    case L::ChangeClass: return "class";
    case L::Head: return "head";
    case L::Weapon: return "weapon";
    case L::WeaponPair: return "weapon pair";
    case L::Accessory1: return "accessory 1";
    case L::Accessory2: return "accessory 2";
    case L::Accessory3: return "accessory 3";
    case L::Shield: return "shield";
    case L::LookType9: return "look type 9";
    case L::UpdateImfPath: return "layer order refreshed";
    case L::UpdateHeadPalette: return "head palette refreshed";
    case L::UpdateBodyPalette: return "body palette refreshed";
    case L::BodyPalette: return "body palette";
    case L::HeadPalette: return "head palette";
    case L::Manner: return "manner";
    case L::Robe: return "robe";
    case L::BodyStyle: return "body style";
    case L::RefreshAccessory3: return "accessory 3 refreshed";
  }
  return "?";
}

// The refresh operations take no value, so ActorLookOp leaves the number out for them. An
// operation not listed here prints one, so a new refresh has to be added.
bool LookOpHasValue(MapWorld::LookOp op) {
  using L = MapWorld::LookOp;
  return op != L::UpdateImfPath && op != L::UpdateHeadPalette && op != L::UpdateBodyPalette &&
         op != L::RefreshAccessory3;
}

}  // namespace

void MapJournal::ActorLookOp(uint32_t id, LookOp op, int64_t value, int flag) {
  std::string line = "actor " + std::to_string(id) + " " + LookOpName(op);
  if (LookOpHasValue(op)) line += " " + std::to_string(value);
  // The flag is printed for these two operations only; for the others it is dropped even when it
  // isn't 0.
  if (op == LookOp::Robe || op == LookOp::BodyStyle) line += " flag " + std::to_string(flag);
  Note(line);
}

// Two kinds of nothing: no value when the unit doesn't exist, 0 when it exists but has no job
// entered in unitJobs.
std::optional<int> MapJournal::GroundUnitJob(uint32_t unitId) {
  if (!facts.skills.count(unitId)) return std::nullopt;
  auto it = facts.unitJobs.find(unitId);
  return it == facts.unitJobs.end() ? 0 : it->second;
}

void MapJournal::GroundUnitMsg(uint32_t unitId, int message, int64_t value) {
  Note("ground unit " + std::to_string(unitId) + " message " + std::to_string(message) + " " + std::to_string(value));
}

void MapJournal::LockActor(uint32_t id, bool source, bool on) {
  Note("actor " + std::to_string(id) + (on ? " locked as " : " unlocked as ") + (source ? "source" : "target"));
}

bool MapJournal::StopManagedEffect(uint32_t id, int effect) {
  auto it = facts.managedEffects.find(id);
  // The count is held per actor, not per effect; the effect number is only printed. An actor with
  // a count of 2 answers true twice and false from the third call on.
  if (it == facts.managedEffects.end() || it->second <= 0) return false;
  --it->second;
  Note("effect " + std::to_string(effect) + " of actor " + std::to_string(id) + " stopped");
  return true;
}

bool MapJournal::WarningArea(uint32_t id, const std::vector<std::pair<int, int>>& cells, int32_t durationMs) {
  std::string line = "warning area on actor " + std::to_string(id) + " for " + std::to_string(durationMs) + " ms:";
  for (const auto& [x, y] : cells) line += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  Note(line);
  return true;
}

bool MapJournal::MakePlayerClone(uint32_t id, int x, int y) {
  // The copy takes the player's own display job from facts, so DisplayJob gives the same job for
  // it.
  facts.actors[id] = facts.displayJob;
  Note("copy " + std::to_string(id) + " of the player made at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  return true;
}

void MapJournal::LaunchActorEffect(uint32_t id, int effect) {
  Note("effect " + std::to_string(effect) + " launched on actor " + std::to_string(id));
}

void MapJournal::SetOwnLook(const PlayerLook& l) {
  // The whole record replaces the previous look, so the caller must fill in the fields that didn't
  // change as well.
  facts.ownLook = l;
  Note("own look: job " + std::to_string(l.job) + " head " + std::to_string(l.head) + " weapon " +
       std::to_string(l.weapon) + " shield " + std::to_string(l.shield) + " accessories " +
       std::to_string(l.accessory1) + "," + std::to_string(l.accessory2) + "," + std::to_string(l.accessory3) +
       " palettes " + std::to_string(l.headPalette) + "," + std::to_string(l.bodyPalette) + " robe " +
       std::to_string(l.robe) + " body style " + std::to_string(l.bodyStyle));
}

void MapJournal::ShowDigits(std::optional<std::pair<int, int32_t>> set) {
  // Without a pair the display is only shown; with one, the mode and then the value are noted too.
  Note(set ? "digit display mode " + std::to_string(set->first) + " value " + std::to_string(set->second) + " shown"
           : std::string("digit display shown"));
}

// Gives the first of the two stored values, or -1 for an id that has no record.
int64_t MapJournal::SummonValues(uint32_t id) {
  auto it = facts.summons.find(id);
  return it == facts.summons.end() ? -1 : it->second.first;
}

void MapJournal::SetSummonValue(uint32_t id, int which, int64_t value) {
  // An unknown id gets a record here, with the other value at 0. Setting only the second value
  // thus changes SummonValues for that id from -1 to 0. The line counts from 1, so which 0 is
  // printed as "value 1".
  auto& pair = facts.summons[id];
  (which == 0 ? pair.first : pair.second) = value;
  Note("summoned unit " + std::to_string(id) + " value " + std::to_string(which + 1) + " = " + std::to_string(value));
}

bool MapJournal::RaisePlayerPoints(bool sp, int32_t amount) {
  int32_t& field = sp ? facts.sp : facts.hp;
  const int32_t before = field;
  // Added as unsigned because signed overflow is undefined; the sum wraps instead. A negative
  // amount works too: 100 and -30 give 70, and the line still says "raised to 70".
  field = static_cast<int32_t>(static_cast<uint32_t>(field) + static_cast<uint32_t>(amount));
  // Only an amount of 0 leaves the field the same, and then there is no refresh to note.
  if (field == before) return false;
  Note(std::string(sp ? "sp" : "hp") + " raised to " + std::to_string(field) + ", status refreshed");
  return true;
}

void MapJournal::SetLastBodyState(int32_t state) {
  facts.lastBodyState = state;
  Note("last body state " + std::to_string(state));
}

bool MapJournal::SkillScale(int skillId, int level, int& width, int& height) {
  auto it = facts.skillScales.find({skillId, level});
  // Without an entry for this skill and level, width and height keep the caller's values, so
  // defaults can be set before the call.
  if (it == facts.skillScales.end()) return false;
  width = it->second.first, height = it->second.second;
  return true;
}

void MapJournal::SetEmblemVersion(int32_t guildId, int32_t version) {
  Note("guild " + std::to_string(guildId) + " emblem version " + std::to_string(version));
}

void MapJournal::ShowQuestMark(int kind, int colour, int x, int y) {
  Note("quest mark " + std::to_string(kind) + " colour " + std::to_string(colour) + " at (" + std::to_string(x) + "," +
       std::to_string(y) + ")");
}

void MapJournal::ShowMemberPoints(uint32_t id, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
  // Noted only: facts.hp and facts.sp, which RaisePlayerPoints changes, are not touched, even if
  // the id is the player's.
  Note("member " + std::to_string(id) + " hp " + std::to_string(hp) + "/" + std::to_string(maxHp) + " sp " +
       std::to_string(sp) + "/" + std::to_string(maxSp));
}
