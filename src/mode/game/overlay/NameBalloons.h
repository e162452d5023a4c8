#pragma once
// Name balloons: when the mouse rests on an actor or a ground item the game
// mode shows its name card above it (the hover balloon); a second balloon
// follows the actor the player has locked on (the target balloon). The name
// colour tells the kind of actor; monsters far above or below the player's
// level are coloured by the gap. The player picks one of four placements;
// 0 and 1 are kept between runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/overlay/UIBalloons.h"

// What a balloon reads of an actor.
struct BalloonActor {
  uint32_t id = 0;
  int32_t displayJob = 0;
  bool isPlayerCharacter = false;
  int32_t screenX = 0, screenY = 0;
  float screenScale = 1.0f;
  int16_t level = 0;
  int32_t ownerId = 0;
  int32_t guildId = 0;
  bool hasClan = false;
  int32_t clanId = 0;
  int32_t nameHidden = 0;
  int32_t objectType = 4;
  uint8_t bossKind = 0;  // 0 none, 1 boss, 2 MVP
  bool isMonster = false;
};

// A name balloon window (made by the sources on first use).
class NameBalloon {
 public:
  virtual ~NameBalloon() = default;
  virtual void SetNameCard(const CActorNameCard& card, bool flag, int bossKind) = 0;
  virtual void SetEmblem(const std::string& fileName, bool flag) = 0;
  virtual void SetItemText(const std::string& text) = 0;
  virtual void SetColours(uint32_t text, uint32_t outline) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Move(int x, int y) = 0;
};

// What the balloons read of the client state, the tables and the world.
class NameBalloonSources {
 public:
  virtual ~NameBalloonSources() = default;
  virtual uint32_t PlayerId() = 0;
  virtual int16_t PlayerLevel() = 0;
  virtual int ServiceType() = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // The client-info file's second account list.
  virtual bool IsYellowAccount(uint32_t) = 0;
  virtual bool IsAdminAccount(uint32_t) = 0;
  virtual bool IsNpcActor(uint32_t id, int32_t job) = 0;
  virtual bool IsMonsterJob(int32_t job) = 0;
  virtual bool IsNpcJob(int32_t job) = 0;
  virtual bool IsPcJob(int32_t job) = 0;
  // The name card of an id; false while it is not complete (a request is queued).
  virtual bool NameCard(uint32_t id, CActorNameCard& card) = 0;
  virtual std::string ActorName(uint32_t id) = 0;
  // The world's first two map flags.
  virtual int32_t MapFlag(int) = 0;
  virtual bool ShowEmblems() = 0;
  virtual bool EmblemDisplay() = 0;
  virtual std::string GuildEmblemFile(int32_t guildId) = 0;
  // The player's clan number (0: none or the record is not valid).
  virtual int32_t PlayerClan() = 0;
  // The player gauge window's y (none: no gauge).
  virtual std::optional<int> PlayerGaugeY() = 0;
  // The balloons: hover (0) or target (1), of the class the placement asks;
  // made when missing.
  virtual NameBalloon* Balloon(int which, int layout) = 0;
  // The balloon if it is shown (nothing made), and its removal.
  virtual NameBalloon* ShownBalloon(int which) = 0;
  virtual void RemoveBalloon(int which) = 0;
  // Selects a name in the chat window's list.
  virtual void SelectChatName(const std::string& name) = 0;
  // What the world holds under an id.
  virtual std::optional<BalloonActor> Actor(uint32_t id) = 0;
  // A ground item's name and screen point.
  virtual bool GroundItem(uint32_t id, std::string& name, BalloonActor& where) = 0;
};

// The name colour (COLORREF, red in the low byte) of a job and actor id.
uint32_t GetNameColor(int32_t job, uint32_t id, const std::vector<uint32_t>& redNames, NameBalloonSources& sources);

// Where a balloon of w x h stands for an actor in the layout (0 below, 1
// above, 2 left, 3 right) on a screen of W x H.
void PlaceNameBalloon(int layout, int w, int h, const BalloonActor& actor, bool isPlayer, std::optional<int> gaugeY,
                      int screenWidth, int screenHeight, int& x, int& y);

// The registry's "POS" value as a placement: only 0 and 1 are kept.
int NameBalloonLayoutFromRegistry(std::optional<uint32_t> value);

class NameBalloons {
 public:
  // The object under the mouse (0: nothing).
  void ShowHover(uint32_t id, NameBalloonSources& sources);
  void FillHover(const BalloonActor& actor, NameBalloonSources& sources);
  void FillTarget(const BalloonActor& actor, NameBalloonSources& sources);
  // Packet 0x0220: an id with a flag joins the red-name list once, without leaves it.
  void SetRedName(uint32_t id, bool on);
  // The card of an id; an incomplete card also drops the id from the red names.
  bool NameCard(uint32_t id, CActorNameCard& card, NameBalloonSources& sources);
  // The frame's balloon step: a balloon placed once since it was last filled
  // goes; one filled since is placed at its object (the player, an actor or
  // a ground item) and counts as placed. A balloon whose object is gone goes.
  void Update(NameBalloonSources& sources);
  // The target balloon is filled again in this frame (it stays up).
  void KeepTarget() { placedOnce[1] = 0; }
  // Map entry: the red names and the hover values start over; the placement
  // is the one the settings keep for the server.
  void ResetForMap(std::optional<uint32_t> storedLayout);

  int32_t layout = 0;
  uint32_t hoveredId = 0;
  int32_t hoverChanged = 1;
  int32_t hoverWidth = 0, hoverHeight = 0;
  uint8_t nameSelect = 0;
  std::vector<uint32_t> redNames;
  // Per balloon (hover, target): placed once since the last fill, and the
  // object it was filled for.
  int32_t placedOnce[2] = {0, 0};
  uint32_t objectId[2] = {0, 0};
  bool objectIsItem[2] = {false, false};

 private:
  void Filled(int which, uint32_t id, bool item) {
    placedOnce[which] = 0;
    objectId[which] = id;
    objectIsItem[which] = item;
  }
};
