#pragma once
// What the guild window's pages reach outside the window system: the guild
// record they show and edit, who the player is, and the few client facts a
// page reads (party, job names, head pictures, the player-name dictionary,
// the emblem of a guild, the tick clock). The composition root hands one to
// the guild window; tests and the scene tool their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/WindowContext.h"

namespace state {
struct GuildRecord;
}

namespace ui {

class GuildExtraData;

// The art of a member's head: the action, sprite and palette resource names
// (an empty palette name keeps the sprite's own colours).
struct GuildHeadArt {
  std::string action, sprite, palette;
};

// The member the expel reason dialog (window 76) is about: the address of
// one goes with its message 34.
struct GuildExpelTarget {
  uint32_t guildId = 0, accountId = 0, charId = 0;
};

// What the emblem registration learns of a file in the emblem folder.
struct EmblemFileFacts {
  bool opened = false;  // the file could be read
  bool image = false;   // it holds a picture of a known kind
  int width = 0, height = 0;
  int64_t size = 0;
};

class GuildWindowData : public WindowPort {
 public:
  virtual state::GuildRecord& Guild() = 0;
  virtual uint32_t PlayerCharId() = 0;
  virtual uint32_t PlayerAccountId() = 0;
  virtual std::string PlayerName() = 0;
  // Whether the player leads a party, and whether a name is in it.
  virtual bool IsPartyLeader() = 0;
  virtual bool IsInParty(const std::string& name) = 0;
  // The job's name for a sex (-1: either).
  virtual std::string JobName(int32_t job, int32_t sex) = 0;
  virtual GuildHeadArt HeadArt(int32_t job, int32_t sex, int32_t headStyle, int32_t headPalette) = 0;
  // The name the player-name dictionary holds for a character (an unknown one
  // is asked of the server once); nullopt while it is not known, or when no
  // game runs (then the member record's own name is shown).
  virtual std::optional<std::string> KnownName(uint32_t charId) = 0;
  // Whether names come from the dictionary at all (a game mode runs).
  virtual bool NamesFromDictionary() = 0;
  // The option that sorts online members first (it outlives the window).
  virtual bool OnlineFirst() = 0;
  virtual void SetOnlineFirst(bool on) = 0;
  // The emblem image's resource name of a guild ("" when none is cached).
  virtual std::string EmblemFile(int32_t guildId) = 0;
  virtual int ServiceType() = 0;
  // The picture files of the emblem folder beside the program: the ".bmp"
  // names, then the ".gif" names.
  virtual std::vector<std::string> EmblemFolderFiles() = 0;
  virtual EmblemFileFacts InspectEmblemFile(const std::string& name) = 0;
  // Starts the upload of a file of the emblem folder as the guild's emblem;
  // false when it cannot be started now.
  virtual bool RequestEmblemUpload(int32_t guildId, const std::string& name) = 0;
  // The tick clock (ms) of the OK buttons' pause.
  virtual uint32_t Now() = 0;
  // What the castle, skill and notice pages read beyond this port (null: none).
  virtual GuildExtraData* Extra() = 0;
};

}  // namespace ui
