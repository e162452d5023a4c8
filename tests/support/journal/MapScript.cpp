/*
 * Reads a script of directives line by line and plays the result through a dispatcher. The first
 * word of a line chooses what the others change: fact lines write straight into the journal, while
 * recv and poll lines build the byte groups of the script. Loading therefore comes before playing
 * and needs the same journal, because the facts live there and not in the script. The bytes can
 * then be delivered poll by poll, or as one stream cut into pieces, which tests packets that
 * arrive split.
 */
#include "journal/MapScript.h"

#include <cctype>
#include <cstdlib>

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"

namespace {

// Splits a line into words; a quoted word keeps its blanks and escapes.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // A # opens a comment only where a word would begin; inside a word or quotes it is ordinary
    // text, so a#b stays one word.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          ++i;
          // With \x41, i stands on the x: the two digits after it give the byte 0x41, i moves to
          // the last digit and the loop steps past it. With fewer than two characters left, the x
          // is taken as a plain letter.
          if (line[i] == 'x' && i + 2 < line.size()) {
            word += static_cast<char>(std::strtol(std::string(line.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
            continue;
          }
        }
        word += line[i];
      }
      // Steps over the closing quote. An unclosed quote simply runs to the end of the line.
      ++i;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

// The words are joined before pairing, so "0A1B", "0A 1B" and "0 A1 B" all give the bytes 0A 1B.
// An odd digit count fails before anything is appended; a bad digit fails after the pairs in front
// of it were already added to out.
bool HexBytes(const std::vector<std::string>& words, size_t from, std::vector<uint8_t>& out) {
  std::string digits;
  for (size_t i = from; i < words.size(); ++i) digits += words[i];
  if (digits.size() % 2) return false;
  for (size_t i = 0; i < digits.size(); i += 2) {
    if (!std::isxdigit(static_cast<unsigned char>(digits[i])) ||
        !std::isxdigit(static_cast<unsigned char>(digits[i + 1])))
      return false;
    out.push_back(static_cast<uint8_t>(std::strtol(digits.substr(i, 2).c_str(), nullptr, 16)));
  }
  return true;
}

// Base 0 lets the prefix decide: 0x10 is 16, 010 is octal 8, 10 is ten. A word without a leading
// number gives 0 and no error.
long Number(const std::string& word) { return std::strtol(word.c_str(), nullptr, 0); }

}  // namespace

std::vector<uint8_t> MapScript::AllBytes() const {
  std::vector<uint8_t> all;
  for (const auto& p : polls) all.insert(all.end(), p.begin(), p.end());
  return all;
}

bool LoadMapScript(std::string_view text, MapJournal& journal, MapScript& script, std::string& error) {
  MapJournal::Facts& f = journal.facts;
  // Earlier polls are dropped, and one empty group is opened so that recv has somewhere to append
  // before the first poll line. The journal's facts are not reset; the script adds to them.
  script.polls.assign(1, {});
  int lineNumber = 0;
  size_t at = 0;
  while (at <= text.size()) {
    // Without a further newline, find gives npos and min turns it into the text's end; at then
    // passes text.size() and the loop stops. For "a\nb" the starts are 0 and 2, then 4 ends it.
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    const std::string& d = w[0];
    // Missing words read as empty texts, which Number turns into 0.
    const std::string a1 = w.size() > 1 ? w[1] : "", a2 = w.size() > 2 ? w[2] : "";
    bool ok = true;
    if (d == "recv") {
      // Successive recv lines extend the same group, so a packet may be spread over several of
      // them.
      ok = HexBytes(w, 1, script.polls.back());
    } else if (d == "poll") {
      // Closes the current group by opening the next; a script that ends in poll leaves an empty
      // last group.
      script.polls.emplace_back();
    } else if (d == "set" && w.size() >= 2) {
      if (a1 == "account") f.accountId = static_cast<uint32_t>(Number(a2));
      else if (a1 == "char") f.charName = a2;
      else if (a1 == "map") f.mapName = a2;
      else if (a1 == "language") f.languageType = static_cast<int>(Number(a2));
      else if (a1 == "service") f.serviceType = static_cast<int>(Number(a2));
      else if (a1 == "chatlog") f.chatLog = true;
      else if (a1 == "hidden") f.chatHidden[Number(a2) ? 1 : 0] = true;
      else if (a1 == "suppressed") f.chatSuppressed = true;
      else if (a1 == "autoreply") f.autoReply = true, f.autoReplyText = a2;
      else if (a1 == "whisper") f.lastWhisperTarget = a2, f.lastWhisperText = w.size() > 3 ? w[3] : "";
      else if (a1 == "silent") f.silentWhispers = static_cast<int>(Number(a2));
      else if (a1 == "job") f.displayJob = static_cast<int>(Number(a2));
      else if (a1 == "state3") f.playerInState3 = true;
      else if (a1 == "pet") f.pet = true;
      else if (a1 == "shop-owner") f.shopOwner = static_cast<uint32_t>(Number(a2));
      else if (a1 == "target") f.pendingTarget = static_cast<uint32_t>(Number(a2));
      else if (a1 == "failnotices") f.skillFailureNotices = true;
      else if (a1 == "status" && w.size() >= 4) f.status[static_cast<int>(Number(a2))] = Number(w[3]);
      else if (a1 == "threshold") f.overweightThreshold = static_cast<int>(Number(a2));
      else if (a1 == "replay") f.replayPlaying = true;
      else if (a1 == "charid") f.charId = static_cast<uint32_t>(Number(a2));
      else if (a1 == "guildinfo") f.guildInfo = true;
      else if (a1 == "guildid") f.guildId = static_cast<int32_t>(Number(a2));
      else ok = false;
    } else if (d == "friend") f.friends.insert(a1);
    else if (d == "guild") f.guildMembers.insert(a1);
    else if (d == "lookalike-friend") f.lookAlikeFriends.insert(a1);
    else if (d == "lookalike-guild") f.lookAlikeGuild.insert(a1);
    else if (d == "blocked") f.blocked.insert(a1);
    else if (d == "whisper-window") f.whisperWindows.insert(a1);
    else if (d == "admin") f.admins.insert(static_cast<uint32_t>(Number(a1)));
    else if (d == "highlight") f.highlighted.insert(static_cast<uint32_t>(Number(a1)));
    else if (d == "window") f.openWindows.insert(static_cast<int>(Number(a1)));
    else if (d == "party" && w.size() >= 3) f.partyMembers[static_cast<uint32_t>(Number(a1))] = a2;
    else if (d == "item") f.items.insert(static_cast<uint32_t>(Number(a1)));
    else if (d == "unit") {
      // The id alone puts the unit in sight; a job is stored only when given, so a unit without
      // one has no entry in unitJobs.
      f.skills.insert(static_cast<uint32_t>(Number(a1)));
      if (w.size() > 2) f.unitJobs[static_cast<uint32_t>(Number(a1))] = static_cast<int>(Number(a2));
    }
    else if (d == "actor") {
      const uint32_t id = static_cast<uint32_t>(Number(a1));
      // Unlike a unit, an actor without a job is stored with job 0; its option stays unset unless
      // a fourth word is there.
      f.actors[id] = w.size() > 2 ? static_cast<int>(Number(a2)) : 0;
      if (w.size() > 3) f.actorOptions[id] = static_cast<uint32_t>(Number(w[3]));
    } else if (d == "name" && w.size() >= 3) {
      f.knownNames[static_cast<uint32_t>(Number(a1))] = a2;
    } else if (d == "pet-talk" && w.size() >= 3) {
      f.petTalk[static_cast<int32_t>(Number(a1))] = a2;
    } else if (d == "monster-talk" && w.size() >= 3) {
      f.monsterTalk[static_cast<int>(Number(a1))] = a2;
    } else if (d == "msg" && w.size() >= 3) {
      f.messages[static_cast<int>(Number(a1))] = a2;
    } else {
      // Also reached by a known directive with too few words, since its length test fails and the
      // chain falls through to here.
      ok = false;
    }
    if (!ok) {
      // Loading stops at the first bad line, but the facts and bytes of the lines before it stay
      // applied.
      error = "line " + std::to_string(lineNumber) + ": cannot read \"" + std::string(line) + "\"";
      return false;
    }
  }
  return true;
}

// Each group gets one dispatch, even an empty one. Receive appends behind what is still queued, so
// the byte order holds across polls.
void PlayMapScript(const MapScript& script, MapJournal& journal, MapPacketDispatcher& dispatcher) {
  std::vector<uint8_t> buffer;
  for (const std::vector<uint8_t>& bytes : script.polls) {
    journal.Receive(bytes.data(), bytes.size());
    DispatchQueuedPackets(journal, dispatcher, buffer);
  }
}

void PlayMapScriptInPieces(const MapScript& script, MapJournal& journal, MapPacketDispatcher& dispatcher,
                           size_t piece) {
  const std::vector<uint8_t> all = script.AllBytes();
  std::vector<uint8_t> buffer;
  // A step of 0 would never advance the loop.
  if (piece == 0) piece = 1;
  for (size_t at = 0; at < all.size(); at += piece) {
    // The last piece may be shorter: 10 bytes in pieces of 4 arrive as 4, 4 and 2.
    journal.Receive(all.data() + at, std::min(piece, all.size() - at));
    DispatchQueuedPackets(journal, dispatcher, buffer);
  }
}
