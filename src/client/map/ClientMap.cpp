#include "client/map/ClientMap.h"

#include <cstdio>

#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeObjects.h"
#include "mode/login/LoginMode.h"
#include "mode/handlers/actors/MapActorRecords.h"
#include "mode/game/overlay/PlayOverlays.h"
#include "effect/core/EffectMgr.h"
#include "script/LuaBridge.h"
#include "state/SpriteNames.h"
#include "platform/Clock.h"
#include "script/ItemInstance.h"
#include "script/MannerFilter.h"
#include "script/ChampionMonster.h"
#include "script/PlayerNameDictionary.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "state/queries/StateLookups.h"
#include "ui/replay/ReplayPlayback.h"
#include "ui/text/TagMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "resource/AttrRes.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorEffectState.h"
#include "world/actors/ActorFactory.h"
#include "world/ground/GroundSkill.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/view/View.h"
#include "world/view/World.h"

// --- log ---

void StderrMapLog::Line(std::string_view text) {
  std::fprintf(stderr, "tirnavel: %.*s\n", static_cast<int>(text.size()), text.data());
}

void StderrMapLog::StandIn(const std::string& what) {
  if (said_.insert(what).second) Line("map-server handlers: " + what + " not built yet; left out");
}

// The client state's map-property queries read the table that the map
// server's property packets fill.
ClientMapPorts::ClientMapPorts(UIWindowMgr& windows, CModeRunner& modes, CClientState& state, LoginRunState& login,
                               StderrMapLog& log)
    : windows_(windows), modes_(modes), state_(state), login_(login), log_(log) {
  state_.m_mapProperties = [this](int32_t map, int32_t property) { return properties_.GetProperty(map, property); };
}

ClientMapPorts::~ClientMapPorts() { state_.m_mapProperties = nullptr; }

// --- windows ---

void ClientMapPorts::Chat(int type, std::string_view text, uint32_t colour, int kind, std::string_view extra) {
  const std::string line(text), more(extra);
  windows_.SendMsg(type, type == 3 ? nullptr : line.c_str(), colour, kind,
                   more.empty() ? 0 : reinterpret_cast<intptr_t>(more.c_str()));
}

int ClientMapPorts::MessageBox(std::string_view text) {
  return windows_.ShowMessageBox(std::string(text), 0, true, true, 0, "메시지", 280, 120, 0);
}

void ClientMapPorts::ErrorBox(std::string_view text) {
  windows_.ShowMessageBox(std::string(text), 0, true, false, 0, "Error", 280, 120, 0);
}

bool ClientMapPorts::HasWindow(int id) { return windows_.GetWindow(id) != nullptr; }
bool ClientMapPorts::MakeWindow(int id) { return windows_.MakeWindow(id) != nullptr; }
bool ClientMapPorts::DeleteWindow(int id) { return windows_.DeleteWindow(id); }

bool ClientMapPorts::PlayWindowEvent(std::span<const uint8_t> event) { return ::PlayWindowEvent(windows_, event); }
void ClientMapPorts::ShowWindow(int id, bool show) { windows_.SetWindowShow(id, show); }

void ClientMapPorts::WindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) {
  if (UIWindow* window = windows_.GetWindow(id)) window->SendMsg(nullptr, message, a, b, c);
}

void ClientMapPorts::ShowWaitWindow(std::string_view text, int) {
  if (UIWindow* wait = windows_.MakeWindow(6)) {
    const std::string copy(text);
    wait->SendMsg(nullptr, 17, reinterpret_cast<intptr_t>(copy.c_str()), 17, 1);
  }
}

bool ClientMapPorts::DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) {
  return windows_.RouteWhisper(std::string(name), std::string(line), colour, number) != 0;
}

bool ClientMapPorts::IsFriend(std::string_view name) { return windows_.IsFriend(std::string(name)); }
void ClientMapPorts::AddWhisperPartner(std::string_view name) { windows_.AddChatListText(std::string(name)); }
// The text the game mode's message 11 whispers is the window manager's last
// chat text.
void ClientMapPorts::SetPendingWhisper(std::string_view text) { windows_.SetLastChatText(std::string(text)); }

bool ClientMapPorts::ChatSuppressed() {
  return toggles && (toggles->On(CmdSwitch::kNoTalkMsg) || toggles->On(CmdSwitch::kNoTalkMsg2));
}

void ClientMapPorts::UpdateMiniPartyWnd(uint32_t accountId) { windows_.UpdateMiniPartyWnd(accountId, 0, 0, 0, 0); }

// --- the two announcement balloons ---

UITransBalloonText* ClientMapPorts::LiveBalloon(int which) const {
  UITransBalloonText* balloon = balloons_[which];
  return balloon && windows_.IsTopLevel(balloon) ? balloon : nullptr;
}

// Both centred on a 640-wide screen; the upper one at y 51, the lower one 17
// below the upper one when that is shown, else at y 51.
void ClientMapPorts::PlaceBalloons() {
  const int screen = windows_.ScreenWidth();
  const auto centred = [screen](const UIWindow& w) { return (screen - 640) / 2 - w.GetWidth() / 2 + 320; };
  UITransBalloonText* upper = LiveBalloon(0);
  UITransBalloonText* lower = LiveBalloon(1);
  if (upper) upper->Move(centred(*upper), 51);
  if (lower) lower->Move(centred(*lower), upper ? upper->GetY() + upper->GetHeight() + 17 : 51);
}

void ClientMapPorts::ShowBalloon(BalloonSlot slot, const std::vector<std::string>& lines, uint32_t colour,
                                 int fontSize) {
  const int which = slot == BalloonSlot::Upper ? 0 : 1;
  UITransBalloonText* balloon = LiveBalloon(which);
  if (!balloon) {
    balloon = new UITransBalloonText();
    balloon->Create(8, 8);
    windows_.AddWindowAtBottom(balloon);
    balloons_[which] = balloon;
  }
  balloonStamps_[which] = platform::GetTickMs();
  balloon->textColour = colour;
  balloon->SetColorText(lines.empty() ? std::string() : lines.front(), colour);
  for (size_t n = 1; n < lines.size(); ++n) balloon->AddColorLine(lines[n], colour);
  if (fontSize != 0) balloon->SetFontSize(fontSize);
  PlaceBalloons();
}

void ClientMapPorts::ExpireBalloons(uint32_t now) {
  for (int which = 0; which < 2; ++which) {
    UITransBalloonText* balloon = LiveBalloon(which);
    if (balloon && now - balloonStamps_[which] > 20000) windows_.RemoveWindow(balloon);
    if (!balloon || now - balloonStamps_[which] > 20000) balloons_[which] = nullptr;
  }
}

// --- game mode ---

CGameMode* ClientMapPorts::Game() const { return dynamic_cast<CGameMode*>(modes_.GetGameMode()); }

void ClientMapPorts::ClearMapState() {
  if (CGameMode* game = Game()) game->InitMapState();
}

void ClientMapPorts::ChangeMode(int type, std::string_view name) { modes_.ChangeMode(type, std::string(name).c_str()); }

void ClientMapPorts::ConnectMapServer(const MapServerChange& change) {
  if (CGameMode* game = Game()) game->ConnectMapServer(change);
}

bool ClientMapPorts::PlayReplayEvent(std::span<const uint8_t> event) {
  CGameMode* game = Game();
  return game && game->PlayReplayEvent(event);
}

void ClientMapPorts::SetProgressBarFlag() { state_.m_playStart.progressBarFlag = 1; }

void ClientMapPorts::RemovePickupRequest(uint32_t itemId) {
  if (CGameMode* game = Game()) game->RemovePickupRequest(itemId);
}

void ClientMapPorts::ModeMsg(int message, intptr_t a, std::string_view text) {
  CMode* game = modes_.GetGameMode();
  if (!game) return;
  if (!text.empty()) {
    const std::string copy(text);
    game->SendMsg(message, reinterpret_cast<intptr_t>(copy.c_str()), 0, 0, 0);
    return;
  }
  game->SendMsg(message, a, 0, 0, 0);
}

void ClientMapPorts::SetInputLock(bool on) {
  if (CGameMode* game = Game()) {
    game->leavingMap = on ? 1 : 0;
    if (on) game->leavingMapTime = platform::GetTickMs();
  }
}

void ClientMapPorts::SetDead(bool on) {
  if (CGameMode* game = Game()) game->dead = on ? 1 : 0;
}

int ClientMapPorts::ServerTimeAnswers() {
  CGameMode* game = Game();
  return game ? game->serverTimeAnswers : 0;
}

void ClientMapPorts::CountServerTimeAnswer() {
  if (CGameMode* game = Game()) {
    ++game->serverTimeAnswers;
    game->serverTimeAnswered = 1;
  }
}

uint32_t ClientMapPorts::TimeRequestSent() {
  CGameMode* game = Game();
  return game ? game->lastTimeSyncTime : platform::GetTickMs();
}

void ClientMapPorts::FadeOut() {
  if (CGameMode* game = Game()) game->FadeOut(false);
}

// The game mode keeps the chat log (its special-access gate, its count and
// the file chat auto-save chose).
void ClientMapPorts::AppendChatLog(std::string_view text) {
  if (CGameMode* game = Game()) game->AppendChatSaveLine(text);
}

void ClientMapPorts::ResetWorldForTeleport() {
  if (CGameMode* game = Game()) game->ResetWorldObjects();
}

void ClientMapPorts::RemoveFirstStatusIcon(int a, int b, int c) { statusIcons_.RemoveFirstOf({a, b, c}); }

void ClientMapPorts::LaunchEffectAt(uint32_t actorId, int effect, int parameter) {
  CGameActor* actor = Actor(actorId);
  if (actor && launchEffectAt) launchEffectAt(effect, actor->pos, parameter);
}

std::string ClientMapPorts::LastWhisperTarget() {
  CGameMode* game = Game();
  return game ? game->lastWhisperName : std::string();
}

std::string ClientMapPorts::LastWhisperText() {
  CGameMode* game = Game();
  return game ? game->lastWhisperText : std::string();
}

void ClientMapPorts::SetCameraDestination(float range, float rotation, float latitude) {
  CGameMode* game = Game();
  if (!game || !game->View()) return;
  game->View()->targetDistance = range;
  game->View()->targetRotation = rotation;
  game->View()->targetLatitude = latitude;
}

// --- world ---

bool ClientMapPorts::HasActor(uint32_t id) {
  CGameMode* game = Game();
  return game && game->World() && game->World()->GetActor(id);
}

void ClientMapPorts::Speak(uint32_t id, std::string_view text) {
  CGameMode* game = Game();
  if (!game || !game->World()) return;
  CGameActor* actor = game->World()->GetActorOrPlayer(id, state_.Character().accountId);
  if (!actor) return;
  const std::string copy(text);
  actor->SendMsg(nullptr, 7, reinterpret_cast<intptr_t>(copy.c_str()), 0, 0, 0);
}

void ClientMapPorts::ActorMsg(uint32_t id, int message) {
  CGameMode* game = Game();
  if (!game || !game->World()) return;
  if (CGameActor* actor = game->World()->GetActorOrPlayer(id, state_.Character().accountId))
    actor->SendMsg(nullptr, message, 0, 0, 0, 0);
}

bool ClientMapPorts::RemoveActor(uint32_t id) {
  CGameMode* game = Game();
  return game && game->World() && game->World()->RemoveActor(id);
}

bool ClientMapPorts::PlayerInState3() { return IsPlayerInState3(state_.Services().Queries()); }

// What the player's pending attack, pick-up or skill aims at.
uint32_t ClientMapPorts::PendingTarget() {
  CWorld* world = World();
  return world && world->player ? world->player->targetId : 0;
}

void ClientMapPorts::ClearPendingTarget() {
  CWorld* world = World();
  if (world && world->player) world->player->targetId = 0;
}

CWorld* ClientMapPorts::World() const {
  CGameMode* game = Game();
  return game ? game->World() : nullptr;
}

CGameActor* ClientMapPorts::Actor(uint32_t id) const {
  CWorld* world = World();
  return world ? world->GetActorOrPlayer(id, state_.Character().accountId) : nullptr;
}

int ClientMapPorts::DisplayJob(uint32_t id) {
  CGameActor* actor = Actor(id);
  return actor ? actor->GetDisplayJob(-1) : 0;
}

int ClientMapPorts::KindByte(uint32_t id) {
  CGameActor* actor = Actor(id);
  return actor ? actor->objectType : 0;
}

uint32_t ClientMapPorts::Option(uint32_t id) {
  CGameActor* actor = Actor(id);
  return actor ? actor->option : 0;
}

MapWorld::ActorFacts ClientMapPorts::FactsOf(uint32_t id) {
  ActorFacts f;
  CGameActor* actor = Actor(id);
  if (!actor) return f;
  f.exists = true;
  f.state = actor->state;
  f.target = actor->targetGid;
  f.guildId = actor->GetGuildId();
  f.gaugeFlag = actor->gaugeFlag;
  f.objectType = actor->objectType;
  f.displayJob = actor->GetDisplayJob(-1);
  f.groupFlag = actor->groupFlag;
  return f;
}

bool ClientMapPorts::MakeActor(uint32_t id, bool character, int job, int objectType) {
  CWorld* world = World();
  if (!world) return false;
  std::unique_ptr<CGameActor> actor;
  if (character) {
    actor = std::make_unique<CPc>(world->ObjectsContext());
  } else {
    NpcActorMakers makers;
    makers.characterNpc = [](const ObjectContext& c) { return std::make_unique<CCharacterNpc>(c); };
    makers.npc = [](const ObjectContext& c) { return std::make_unique<CNpc>(c); };
    actor = CreateNpcActorForJob(job, world->ObjectsContext(), makers);
  }
  if (!actor) return false;
  actor->gid = static_cast<int32_t>(id);
  if (objectType >= 0) actor->objectType = objectType;
  return world->AddActor(std::move(actor)) != nullptr;
}

void ClientMapPorts::ActorLook(uint32_t id, int message, const PcLookRecord& look, int argument) {
  if (CGameActor* actor = Actor(id))
    actor->SendMsg(nullptr, message, RecordParam(&look), argument, 0, 0);
}

void ClientMapPorts::SetActorName(uint32_t id, std::string_view name) {
  if (CGameMode* game = Game()) game->nameCards.SetName(id, name);
}

// The actor's name card goes, and the client state's values kept by actor id.
void ClientMapPorts::ForgetActor(uint32_t id) {
  if (CGameMode* game = Game()) game->nameCards.Remove(id);
  state_.Companions().summonedUnits.erase(static_cast<int32_t>(id));
  state_.Companions().summonedUnitValues.erase(static_cast<int32_t>(id));
}

void ClientMapPorts::SetActorValue(uint32_t id, ActorValue which, int32_t value) {
  CGameActor* actor = Actor(id);
  if (!actor) return;
  switch (which) {
    case ActorValue::Level: actor->level = static_cast<int16_t>(value); break;
    case ActorValue::Font: actor->fontNumber = static_cast<uint16_t>(value); break;
    case ActorValue::GaugeFlag: actor->gaugeFlag = static_cast<uint8_t>(value); break;
    case ActorValue::Angle: actor->angle = static_cast<float>(value); break;
    case ActorValue::Group: actor->groupFlag = value; break;
    case ActorValue::Figure: log_.StandIn("player figures' click handling"); break;
  }
}

void ClientMapPorts::SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) {
  if (CGameActor* actor = Actor(id)) actor->SetGuildInfo(guildId, emblemVersion);
}

void ClientMapPorts::ActorValueMsg(uint32_t id, int message, int64_t a, int64_t b, int64_t c, int64_t d) {
  if (CGameActor* actor = Actor(id)) actor->SendMsg(nullptr, message, a, b, c, d);
}

void ClientMapPorts::RefreshPlayerAura() { log_.StandIn("the player's status aura"); }

bool ClientMapPorts::OnlinePartyMember(uint32_t accountId, std::string& name) {
  const MemberInfo member = state_.FindPartyMember(accountId);
  if (!member.present || member.state != 0) return false;
  name = member.charName;
  return true;
}

void ClientMapPorts::ActorWalk(uint32_t id, const MoveRecord& walk) {
  if (CGameActor* actor = Actor(id)) actor->SendMsg(nullptr, 0, RecordParam(&walk), 0, 0, 0);
}

void ClientMapPorts::SetCompanionCommand(uint32_t id, int kind, int slot) {
  if (CGameActor* actor = Actor(id)) {
    AiCommand command;
    command.values[0] = kind;
    actor->SetAiCommand(command, slot);
  }
}

bool ClientMapPorts::ActorAction(uint32_t id, const ACTSTRUCT& action) {
  if (CGameActor* actor = Actor(id)) {
    actor->SendMsg(nullptr, 11, RecordParam(&action), 0, 0, 0);
    return true;
  }
  CWorld* world = World();
  CSkill* unit = world ? world->GetSkill(id) : nullptr;
  if (!unit) return false;
  unit->SendMsg(nullptr, 11, RecordParam(&action), 0, 0, 0);
  return true;
}

void ClientMapPorts::ActorBodyState(uint32_t id, const int32_t (&values)[4]) {
  int32_t copy[4] = {values[0], values[1], values[2], values[3]};
  if (CGameActor* actor = Actor(id)) actor->SendMsg(nullptr, 43, RecordParam(copy), 0, 0, 0);
}

void ClientMapPorts::ActorText(uint32_t id, int message, std::string_view text) {
  const std::string copy(text);
  if (CGameActor* actor = Actor(id))
    actor->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(copy.c_str()), 0, 0, 0);
}

void ClientMapPorts::AttachEffect(uint32_t id, int effect, std::optional<int32_t> count) {
  CGameActor* actor = Actor(id);
  if (!actor) return;
  AttachedEffect* made = actor->LaunchEffect(effect, 0, 0, 0, 0);
  if (made && count) made->SendEffectMsg(actor, 14, *count, 0);
}

bool ClientMapPorts::CarriesEffect(uint32_t id, int effect) {
  CGameActor* actor = Actor(id);
  return actor && actor->HasEffect(effect);
}

void ClientMapPorts::ActorAura(uint32_t id, int kind, int amount) {
  if (CGameActor* actor = Actor(id)) actor->SetAura(kind, amount);
}

void ClientMapPorts::PlaceActor(uint32_t id, int x, int y) {
  CWorld* world = World();
  CGameActor* actor = Actor(id);
  if (!world || !actor) return;
  float wx = 0, wz = 0;
  world->CellToWorld(x, y, wx, wz);
  actor->pos.x = wx;
  actor->pos.z = wz;
  if (world->attr) actor->pos.y = world->attr->GetHeight(wx, wz);
  actor->cellX = x;
  actor->cellY = y;
}

void ClientMapPorts::ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) {
  // The player is never found this way.
  CWorld* world = World();
  if (CGameActor* actor = world ? world->GetActor(id) : nullptr) ApplyActorEffectState(*actor, option, level, bits);
}

void ClientMapPorts::ShowGroundItem(const ItemAppearInfo& info) {
  CWorld* world = World();
  if (!world) return;
  CItem* item = world->GetItem(info.objectId);
  if (!item) {
    auto made = std::make_unique<CItem>(world->ObjectsContext());
    made->objectId = info.objectId;
    item = world->AddItem(std::move(made));
  }
  ItemAppearInfo copy = info;
  if (item) item->SendMsg(nullptr, 4, RecordParam(&copy), 0, 0, 0);
}

void ClientMapPorts::ShowGroundUnit(const GroundUnitInfo& info, bool make, bool setOwner) {
  CWorld* world = World();
  if (!world) return;
  // A unit not yet in sight is made only when the packet shows its kind.
  if (!make && !world->GetSkill(static_cast<uint32_t>(info.unitId))) return;
  SKILLUNITSTRUCT record;
  record.unitId = info.unitId;
  record.creatorId = setOwner ? info.owner : 0;
  record.kind = info.kind;
  record.cellX = info.x;
  record.cellY = info.y;
  record.visible = static_cast<uint8_t>(info.visible != 0);
  record.range = info.range;
  record.level = info.level;
  MakeGroundSkillUnit(*world, record, true);
}

void ClientMapPorts::ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) {
  if (CWorld* world = World()) MakeGroundText(*world, static_cast<int32_t>(unitId), std::string(text), x, y);
}

bool ClientMapPorts::RemoveItem(uint32_t objectId) {
  CWorld* world = World();
  return world && world->RemoveItem(objectId);
}

bool ClientMapPorts::RemoveSkill(uint32_t unitId) {
  CWorld* world = World();
  return world && world->RemoveSkill(unitId);
}

void ClientMapPorts::SetWorldFlag(int property) {
  CGameMode* game = Game();
  if (!game || !game->World()) return;
  // The world's property-9 and property-19 flags.
  game->World()->mapFlags[property == 9 ? 2 : 3] = 1;
}

// --- session ---

uint32_t ClientMapPorts::AccountId() { return state_.Character().accountId; }
uint32_t ClientMapPorts::LoginTime() { return login_.loginTime; }
std::string ClientMapPorts::CharName() { return state_.GetCharName(); }
std::string ClientMapPorts::MapName() { return std::string(state_.Map().name.View()); }
void ClientMapPorts::SetMapName(std::string_view name) { state_.SetMapName(name); }

void ClientMapPorts::SetArrivalCell(int x, int y) {
  state_.Map().startX = x;
  state_.Map().startY = y;
}

void ClientMapPorts::SetStartPos(int x, int y, int direction) { state_.SetPlayerStartPos(x, y, direction); }
void ClientMapPorts::SetServerTimeBase(uint32_t tick) { state_.SetServerTimeBase(tick); }
void ClientMapPorts::SyncServerTime(uint32_t tick) { state_.SyncServerTime(tick); }
void ClientMapPorts::AddPingSample(int32_t ms) { state_.AddPingSample(ms); }
void ClientMapPorts::SetInstantVar(int number, int64_t value) { state_.SetInstantVar(number, value); }
void ClientMapPorts::SetLoginStartState(int state) { login_.initialState = state; }
int ClientMapPorts::LanguageType() { return state_.ClientInfo().languageType; }
int ClientMapPorts::ServiceType() { return state_.Services().Language().ServiceType(); }
void ClientMapPorts::SetBalloonFont(int font) { state_.Character().balloonFont = font; }
void ClientMapPorts::SetPartyExpSetting(uint32_t setting) { state_.Party().expSetting = setting; }

// The chat commands' switches.
bool ClientMapPorts::ChatLogOn() { return toggles && toggles->On(CmdSwitch::kChatAutoSave); }
bool ClientMapPorts::ChatHidden(int which) {
  return toggles && toggles->On(which == 0 ? CmdSwitch::kNoTalkMsg : CmdSwitch::kNoTalkMsg2);
}
bool ClientMapPorts::AutoReply(std::string& text) {
  if (!toggles || !toggles->On(CmdSwitch::kAutoMsg)) return false;
  text = state_.Chat().autoMessage;
  return true;
}
bool ClientMapPorts::SkillFailureNotices() { return toggles && toggles->On(CmdSwitch::kSkillFail); }
bool ClientMapPorts::IsWhisperBlocked(std::string_view name) {
  return whisperBlocks && whisperBlocks->count(std::string(name)) != 0;
}

void ClientMapPorts::ClearOtherShop() { state_.Shops().ClearOtherShop(); }
void ClientMapPorts::RefreshPartyWindow() { state_.RefreshPartyWindow(); }

// Every attached item goes back to the inventory (counts merge by index);
// the item windows are refreshed once.
void ClientMapPorts::ReturnMailAttachments() {
  bool returned = false;
  for (ITEM_INSTANCE& attached : state_.Mail().attachments) {
    if (attached.count == 0) continue;
    state_.Items().inventory.Add(attached, false);
    returned = true;
  }
  state_.ClearMailAttachments();
  if (returned) windows_.SendRefreshToInfoWnds();
}
bool ClientMapPorts::IsAdmin(uint32_t id) { return IsAdminAID(state_.ClientInfo(), static_cast<int32_t>(id)); }
bool ClientMapPorts::IsHighlighted(uint32_t id) { return IsYellowAID(state_.ClientInfo(), static_cast<int32_t>(id)); }
bool ClientMapPorts::IsGuildMemberName(std::string_view name) { return state_.IsGuildMemberOrMasterName(name); }
bool ClientMapPorts::ResemblesFriendName(std::string_view name) { return state_.IsSimilarToFriendName(name); }
bool ClientMapPorts::ResemblesGuildMemberName(std::string_view name) {
  return state_.IsSimilarToGuildMemberName(name);
}
std::string ClientMapPorts::CCode(uint32_t number) { return MakeCCodeText(number); }
std::string ClientMapPorts::JobName(int job) { return state_.GetJobName(job, -1); }
int ClientMapPorts::DisplayJob() { return state_.Character().job; }

void ClientMapPorts::SetMapProperty(int mapKey, int property, bool on) {
  properties_.SetProperty(mapKey, property, on ? 1 : 0);
}

bool ClientMapPorts::MapProperty(int mapKey, int property) { return properties_.GetProperty(mapKey, property) != 0; }
int ClientMapPorts::MapKey() { return state_.Map().key; }
void ClientMapPorts::SetMapKey(int key) { state_.Map().key = key; }

void ClientMapPorts::SetMapFlag(int which, int value) {
  if (which >= 1 && which <= 4) mapFlags_[which - 1] = value;
}

void ClientMapPorts::SetRaiseCost(int index, int cost) {
  if (index >= 0 && index < 6) state_.Status().statCost[index] = cost;
  if (index >= 6 && index < 12) state_.Status().extStatCost[index - 6] = cost;
}

void ClientMapPorts::SetPlayerName(uint32_t charId, std::string_view name) {
  CPlayerNameDictionary* names = nameDictionary ? nameDictionary() : nullptr;
  if (names) names->SetName(charId, std::string(name));
}

// A name that chat labels waited for goes to the chat window and, through the
// window manager, to the whisper windows; only while the chat window exists.
void ClientMapPorts::DeliverRequestedName(uint32_t charId, std::string_view name) {
  if (name.empty()) return;
  UIWindow* chat = windows_.GetWindow(1);
  if (!chat || !state_.TakeAwaitedMakerId(charId)) return;
  const std::string text(name);
  chat->SendMsg(nullptr, 154, reinterpret_cast<intptr_t>(text.c_str()), 0, 0);
  windows_.SendMsg(154, text.c_str());
}

void ClientMapPorts::SetFriendName(uint32_t charId, std::string_view name) { state_.SetFriendName(charId, name); }

void ClientMapPorts::RefreshWindows() { state_.RefreshWindows(); }
void ClientMapPorts::ResetStoreSearch() { state_.ResetStoreSearch(); }

void ClientMapPorts::ResetGuideAndClan() {
  log_.StandIn("the navigation guide");
  if (CClanInfoMgr* clan = clanInfo ? clanInfo() : nullptr) clan->Clear();
}

void ClientMapPorts::SetSearchedShop(int x, int y) {
  state_.Shops().searchedShop[0] = x;
  state_.Shops().searchedShop[1] = y;
}

// --- texts ---

std::string ClientMapPorts::Msg(int number) {
  // Numbers the table cannot hold read as an empty text.
  if (number < 0 || number >= 4099) return std::string();
  return state_.MsgStrings().Text(number);
}

bool ClientMapPorts::FilterBadWords(std::string& text) {
  if (!state_.m_mannerFilter.ContainsBadWord(text)) return false;
  state_.m_mannerFilter.FilterText(text);
  return true;
}

std::string ClientMapPorts::ItemName(uint32_t itemId, bool identified) {
  ITEM_INSTANCE item;
  item.SetItemId(static_cast<int32_t>(itemId));
  item.identified = identified ? 1 : 0;
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  return name;
}

// The display name through the script function "GetSkillName".
std::string ClientMapPorts::SkillName(int skillId) {
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  std::string name;
  if (!bridge || !bridge->Call("GetSkillName", "d>s", skillId, &name)) return "Unknown-Skill";
  return name;
}

// Item links are shown by the chat window's decoding, which is not built:
// the text stays as it came.
std::string ClientMapPorts::DecodeLinkText(std::string_view text) {
  if (text.find("<ITEML>") != std::string_view::npos) log_.StandIn("the chat window's item-link decoding");
  return std::string(text);
}

std::string ClientMapPorts::ShowNaviLink(std::string_view text) { return CTagMgr::ShowNaviLink(text); }

// --- the dispatcher ---

ClientMapHandlers::ClientMapHandlers(MapServerLink& link, UIWindowMgr& windows, CModeRunner& modes,
                                     CClientState& state, LoginRunState& login)
    : ports_(windows, modes, state, login, log_),
      dispatcher_(MapHandlerContext{link, ports_, ports_, ports_, ports_, ports_, log_}) {}

void ClientMapHandlers::BeforePackets() {
  log_.StandIn("the replay's packet recording and checkpoints of the poll (no replay manager)");
  ports_.ExpireBalloons(platform::GetTickMs());
  dispatcher_.BeforePackets();
}

// --- looks, marks and effects of actors in sight; the player's own values

void ClientMapPorts::ShowMemberPoints(uint32_t id, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
  if (UIWindow* group = windows_.GetWindow(34)) {
    group->SendMsg(nullptr, 6, 34, static_cast<intptr_t>(id), hp, maxHp);
    group->SendMsg(nullptr, 6, 158, static_cast<intptr_t>(id), sp, maxSp);
  }
  windows_.UpdateMiniPartyWnd(id, hp, maxHp, sp, maxSp);
}

bool ClientMapPorts::SkillScale(int skillId, int level, int& width, int& height) {
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  int w = 0, h = 0;
  if (!bridge || !bridge->Call("GetSkillScale", "dd>dd", skillId, level, &w, &h)) return false;
  width = w, height = h;
  return true;
}

void ClientMapPorts::SetPartnerName(std::string_view name) {
  if (CGameMode* game = Game()) game->partnerName = std::string(name);
}

void ClientMapPorts::ClearEmotionPending() {
  if (CGameMode* game = Game()) game->emotionPending = 0;
}

void ClientMapPorts::ShowQuestMark(int, int, int, int) {
  log_.StandIn("the minimap's NPC quest marks (no minimap window takes them yet)");
}

void ClientMapPorts::ActorLookOp(uint32_t id, LookOp op, int64_t value, int flag) {
  CGameActor* a = Actor(id);
  if (!a) return;
  const int32_t v = static_cast<int32_t>(value);
  switch (op) {
    case LookOp::Job: a->SetJob(v); break;
    case LookOp::ChangeClass: a->ChangeClass(v, 0, 0); break;
    case LookOp::Head: a->SetHead(v); break;
    case LookOp::Weapon: a->SetWeapon(value); break;
    case LookOp::WeaponPair: a->SetWeaponPair(value); break;
    case LookOp::Accessory1: a->SetAccessory1(v); break;
    case LookOp::Accessory2: a->SetAccessory2(v); break;
    case LookOp::Accessory3: a->SetAccessory3(v); break;
    case LookOp::Shield: a->SetShield(v); break;
    case LookOp::LookType9: a->SetLookType9(v); break;
    case LookOp::UpdateImfPath: a->UpdateImfPath(); break;
    case LookOp::UpdateHeadPalette: a->UpdateHeadPalette(); break;
    case LookOp::UpdateBodyPalette: a->UpdateBodyPalette(); break;
    case LookOp::BodyPalette: a->SetBodyPalette(v); break;
    case LookOp::HeadPalette: a->SetHeadPalette(v); break;
    case LookOp::Manner: a->SetMannerValue(v); break;
    case LookOp::Robe: a->SetRobe(v, flag != 0); break;
    case LookOp::BodyStyle: a->SetBodyStyle(v, flag != 0); break;
    case LookOp::RefreshAccessory3: a->RefreshAccessory3(); break;
  }
}

std::optional<int> ClientMapPorts::GroundUnitJob(uint32_t unitId) {
  CWorld* world = World();
  CSkill* unit = world ? world->GetSkill(unitId) : nullptr;
  if (!unit) return std::nullopt;
  return unit->GetDisplayJob(-1);
}

void ClientMapPorts::GroundUnitMsg(uint32_t unitId, int message, int64_t value) {
  CWorld* world = World();
  if (CSkill* unit = world ? world->GetSkill(unitId) : nullptr) unit->SendMsg(nullptr, message, value, 0, 0, 0);
}

void ClientMapPorts::LockActor(uint32_t id, bool source, bool on) {
  CGameActor* a = Actor(id);
  if (!a) return;
  if (source) a->SetActionPlay(96, 4, 4, 96, 4, true, on ? 99999999u : 1u, false);
  // The grey lands before the lock holds it; the lock is let go before the
  // colour comes back.
  if (on) {
    a->colorLocked = 0;
    a->SetArgb(-1, 64, 64, 64);
    a->colorLocked = 1;
  } else {
    a->colorLocked = 0;
    a->SetArgb(-1, 255, 255, 255);
  }
  if (!source) a->holdMotion = on ? 1 : 0;
  a->instantVar.Set(3, on ? 1 : 0);
}

bool ClientMapPorts::StopManagedEffect(uint32_t id, int effect) {
  CEffectMgr* effects = effectManager ? effectManager() : nullptr;
  if (!effects || !effects->FindEffect(static_cast<int32_t>(id), effect)) return false;
  effects->StopEffect(static_cast<int32_t>(id), effect);
  return true;
}

bool ClientMapPorts::WarningArea(uint32_t, const std::vector<std::pair<int, int>>&, int32_t) {
  log_.StandIn("skill warning areas (no warning-plane effect class)");
  return false;
}

bool ClientMapPorts::MakePlayerClone(uint32_t id, int x, int y) {
  CWorld* world = World();
  if (!world) return false;
  auto clone = std::make_unique<CPc>(world->ObjectsContext());
  clone->gid = static_cast<int32_t>(id);
  CGameActor* added = world->AddActor(std::move(clone));
  if (!added) return false;
  // The player's own look as the client state keeps it, standing on the cell.
  ActorSighting s;
  s.id = id;
  s.objectType = 0;
  s.job = state_.GetDisplayJob();
  s.sexSent = state_.GetSex();
  s.head = state_.Character().head;
  s.headgear1 = state_.Character().headgearViews[0];
  s.headgear2 = state_.Character().headgearViews[1];
  s.headgear3 = state_.Character().headgearViews[2];
  s.headPalette = state_.Character().headPalette;
  s.bodyPalette = state_.Character().bodyPalette;
  s.lookExtra = state_.Character().garment;
  s.cell = {x, y, 4};  // facing 180 degrees
  const PcLookRecord look = ToLookRecord(s, state_.GetSex());
  added->SendMsg(nullptr, 121, RecordParam(&look), 0, 0, 0);
  added->objectType = 7;
  added->LaunchEffect(963, 0, 0, 0, 0);
  return true;
}

void ClientMapPorts::LaunchActorEffect(uint32_t id, int effect) {
  CGameActor* a = Actor(id);
  if (!a) return;
  CEffectMgr* effects = effectManager ? effectManager() : nullptr;
  if (effects && effects->LaunchEffect(static_cast<int32_t>(id), effect, a->pos.x, a->pos.y, a->pos.z, 0, -1, false, 0))
    return;
  a->LaunchEffect(effect, 0, 0, 0, 0);
}

MapSession::PlayerLook ClientMapPorts::OwnLook() {
  PlayerLook l;
  l.job = state_.Character().job;
  l.head = state_.Character().head;
  l.weapon = ownWeapon_;
  l.shield = ownShield_;
  l.accessory1 = state_.Character().headgearViews[0];
  l.accessory2 = state_.Character().headgearViews[1];
  l.accessory3 = state_.Character().headgearViews[2];
  l.headPalette = state_.Character().headPalette;
  l.bodyPalette = state_.Character().bodyPalette;
  l.robe = state_.Character().garment;
  l.bodyStyle = ownBodyStyle_;
  return l;
}

void ClientMapPorts::SetOwnLook(const PlayerLook& l) {
  state_.Character().job = l.job;
  state_.Character().head = l.head;
  ownWeapon_ = l.weapon;
  ownShield_ = l.shield;
  state_.Character().headgearViews[0] = l.accessory1;
  state_.Character().headgearViews[1] = l.accessory2;
  state_.Character().headgearViews[2] = l.accessory3;
  state_.Character().headPalette = l.headPalette;
  state_.Character().bodyPalette = l.bodyPalette;
  state_.Character().garment = l.robe;
  ownBodyStyle_ = l.bodyStyle;
}

int32_t ClientMapPorts::ItemViewId(int32_t itemId) { return GetItemViewId(state_.m_itemTables, itemId); }

void ClientMapPorts::ShowDigits(std::optional<std::pair<int, int32_t>> set) {
  OverlayTimer* timer = overlayTimer ? overlayTimer() : nullptr;
  if (!timer) return;
  if (set) {
    timer->kind = set->first;
    timer->value = static_cast<uint32_t>(set->second);
  }
  timer->shown = 1;
}

int64_t ClientMapPorts::SummonValues(uint32_t id) { return state_.GetSummonValues(static_cast<int32_t>(id)); }

void ClientMapPorts::SetSummonValue(uint32_t id, int which, int64_t value) {
  auto& pair = state_.Companions().summonedUnitValues[static_cast<int32_t>(id)];
  (which == 0 ? pair.first : pair.second) = static_cast<int32_t>(value);
}

bool ClientMapPorts::IsMyCompanion(uint32_t id) { return state_.IsMyCompanionId(static_cast<int32_t>(id)); }

bool ClientMapPorts::EffectDisplayOn() { return state_.m_effectDisplayValue != 0; }

bool ClientMapPorts::RaisePlayerPoints(bool sp, int32_t amount) {
  int32_t& field = sp ? state_.Status().sp : state_.Status().hp;
  const int32_t before = field;
  field = static_cast<int32_t>(static_cast<uint32_t>(field) + static_cast<uint32_t>(amount));
  if (field == before) return false;
  state_.RefreshStatus();
  return true;
}
