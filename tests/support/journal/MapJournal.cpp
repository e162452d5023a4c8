/*
 * Plays the world around the code under test and writes down what that code does. Calls reach
 * Called or the link methods, which append text lines, while the handlers set up in RegisterFacts
 * and CompanionFacts answer questions from the shared facts and update them when a call changes
 * something. A window that was made is therefore reported open until it is deleted. Incoming bytes
 * wait in a buffer from which ReceivePacket cuts whole packets. A test script sets the facts, runs
 * the code and reads the result through Text.
 */
#include "journal/MapJournal.h"

#include <algorithm>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "effect/actions/SkillActions.h"
#include "journal/RecordingPorts.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "script/ItemInstance.h"
#include "ui/manager/WindowId.h"

MapJournal::MapJournal(const PacketLengthTable& lengths) : lengths_(lengths) {
  InstallRecordingPorts(ports_, *this, recorders_);
  // The handlers capture this object and references to its members, so the journal must stay at
  // one address for as long as they can be called; a copy or move would leave them bound to the
  // old object.
  RegisterFacts();
}

// Ends every line with a newline, the last one too; an empty journal gives an empty string.
std::string MapJournal::Text() const {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

namespace {

// The skill action a journal line reaches, named after the line: a status
// change (actor message 110: on starts, off ends the status action) or a
// ground unit of a kind with an action.
std::string ActionOf(std::string_view key, std::string_view line) {
  // Built on the first call and shared by all journals afterwards, so the full set of actions is
  // not made again for each line.
  static const std::unique_ptr<CSkillActionMgr> registry = CSkillActionMgr::MakeWithAllActions();
  // sscanf needs a terminating null, which a string_view does not promise, hence the copy.
  const std::string text(line);
  long id = 0, message = 0, status = 0, on = 0, kind = 0;
  // Requiring all four fields means message and on really came from the line before they are used.
  // "actor 5 message 110 37 1" gives status 37 and on 1, so the suffix is the action's name
  // followed by "starts"; a last field of 0 gives "ends".
  if (key == "actor value message" &&
      std::sscanf(text.c_str(), "actor %ld message %ld %ld %ld", &id, &message, &status, &on) == 4 && message == 110) {
    const std::string name = registry->EfstActionName(static_cast<int32_t>(status));
    // A status without a named action adds nothing, so the line stays as the port wrote it.
    return name.empty() ? std::string() : " (" + name + (on ? " starts)" : " ends)");
  }
  const size_t at = text.find(": kind ");
  // The npos test must come before the scan, since at is added to the text pointer. Scanning
  // starts at the marker, so whatever stands before it does not matter: a line containing ": kind
  // 12" looks up kind 12.
  if (key == "ground unit" && at != std::string::npos && std::sscanf(text.c_str() + at, ": kind %ld", &kind) == 1) {
    const std::string name = registry->SkillObjectActionName(static_cast<int32_t>(kind));
    return name.empty() ? std::string() : " (" + name + ")";
  }
  return {};
}

}  // namespace

// Records the line with the suffix from ActionOf, if there is one. The key only selects which
// pattern to try and is not written itself.
void MapJournal::Called(std::string_view key, std::string_view line) {
  Note(std::string(line) + ActionOf(key, line));
}

// --- the link ---

bool MapJournal::Send(const uint8_t* packet, size_t length) {
  // The packet is recorded before the link state is looked at, so a send after Disconnect still
  // appears in the journal although the caller gets false. An empty packet leaves just "send".
  std::string line = "send";
  for (size_t i = 0; i < length; ++i) line += " " + journal::HexText(packet[i], 2);
  Note(line);
  return open_;
}

// Takes at most one packet off the front of the buffer, so a caller repeats it until it answers
// false. On false, packet is left as it was.
bool MapJournal::ReceivePacket(std::vector<uint8_t>& packet) {
  const PacketHeader header = ReadPacketHeader(incoming_, lengths_);
  // With a broken header there is no known length to skip, so the next packet's start cannot be
  // found and the whole buffer goes. The note comes first because it reports the size that clear()
  // resets.
  if (header.state == PacketHeaderState::Broken) {
    Note("stream broken: " + std::to_string(incoming_.size()) + " bytes dropped");
    incoming_.clear();
    return false;
  }
  // A complete header does not mean a complete body. With a length of 10 and 6 bytes buffered, the
  // 6 stay for a later call; with 14 buffered, 10 are taken and 4 remain.
  if (header.state != PacketHeaderState::Complete || header.length > incoming_.size()) return false;
  packet.assign(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(header.length));
  incoming_.erase(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(header.length));
  return true;
}

// Closes only the sending side's answer: bytes already received stay in the buffer and can still
// be read with ReceivePacket.
void MapJournal::Disconnect() {
  open_ = false;
  Note("disconnect");
}

void MapJournal::SetHoldSend(bool hold) { Note(hold ? "hold sends" : "release held sends"); }

void MapJournal::ResetQueues() {
  // The count must be noted before the buffer is cleared, or it would read 0.
  Note("reset queues: " + std::to_string(incoming_.size()) + " received bytes dropped");
  incoming_.clear();
}

// Combines two sources: values set by earlier calls come from actorFacts_, while existence and
// display job are worked out afresh from facts, overriding whatever was stored.
ActorsPort::ActorFacts MapJournal::FactsOf(uint32_t id) {
  ActorsPort::ActorFacts f;
  auto stored = actorFacts_.find(id);
  if (stored != actorFacts_.end()) f = stored->second;
  auto it = facts.actors.find(id);
  // The player's own account counts as existing even when no actor was made for it; its display
  // job is then 0.
  f.exists = it != facts.actors.end() || id == facts.accountId;
  f.displayJob = it == facts.actors.end() ? 0 : it->second;
  return f;
}

// --- the facts: what each port's questions are answered with, and what
// its calls change ---

void MapJournal::RegisterFacts() {
  // f refers to the member, so handlers that capture it by reference reach facts itself and remain
  // usable after this function returns. They read it at call time, so a test may change a fact
  // between steps.
  Facts& f = facts;
  auto has = [](const std::set<std::string>& names, std::string_view name) { return names.count(std::string(name)) != 0; };

  // Windows.
  Answer("window", [&f](int id) { return f.openWindows.count(id) != 0; });
  OnCall("make window", [&f](int id) { f.openWindows.insert(id); });
  // This question also changes the facts: it closes the window and answers true only if it was
  // open, so asking twice gives true, then false.
  Answer("delete window", [&f](int id) { return f.openWindows.erase(id) != 0; });
  OnCall("wait window", [&f] { f.openWindows.insert(WindowId::Wait); });
  Answer("chat suppressed", [&f] { return f.chatSuppressed; });
  Answer("friend", [&f, has](std::string_view name) { return has(f.friends, name); });

  // Texts: message n is "#n" unless the facts give its text; "badword" stands
  // for every forbidden word.
  Answer("message", [&f](int number) {
    auto it = f.messages.find(number);
    return it != f.messages.end() ? it->second : "#" + std::to_string(number);
  });
  Answer("bad words", [](std::string_view text) -> std::optional<std::string> {
    std::string filtered(text);
    bool found = false;
    // Seven letters become seven asterisks, so the length and later positions do not shift, and
    // the search can resume at the same place because asterisks cannot match again. "xbadwordy"
    // becomes "x*******y".
    for (size_t at = filtered.find("badword"); at != std::string::npos; at = filtered.find("badword", at)) {
      filtered.replace(at, 7, "*******");
      found = true;
    }
    // No value means that nothing was replaced, which lets the caller tell an untouched text from
    // a filtered one.
    return found ? std::optional<std::string>(filtered) : std::nullopt;
  });
  Answer("message box", [&f](std::string_view) { return f.boxBusy ? 180 : 0; });
  Answer("item name", [](uint32_t itemId, bool identified) {
    return (identified ? "item" : "unidentified item") + std::to_string(itemId);
  });
  Answer("skill name", [](int skillId) { return "skill" + std::to_string(skillId); });
  Answer("job name", [](int job) { return "job" + std::to_string(job); });
  Answer("character code", [](uint32_t number) { return "C" + std::to_string(number); });

  // The swap set's records: an inventory index the script names ("item N")
  // is held, with a count of 1.
  Answer("swap item", [&f](int32_t index, int32_t) {
    ITEM_INSTANCE record;
    // An index that is not held answers a default-made record. The items set also serves the
    // ground item handlers further down, so an object id added there counts as a held index here.
    if (f.items.count(static_cast<uint32_t>(index))) record.index = index, record.count = 1;
    return record;
  });

  // The mailboxes: a listed mail is kept (in whichever mailbox).
  OnCall("mail kept", [&f](int64_t id) { f.mails.insert(id); });
  Answer("mail kept", [&f](int64_t id) { return f.mails.count(id) != 0; });

  // The achievements: an entry kept as completed is completed; an
  // achievement with a title answers it, owned already or not.
  OnCall("achievement kept", [&f](int32_t id, bool completed) {
    if (completed) f.completedAchievements.insert(id);
    else f.completedAchievements.erase(id);
  });
  Answer("achievement completed", [&f](int32_t id) { return f.completedAchievements.count(id) != 0; });
  Answer("achievement title", [&f](int32_t id) {
    auto it = f.achievementTitles.find(id);
    // The braces give this return the type int32_t, as lambda return types must agree; -1 means
    // the achievement has no title.
    if (it == f.achievementTitles.end()) return int32_t{-1};
    // Asking has a side effect: the title is recorded as owned. The set absorbs repeats.
    f.ownedTitles.insert(it->second);
    return it->second;
  });

  // The guild record.
  Answer("guild member", [&f, has](std::string_view name) { return has(f.guildMembers, name); });
  Answer("guild look-alike", [&f, has](std::string_view name) { return has(f.lookAlikeGuild, name); });
  Answer("guild info received", [&f] { return f.guildInfo; });
  OnCall("guild info", [&f] { f.guildInfo = true; });
  OnCall("leave guild", [&f] { f.guildInfo = false; });
  Answer("character id", [&f] { return f.charId; });
  Answer("guild id", [&f] { return f.guildId; });
  Answer("castle name", [](int32_t castle) { return "castle" + std::to_string(castle); });
  Answer("title text", [](int32_t title) { return title == 0 ? std::string() : "title" + std::to_string(title); });
  Answer("known name", [&f](uint32_t charId) {
    auto it = f.knownNames.find(charId);
    return it != f.knownNames.end() ? it->second : std::string();
  });

  // The session.
  Answer("account id", [&f] { return f.accountId; });
  Answer("login time", [&f] { return f.loginTime; });
  Answer("character name", [&f] { return f.charName; });
  Answer("map name", [&f] { return f.mapName; });
  OnCall("set map name", [&f](std::string_view name) { f.mapName = std::string(name); });
  Answer("language type", [&f] { return f.languageType; });
  Answer("service type", [&f] { return f.serviceType; });
  Answer("own display job", [&f] { return f.displayJob; });
  // Only properties that are on are stored, as pairs of map and property, so a pair never set
  // reads as off and switching one on twice changes nothing.
  OnCall("set map property", [this](int mapKey, int property, bool on) {
    if (on)
      properties_.insert({mapKey, property});
    else
      properties_.erase({mapKey, property});
  });
  Answer("map property", [this](int mapKey, int property) { return properties_.count({mapKey, property}) != 0; });
  Answer("map key", [this] { return mapKey_; });
  OnCall("set map key", [this](int key) { mapKey_ = key; });

  // The game mode.
  Answer("server time answers", [this] { return timeAnswers_; });
  OnCall("count server time answer", [this] { ++timeAnswers_; });

  // Chat and whispers.
  Answer("chat log on", [&f] { return f.chatLog; });
  // Only 0 and 1 are used as indices into the array; other values answer false without touching
  // it.
  Answer("chat hidden", [&f](int which) { return which == 0 || which == 1 ? f.chatHidden[which] : false; });
  Answer("admin", [&f](uint32_t id) { return f.admins.count(id) != 0; });
  Answer("highlighted", [&f](uint32_t id) { return f.highlighted.count(id) != 0; });
  Answer("whisper window", [&f, has](std::string_view name) { return has(f.whisperWindows, name); });
  Answer("last whisper target", [&f] { return f.lastWhisperTarget; });
  Answer("last whisper text", [&f] { return f.lastWhisperText; });
  Answer("silent whispers", [&f] { return f.silentWhispers; });
  OnCall("set silent whispers", [&f](int count) { f.silentWhispers = count; });
  // The switch decides, not the text: a reply text that is set while autoReply is off still
  // answers no value.
  Answer("auto reply", [&f] { return f.autoReply ? std::optional<std::string>(f.autoReplyText) : std::nullopt; });
  Answer("whisper blocked", [&f, has](std::string_view name) { return has(f.blocked, name); });
  Answer("friend look-alike", [&f, has](std::string_view name) { return has(f.lookAlikeFriends, name); });

  // Actors.
  Answer("actor", [&f](uint32_t id) { return f.actors.count(id) != 0; });
  Answer("actor facts", [this](uint32_t id) { return FactsOf(id); });
  // The separate job entry goes with the actor, so an id that is made again later does not inherit
  // it. The answer tells whether the actor was there.
  Answer("remove actor", [&f](uint32_t id) {
    f.ownJobs.erase(id);
    return f.actors.erase(id) != 0;
  });
  Answer("pending target", [&f] { return f.pendingTarget; });
  OnCall("clear pending target", [&f] { f.pendingTarget = 0; });
  Answer("display job", [&f](uint32_t id) {
    auto it = f.actors.find(id);
    return it == f.actors.end() ? 0 : it->second;
  });
  // An entry in ownJobs wins; without one the display job is used, and an unknown id gives 0. With
  // display job 4 and own job 7, "display job" answers 4 and "job" answers 7.
  Answer("job", [&f](uint32_t id) {
    if (auto own = f.ownJobs.find(id); own != f.ownJobs.end()) return own->second;
    auto it = f.actors.find(id);
    return it == f.actors.end() ? 0 : it->second;
  });
  Answer("option", [&f](uint32_t id) {
    auto it = f.actorOptions.find(id);
    return it == f.actorOptions.end() ? 0u : it->second;
  });
  Answer("player in state 3", [&f] { return f.playerInState3; });
  OnCall("make actor", [this](uint32_t id, int job, int objectType) {
    facts.actors[id] = job;
    // A negative type means the caller gave none, and 4 is stored in its place; 0 and above are
    // kept as given.
    actorFacts_[id].objectType = objectType < 0 ? 4 : objectType;
  });
  OnCall("actor look", [&f](uint32_t id, int job) { f.actors[id] = job; });
  // Two kinds of value are kept for FactsOf; the others leave the facts alone. The flag is
  // narrowed to 8 bits, so 256 would be stored as 0.
  OnCall("actor value", [this](uint32_t id, ActorsPort::ActorValue which, int32_t value) {
    if (which == ActorsPort::ActorValue::GaugeFlag) actorFacts_[id].gaugeFlag = static_cast<uint8_t>(value);
    if (which == ActorsPort::ActorValue::Counter) actorFacts_[id].counter = value;
  });
  OnCall("actor guild", [this](uint32_t id, int32_t guildId) { actorFacts_[id].guildId = guildId; });
  // Ground units can act too, so an id known only to the skills set is accepted beside actors and
  // the player's own account.
  Answer("action taker", [this](uint32_t id) { return FactsOf(id).exists || facts.skills.count(id) != 0; });
  Answer("last body state", [&f] { return f.lastBodyState; });
  OnCall("set last body state", [&f](int32_t state) { f.lastBodyState = state; });

  // Looks.
  Answer("own look", [&f] { return f.ownLook; });
  OnCall("set own look", [&f](LooksPort::PlayerLook look) { f.ownLook = look; });
  OnCall("set own job", [&f](int32_t job) { f.ownLook.job = job; });
  // Ids 2101 to 2199 have no view and give -1, which lets a script exercise that case; 2100 and
  // 2200 give themselves.
  Answer("item view", [](int32_t itemId) { return itemId >= 2101 && itemId <= 2199 ? -1 : itemId; });

  // The ground.
  Answer("new ground item", [&f](uint32_t objectId) { return f.items.insert(objectId).second; });
  Answer("ground unit", [&f](uint32_t id) { return f.skills.count(id) != 0; });
  OnCall("make ground unit", [&f](uint32_t id) { f.skills.insert(id); });
  OnCall("graffiti", [&f](uint32_t id) { f.skills.insert(id); });
  Answer("remove ground item", [&f](uint32_t id) { return f.items.erase(id) != 0; });
  Answer("remove ground unit", [&f](uint32_t id) { return f.skills.erase(id) != 0; });
  // Three outcomes: no value for an unknown unit, 0 for a unit without a listed job, and otherwise
  // the listed job.
  Answer("ground unit job", [&f](uint32_t id) -> std::optional<int> {
    if (!f.skills.count(id)) return std::nullopt;
    auto it = f.unitJobs.find(id);
    return it == f.unitJobs.end() ? 0 : it->second;
  });
  // The clone takes the player's display job as it is now; later changes to the player do not
  // reach it.
  OnCall("player clone", [&f](uint32_t id) { f.actors[id] = f.displayJob; });

  // Effects.
  Answer("stop managed effect", [&f](uint32_t id, int) {
    auto it = f.managedEffects.find(id);
    if (it == f.managedEffects.end() || it->second <= 0) return false;
    // Each successful stop uses up one effect, so a count of 2 answers true, true, then false.
    --it->second;
    return true;
  });
  // A count effect is one effect the manager holds for the actor.
  OnCall("count effect", [&f](uint32_t id) { f.managedEffects[id] = std::max(f.managedEffects[id], 1); });
  // Servant weapons start with a count above 0; soul orbs with any count.
  OnCall("servant weapons", [&f](uint32_t id, int32_t count) {
    if (count > 0) f.managedEffects[id] = std::max(f.managedEffects[id], 1);
  });
  OnCall("soul orbs", [&f](uint32_t id, int32_t) { f.managedEffects[id] = std::max(f.managedEffects[id], 1); });
  Answer("effect display", [&f] { return f.effectDisplay; });

  // The player's status.
  Answer("status icons", [this] { return &icons; });
  Answer("raise points", [&f](bool sp, int32_t amount) -> std::optional<int32_t> {
    int32_t& field = sp ? f.sp : f.hp;
    const int32_t before = field;
    // Adding as unsigned makes an overflow wrap, where signed addition would be undefined. A
    // negative amount still subtracts: 100 with -30 gives 70.
    field = static_cast<int32_t>(static_cast<uint32_t>(field) + static_cast<uint32_t>(amount));
    // No value means the points did not change, as with an amount of 0.
    if (field == before) return std::nullopt;
    return field;
  });

  Answer("status value", [&f](int kind) {
    auto it = f.status.find(kind);
    return it == f.status.end() ? int64_t{0} : it->second;
  });
  OnCall("set status value", [&f](int kind, int64_t value) { f.status[kind] = value; });
  Answer("overweight threshold", [&f] { return f.overweightThreshold; });
  Answer("replay playing", [&f] { return f.replayPlaying; });
  Answer("pet talk due", [&f] { return f.pet; });
  // The event is carried in both numbers so the journal shows which one was asked about: event 2
  // gives 42 and 52.
  Answer("pet reaction", [&f](int event) {
    return f.pet ? std::optional<std::pair<int, int>>(std::pair{40 + event, 50 + event}) : std::nullopt;
  });

  // The party, companions, shops and skills.
  auto partyMemberName = [&f](uint32_t id) -> std::optional<std::string> {
    auto it = f.partyMembers.find(id);
    return it == f.partyMembers.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  Answer("party member name", partyMemberName);
  Answer("party member", partyMemberName);
  // Searches by name in a map keyed by account, so the first match in iteration order wins, and 0
  // means no such member. The stated return type is needed because the two returns differ in type.
  Answer("party member account", [&f](std::string_view name) -> uint32_t {
    for (const auto& [id, member] : f.partyMembers)
      if (member == name) return id;
    return 0;
  });
  Answer("online party member", [&f](uint32_t id) -> std::optional<std::string> {
    auto it = f.partyMembers.find(id);
    if (it == f.partyMembers.end()) return std::nullopt;
    return it->second;
  });
  Answer("summon values", [&f](uint32_t id) {
    auto it = f.summons.find(id);
    return it == f.summons.end() ? int64_t{-1} : it->second.first;
  });
  OnCall("set summon value", [&f](uint32_t id, int which, int64_t value) {
    // Indexing creates a missing pair as zeros. Setting only the second value therefore makes
    // "summon values", which reads the first, answer 0 instead of -1.
    auto& pair = f.summons[id];
    (which == 0 ? pair.first : pair.second) = value;
  });
  Answer("my companion", [&f](uint32_t id) { return f.companions.count(id) != 0; });
  Answer("pet death reaction",
         [&f] { return f.pet ? std::optional<std::pair<int, int>>(std::pair{31, 32}) : std::nullopt; });
  CompanionFacts();
  Answer("browsing shop of", [&f](uint32_t id) { return f.shopOwner == id; });
  Answer("skill failure notices", [&f] { return f.skillFailureNotices; });
  Answer("skill scale", [&f](int skillId, int level) -> std::optional<std::pair<int, int>> {
    auto it = f.skillScales.find({skillId, level});
    if (it == f.skillScales.end()) return std::nullopt;
    return it->second;
  });
}

// Registers the pet, homunculus, mercenary and talk handlers as the last part of the set-up begun
// in RegisterFacts. One name may carry both a question and a call: the call stores the record that
// the question then returns.
void MapJournal::CompanionFacts() {
  Facts& f = facts;
  Answer("pet", [&f] { return f.petRecord; });
  OnCall("pet", [&f](PetInfo pet) { f.petRecord = std::move(pet); });
  Answer("pet id", [&f] { return f.petId; });
  OnCall("pet id", [&f](uint32_t id) { f.petId = id; });
  Answer("homunculus", [&f] { return f.homun; });
  OnCall("homunculus", [&f](HomunInfo homun) { f.homun = std::move(homun); });
  Answer("homunculus id", [&f] { return f.homunId; });
  OnCall("homunculus id", [&f](uint32_t id) { f.homunId = id; });
  Answer("mercenary", [&f] { return f.merc; });
  OnCall("mercenary", [&f](MercInfo merc) { f.merc = std::move(merc); });
  Answer("pet talk line", [&f](int32_t pet, int, int) {
    auto it = f.petTalk.find(pet);
    return it == f.petTalk.end() ? std::string() : it->second;
  });
  // The order decides when an id fits more than one source: the player's own account first, then
  // the current pet, then the known names. An unknown speaker gets an empty name.
  Answer("speaker name", [&f](uint32_t id) {
    if (id == f.accountId) return f.charName;
    if (id == f.petId) return f.petRecord.name;
    auto it = f.knownNames.find(id);
    return it == f.knownNames.end() ? std::string() : it->second;
  });
  Answer("monster talk", [&f](int job, int situation, int, uint32_t) {
    auto it = f.monsterTalk.find(job);
    // Only situation 0 has lines; any other situation is silent even for a listed job.
    return it == f.monsterTalk.end() || situation != 0 ? std::string() : it->second;
  });
  Answer("pet action reaction",
         [&f] { return f.pet ? std::optional<std::pair<int, int>>(std::pair{11, 12}) : std::nullopt; });
  Answer("pet reaction of", [](int hunger, int intimacy, int situation) {
    // Packs the three arguments into one number that can be read back: hunger 2, intimacy 3 and
    // situation 4 give 1234. The digits stay separate only while intimacy and situation are
    // between 0 and 9.
    return static_cast<int32_t>(1000 + 100 * hunger + 10 * intimacy + situation);
  });
}
