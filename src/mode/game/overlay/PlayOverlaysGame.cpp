// The game mode's side of its screen furniture: what the frame, the input
// step and the packet handlers call, filled from the world and the mode.
#include "mode/game/GameMode.h"
#include "mode/game/overlay/PlayOverlaysGame.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "shell/Mouse.h"
#include "world/actors/Actor.h"
#include "world/ground/CellSpace.h"
#include "world/actors/Player.h"

namespace {

// Copies what the name balloons need out of the actor, so that they work on plain values instead
// of the actor itself. The result is a snapshot: later changes to the actor do not reach it.
BalloonActor BalloonFacts(const CGameActor& actor, NameBalloonSources& sources) {
  BalloonActor b;
  b.id = static_cast<uint32_t>(actor.gid);
  b.displayJob = actor.GetDisplayJob();
  b.isPlayerCharacter = actor.isPlayerCharacter != 0;
  b.screenX = actor.screenX, b.screenY = actor.screenY;
  b.screenScale = actor.screenScale;
  b.level = actor.level;
  b.ownerId = actor.ownerGid;
  b.guildId = actor.guildId;
  b.hasClan = actor.hasClan != 0;
  b.clanId = actor.clanId;
  b.nameHidden = actor.nameHidden;
  b.objectType = actor.objectType;
  b.bossKind = actor.bossKind;
  // Uses the id and display job filled in above, so it must stay after them. A job in the monster
  // set still does not count as a monster when the sources say that this actor is an NPC.
  b.isMonster = sources.IsMonsterJob(b.displayJob) && !sources.IsNpcActor(b.id, b.displayJob);
  return b;
}

}  // namespace

// The four ids listed ignore the table name altogether; any other id gets it back unchanged, even
// when it is empty.
std::string WaitingSkillName(int32_t skillId, const std::string& tableName) {
  switch (skillId) {
    case 10000:
    case 40000: return "Capture Monster";
    case 20000: return "Please Marry Me";
    case 20001: return "Be my Baby";
    default: return tableName;
  }
}

// Mirrors the input mode: 0 takes the balloons down, any other value fills, places and shows both
// again on each call, so a changed skill or screen size is picked up.
void CGameMode::UpdateSkillBalloons() {
  GameOverlayPorts* ports = game_.overlays;
  if (!ports) return;
  GameOverlays& o = overlays;
  if (inputMode == 0) {
    // The flag limits the removal to the first call after the balloons were up; later calls in
    // mode 0 do nothing.
    if (o.skillBalloonsUp) ports->RemoveSkillBalloons();
    o.skillBalloonsUp = false;
    return;
  }
  const std::string name = WaitingSkillName(pendingSkillId, Play().SkillName(pendingSkillId));
  const int width = ports->Facts().ScreenWidth(), height = ports->Facts().ScreenHeight();
  const std::string texts[2] = {name, MsgText(234)};
  // Heights scale from a 480-line layout, multiplying before the integer division to keep
  // precision. A height of 768 gives rows 73 and 640.
  const int rows[2] = {height * 46 / 480, height * 400 / 480};
  for (int which = 0; which < 2; ++which) {
    TipBalloon* balloon = ports->SkillBalloon(which, true);
    if (!balloon) continue;
    balloon->SetColorText(texts[which], 0x32FF32);
    // Centres the balloon on the screen, with its width read after the text is set. For a screen
    // width of 1024 and a balloon of 200: 192 - 100 + 320 = 412, which puts its middle at 512.
    balloon->Move((width - 640) / 2 - balloon->Width() / 2 + 320, rows[which]);
    balloon->Show(true);
  }
  // Set even if a balloon could not be made, so that leaving the mode still asks for the removal.
  o.skillBalloonsUp = true;
}

// Needs the ports, a world and its attribute map, since the map size and the player's cell come
// from the latter. Without a player the frame keeps its default position and angle.
void CGameMode::DrawMinimapMarkers() {
  GameOverlayPorts* ports = game_.overlays;
  if (!ports || !world_ || !world_->attr) return;
  MinimapFrame frame;
  frame.screenWidth = ports->Facts().ScreenWidth();
  frame.mapWidth = world_->attr->Width();
  frame.mapHeight = world_->attr->Height();
  if (world_->player) {
    const CellPos cell = CellSpace(world_->attr).WorldToCell(world_->player->pos.x, world_->player->pos.z);
    frame.playerX = cell.x, frame.playerY = cell.y;
    frame.playerAngle = world_->player->angle;
  }
  frame.imageName = minimapBitmapName;
  frame.mapName = mapName;
  frame.now = platform::GetTickMs();
  // The member marks are those the party and guild messages keep (and the
  // members' moves update).
  MinimapMarks& marks = overlays.minimap;
  // Both mark sets are rebuilt from the message side before drawing, so a member who is gone from
  // there also loses the mark here.
  marks.ClearPartyMarks();
  for (const auto& [id, mark] : ops.partyMarks) marks.SetPartyMark(id, mark.x, mark.y, mark.colour);
  marks.guild.clear();
  for (const auto& [id, mark] : ops.guildMarks) marks.guild[id] = {mark.x, mark.y, mark.colour};
  overlays.minimap.Draw(frame, ports->Canvas(), ports->Windows(), ports->Facts());
}

void CGameMode::DrawPlayOverlays() {
  GameOverlayPorts* ports = game_.overlays;
  if (!ports) return;
  PlayOverlayFrame frame;
  frame.width = ports->Facts().ScreenWidth();
  frame.height = ports->Facts().ScreenHeight();
  frame.now = platform::GetTickMs();
  // Either the client's flag or the map's first flag is enough; the world is checked because it
  // may be null here.
  frame.rankingShown = ports->Facts().RankingShown() || (world_ && world_->mapFlags[0] != 0);
  ports->Ranking(frame.rankPoints, frame.rankPosition, frame.firstRankTime);
  overlays.overlays.DrawPlay(frame, ports->Timer(), ports->Canvas());
}

// Fills just the fields the cursor number needs and leaves the rest of the frame at its defaults.
void CGameMode::DrawNumberOverlay() {
  GameOverlayPorts* ports = game_.overlays;
  if (!ports) return;
  PlayOverlayFrame frame;
  frame.clickMode = inputMode;
  frame.chosenLevel = pendingSkillLevel;
  // The offset loses any fraction toward zero before it is added: 3.7 counts as 3 and -3.7 as -3.
  frame.cursorX = Context().mouse.GetX() + static_cast<int>(cursorOffsetX);
  frame.cursorY = Context().mouse.GetY() + static_cast<int>(cursorOffsetY);
  overlays.overlays.DrawNumber(frame, ports->Canvas());
}

uint32_t CGameMode::GetNameColor(int32_t job, uint32_t id) {
  if (!game_.overlays) return 0xFFFFFF;
  // The leading :: is needed, because inside the class the plain name finds this method and hides
  // the free function.
  return ::GetNameColor(job, id, overlays.balloons.redNames, game_.overlays->Balloons());
}

void CGameMode::ShowHoverBalloon(uint32_t id) {
  if (game_.overlays) overlays.balloons.ShowHover(id, game_.overlays->Balloons());
}

void CGameMode::FillTargetBalloon(const CGameActor& actor) {
  if (!game_.overlays) return;
  NameBalloonSources& sources = game_.overlays->Balloons();
  overlays.balloons.FillTarget(BalloonFacts(actor, sources), sources);
}

BalloonActor CGameMode::BalloonFactsOf(const CGameActor& actor) {
  if (!game_.overlays) return {};
  return BalloonFacts(actor, game_.overlays->Balloons());
}

void CGameMode::UpdateStateIconTooltip(int mouseX, int mouseY) {
  GameOverlayPorts* ports = game_.overlays;
  if (!ports) return;
  overlays.stateTips.Update(mouseX, mouseY, ports->ActiveStates(), ports->Facts().ScreenWidth(),
                            ports->Facts().ScreenHeight(), platform::GetTickMs(), ports->StateIcons());
}

// Without ports foundState is left unwritten, so a caller that reads it should set it beforehand.
std::string CGameMode::GetStateRemainingTimeText(int state, int* foundState) {
  if (!game_.overlays) return {};
  return StateRemainingTimeText(game_.overlays->ActiveStates(), state, foundState, platform::GetTickMs(),
                                game_.overlays->StateIcons());
}

void CGameMode::ShowQuestBalloon(const std::vector<std::string>& lines) {
  GameOverlayPorts* ports = game_.overlays;
  if (!ports) return;
  overlays.stateTips.ShowQuestBalloon(lines, ports->Facts().ScreenWidth(), ports->Facts().ScreenHeight(),
                                      platform::GetTickMs(), ports->StateIcons());
}

void CGameMode::ShowEmblemWnd(const CGameActor* actor, int32_t guildId, int32_t emblemVersion) {
  if (!game_.overlays || !actor) return;
  EmblemWindowSources& sources = game_.overlays->Emblems();
  const uint32_t gid = static_cast<uint32_t>(actor->gid);
  // The facts live on this stack frame and are passed by address, so they are valid only during
  // the call below.
  const EmblemActor facts{gid, actor->GetOptionWord(), sources.HasEmblemWnd(gid), actor->extraWnd != nullptr};
  ::ShowEmblemWnd(&facts, guildId, emblemVersion, sources);
}

void CGameMode::ShowWordDisplayWnd(const CGameActor* actor) {
  if (!game_.overlays || !actor) return;
  // The third fact, which ShowEmblemWnd asks the sources for, is passed here as a fixed false.
  const EmblemActor facts{static_cast<uint32_t>(actor->gid), actor->GetOptionWord(), false, actor->extraWnd != nullptr};
  ::ShowWordDisplayWnd(&facts, game_.overlays->Emblems());
}
