/*
 * Fills, colours and places the hover balloon and the target balloon. ShowHover looks an id up as
 * the player, then as an actor, then as a ground item, and either fills the hover balloon itself
 * or leaves it to FillHover; FillTarget does the same work for the target. Each successful fill
 * records its object through Filled, which clears placedOnce. Update then finds that object, moves
 * the balloon once and sets placedOnce, so a balloon stays up only while something fills it again,
 * or KeepTarget is called, between updates.
 */
#include "mode/game/overlay/NameBalloons.h"

#include <algorithm>
#include <cstdio>

#include "math/Math3d.h"

namespace {

constexpr int kHover = 0, kTarget = 1;

std::string Numbered(const char* format, int n) {
  char text[128];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// The name card with the name the balloon shows: hidden names on the maps
// that hide them.
CActorNameCard ShownCard(const BalloonActor& actor, CActorNameCard card, NameBalloonSources& sources) {
  const bool hiding = sources.MapFlag(0) == 1 || sources.MapFlag(1) == 1;
  // The name is taken from ActorName even when nothing is hidden, so texts[0] of the incoming card
  // never reaches the balloon.
  card.texts[0] = actor.nameHidden == 1 && hiding ? std::string("??????") : sources.ActorName(actor.id);
  return card;
}

int BossKindOf(const BalloonActor& actor) {
  // A monster with this one display job counts as kind 0 even when its bossKind is set.
  return actor.isMonster && actor.displayJob != 20269 ? actor.bossKind : 0;
}

// The group icon or the guild emblem; false when neither applies.
bool GroupOrGuildImage(const BalloonActor& actor, const CActorNameCard& card, NameBalloonSources& sources,
                       std::string& image, bool& flag) {
  flag = false;
  const int job = actor.displayJob;
  // The group icon comes before the guild emblem. An actor whose card has group 0 fails both group
  // tests and can still get its guild's emblem.
  if ((sources.IsNpcJob(job) || actor.isMonster) && card.group != 0) {
    image = Numbered("유저인터페이스\\group\\group_%d.bmp", card.group);
  } else if (sources.IsNpcActor(actor.id, job) && card.group != 0) {
    image = Numbered("유저인터페이스\\group\\group_%d.bmp", card.group);
  } else if (actor.guildId != 0 && sources.ShowEmblems()) {
    image = sources.GuildEmblemFile(actor.guildId);
    flag = sources.MapFlag(1) == 1 && sources.EmblemDisplay();
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The first match wins, so a yellow account stays yellow on the red list, and a red name beats the
// NPC and monster colours. Values have blue in the high byte: 0x00FFFF is yellow, 0xFFFFFF white.
uint32_t GetNameColor(int32_t job, uint32_t id, const std::vector<uint32_t>& redNames, NameBalloonSources& sources) {
  if (sources.IsYellowAccount(id)) return 0x00FFFF;
  if (std::find(redNames.begin(), redNames.end(), id) != redNames.end()) return 0x6A6DEE;
  if (sources.IsNpcActor(id, job)) return 0xF7B895;
  if (sources.IsMonsterJob(job)) return 0xC3C3FF;
  return 0xFFFFFF;
}

void PlaceNameBalloon(int layout, int w, int h, const BalloonActor& actor, bool isPlayer, std::optional<int> gaugeY,
                      int screenWidth, int screenHeight, int& x, int& y) {
  // Only player characters follow the chosen layout; others, ground items included, take case 0
  // and stand below the point.
  const int p = actor.isPlayerCharacter ? layout : 0;
  const float z = actor.screenScale;
  const int W = screenWidth, H = screenHeight;
  int dx = 0, dy = 0;
  switch (p) {
    case 1:
      dx = -(w / 2);
      // Offsets are meant for a 640 x 480 screen and grow with the real one, then with the actor's
      // scale: at height 960 and scale 1 this is -200 pixels.
      dy = ScreenPixel(static_cast<float>(H * -100 / 480) * z);
      break;
    case 2:
    case 3:
      // The balloon is centred on a point beside the actor. At W 1280, scale 1 and w 100, layout 2
      // gives -60 - 50 = -110, so its right edge ends 10 pixels left of the actor.
      dx = ScreenPixel(static_cast<float>(W * (p == 2 ? -30 : 30) / 640) * z) - w / 2;
      dy = ScreenPixel(static_cast<float>(H * -25 / 480) * z) - h / 2;
      break;
    default:
      dx = -(w / 2);
      dy = ScreenPixel(static_cast<float>(H * 20 / 480) * z);
      break;
  }
  // The balloon may hang over the screen edge by 3 pixels: with W 800 and w 100, x stays in
  // -3..703. For a balloon wider than W + 6 the limits cross and the upper one wins; std::clamp
  // does not allow crossed limits.
  x = std::min(std::max(actor.screenX + dx, -3), W - w + 3);
  y = std::min(std::max(actor.screenY + dy, -3), H - h + 3);
  // Set after the limits above, so the gauge's position decides y even when it lies outside them.
  if (isPlayer && p == 0 && gaugeY) y = *gaugeY + 25;
}

int NameBalloonLayoutFromRegistry(std::optional<uint32_t> value) {
  return value && (*value == 0 || *value == 1) ? static_cast<int>(*value) : 0;
}

void NameBalloons::SetRedName(uint32_t id, bool on) {
  const auto it = std::find(redNames.begin(), redNames.end(), id);
  if (on && it == redNames.end()) redNames.push_back(id);
  if (!on && it != redNames.end()) redNames.erase(it);
}

bool NameBalloons::NameCard(uint32_t id, CActorNameCard& card, NameBalloonSources& sources) {
  if (sources.NameCard(id, card)) return true;
  // The id turns red again only after another SetRedName, even if its card is completed later.
  redNames.erase(std::remove(redNames.begin(), redNames.end(), id), redNames.end());
  return false;
}

void NameBalloons::ShowHover(uint32_t id, NameBalloonSources& sources) {
  if (id == 0) return;
  // Moving straight from one object to another only notes the change; the new object is filled on
  // the next call with the same id. Since id 0 returns above without clearing hoveredId, this also
  // holds after a gap over empty ground.
  if (hoveredId != 0 && hoveredId != id) {
    hoverChanged = 1;
    hoveredId = id;
    return;
  }
  hoveredId = id;
  if (id == sources.PlayerId()) {
    if (const std::optional<BalloonActor> player = sources.Actor(id)) {
      hoverChanged = 0;
      FillHover(*player, sources);
    }
    return;
  }
  if (const std::optional<BalloonActor> actor = sources.Actor(id)) {
    // These two display jobs get no hover balloon. hoverChanged is left as it was, and a balloon
    // from an earlier fill goes in Update once it has been placed.
    if (actor->displayJob == 45 || actor->displayJob == 10284) return;
    hoverChanged = 0;
    FillHover(*actor, sources);
    // An admin account with nameSelect on also picks the hovered player's name in the chat window.
    if (nameSelect && sources.IsPcJob(actor->displayJob) && sources.IsAdminAccount(sources.PlayerId()))
      sources.SelectChatName(sources.ActorName(id));
    return;
  }
  std::string name;
  BalloonActor where;
  if (!sources.GroundItem(id, name, where)) return;
  hoverChanged = 0;
  NameBalloon* balloon = sources.Balloon(kHover, layout);
  if (!balloon) return;
  // The item flag makes Update look this id up with GroundItem instead of Actor.
  Filled(kHover, id, true);
  balloon->SetItemText(name);
  balloon->SetEmblem({}, false);
  balloon->SetColours(0x95EFFF, 0);
  hoverWidth = balloon->Width(), hoverHeight = balloon->Height();
  int x = 0, y = 0;
  PlaceNameBalloon(layout, hoverWidth, hoverHeight, where, false, std::nullopt, sources.ScreenWidth(),
                   sources.ScreenHeight(), x, y);
  balloon->Move(x, y);
}

void NameBalloons::FillHover(const BalloonActor& actor, NameBalloonSources& sources) {
  NameBalloon* balloon = sources.Balloon(kHover, layout);
  CActorNameCard card;
  // Leaving before Filled keeps the record of the previous fill, so an incomplete card does not
  // extend a balloon's stay.
  if (!balloon || !NameCard(actor.id, card, sources)) return;
  Filled(kHover, actor.id, false);
  card = ShownCard(actor, card, sources);
  const int job = actor.displayJob;
  const bool pcJob = sources.IsPcJob(job);
  if (actor.isMonster) {
    balloon->SetNameCard(card, !pcJob, BossKindOf(actor));
  } else if (actor.objectType == 7 || actor.objectType == 8) {
    // Companions' names are shown as their first 24 bytes.
    CActorNameCard copy = card;
    if (copy.texts[0].size() > 24) copy.texts[0].resize(24);
    balloon->SetNameCard(copy, !pcJob, 0);
  } else {
    balloon->SetNameCard(card, pcJob ? sources.IsNpcActor(actor.id, job) : true, 0);
  }

  std::string image;
  bool flag = false;
  if (!GroupOrGuildImage(actor, card, sources, image, flag)) {
    // With neither group icon nor guild emblem the clan emblem is used: clan 7 gives
    // clan_emblem07.bmp, clan 0 an empty name. The player's own clan comes from the client state,
    // not from the actor.
    const uint32_t player = sources.PlayerId();
    int32_t clan = 0;
    if (actor.id == player)
      clan = sources.PlayerClan();
    else if (actor.hasClan)
      clan = actor.clanId;
    image = clan != 0 ? Numbered("유저인터페이스\\clan_system\\clan_emblem%02d.bmp", clan) : std::string();
  }
  balloon->SetEmblem(image, flag);
  // Read after the card and emblem are set, so the size is the one these calls leave.
  hoverWidth = balloon->Width(), hoverHeight = balloon->Height();

  uint32_t text = 0, outline = 0;
  const uint32_t id = actor.id;
  if (sources.ServiceType() == 12 && id >= 1610001 && id <= 1610010 && id != 1610005 && id != 1610008) {
    text = 0x0000FF, outline = 0x646464;
  } else {
    text = GetNameColor(job, id, redNames, sources);
  }
  if (!pcJob && actor.level > 0 && actor.isMonster) {
    // The gap replaces the colour chosen above, but not the outline. A level 50 player sees a
    // level 61 monster (-11) in red and a level 34 one (16) in grey; gaps from -10 to 15 change
    // nothing.
    const int16_t d = static_cast<int16_t>(sources.PlayerLevel() - actor.level);
    if (d < -10) text = 0x0000FF;
    if (d > 15) text = 0x9B9B9B;
  }
  // Tested last, so the player's own companions keep this colour whatever their level. The test
  // for 0 keeps unowned actors out.
  if (actor.ownerId != 0 && static_cast<uint32_t>(actor.ownerId) == sources.PlayerId()) text = 0xC8C8C8;
  balloon->SetColours(text, outline);

  int x = 0, y = 0;
  PlaceNameBalloon(layout, balloon->Width(), balloon->Height(), actor, id == sources.PlayerId(),
                   sources.PlayerGaugeY(), sources.ScreenWidth(), sources.ScreenHeight(), x, y);
  balloon->Move(x, y);
}

// Unlike FillHover this uses no clan emblem, level gap or owner colour, and it leaves hoverWidth
// and hoverHeight alone.
void NameBalloons::FillTarget(const BalloonActor& actor, NameBalloonSources& sources) {
  NameBalloon* balloon = sources.Balloon(kTarget, layout);
  CActorNameCard card;
  if (!balloon || !NameCard(actor.id, card, sources)) return;
  Filled(kTarget, actor.id, false);
  card = ShownCard(actor, card, sources);
  const bool pcJob = sources.IsPcJob(actor.displayJob);
  balloon->SetNameCard(card, !pcJob, BossKindOf(actor));
  std::string image;
  bool flag = false;
  if (!GroupOrGuildImage(actor, card, sources, image, flag)) image.clear();
  balloon->SetEmblem(image, flag);
  balloon->SetColours(GetNameColor(actor.displayJob, actor.id, redNames, sources), 0);
  int x = 0, y = 0;
  PlaceNameBalloon(layout, balloon->Width(), balloon->Height(), actor, actor.id == sources.PlayerId(),
                   sources.PlayerGaugeY(), sources.ScreenWidth(), sources.ScreenHeight(), x, y);
  balloon->Move(x, y);
}

void NameBalloons::Update(NameBalloonSources& sources) {
  for (int which : {kHover, kTarget}) {
    NameBalloon* balloon = sources.ShownBalloon(which);
    if (!balloon) {
      placedOnce[which] = 0;
      continue;
    }
    std::optional<BalloonActor> where;
    // The object is looked up only after a fill. Otherwise where stays empty, and the balloon is
    // removed below just as if its object had gone.
    if (placedOnce[which] == 0) {
      if (objectIsItem[which]) {
        std::string name;
        BalloonActor item;
        if (sources.GroundItem(objectId[which], name, item)) where = item;
      } else {
        where = sources.Actor(objectId[which]);
      }
    }
    if (!where) {
      sources.RemoveBalloon(which);
      placedOnce[which] = 0;
      continue;
    }
    // The item flag is tested too, so an item whose id equals the player's is not moved to the
    // gauge.
    const bool isPlayer = !objectIsItem[which] && objectId[which] == sources.PlayerId();
    int x = 0, y = 0;
    PlaceNameBalloon(layout, balloon->Width(), balloon->Height(), *where, isPlayer,
                     isPlayer ? sources.PlayerGaugeY() : std::nullopt, sources.ScreenWidth(), sources.ScreenHeight(),
                     x, y);
    balloon->Move(x, y);
    placedOnce[which] = 1;
  }
}

void NameBalloons::ResetForMap(std::optional<uint32_t> storedLayout) {
  redNames.clear();
  hoveredId = 0;
  hoverWidth = hoverHeight = 0;
  hoverChanged = 1;
  // Drops the recorded objects of both balloons, as their ids belong to the map being left.
  for (int which : {kHover, kTarget}) Filled(which, 0, false);
  layout = NameBalloonLayoutFromRegistry(storedLayout);
}
