/*
 * Carries out what game play asks of the rest of the client: replay and recording, music, windows,
 * skills, companions, party, guild and chat input. Most methods are thin and hand the request to
 * the client state, the window manager or a port of the map. The game mode, its world and the
 * player are looked up afresh in each call and may be missing, in which case the method does
 * nothing or returns a neutral value. Pending guild edits are the exception to simple reading:
 * taking them also clears them from the state.
 */
#include "client/game/ClientGamePlay.h"

#include <algorithm>
#include <cstdio>

#include "client/map/ClientMap.h"
#include "client/replay/ClientReplay.h"
#include "contents/agency/AdventurerAgencyMgr.h"
#include "mode/handlers/common/TextsPort.h"
#include "script/ChampionMonster.h"
#include "shell/Language.h"
#include "ui/info/InfoWindowPorts.h"
#include "ui/text/TagMgr.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/social/SocialRequestPort.h"
#include "mode/game/GameMode.h"
#include "mode/login/LoginMode.h"
#include "shell/ClientInfo.h"
#include "shell/Helpers.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/companions/PetQueries.h"
#include "state/skills/SkillIdSets.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/guild/UIGuildPositionPage.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "world/actors/Actor.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "ui/manager/WindowId.h"

// Without a replay object the answer is 1, not 0, so a caller cannot tell that case from a manager
// whose state is 1.
int ClientGamePlay::ReplayState() { return replay_ ? replay_->Mgr().State() : 1; }

// The values are cut to 32 bits for the recording, so they must be plain numbers; a pointer passed
// here would lose its upper half on a 64-bit build.
void ClientGamePlay::RecordMessageEvent(int message, intptr_t value, intptr_t a, intptr_t b) {
  if (CGameMode* game = game_ ? game_() : nullptr)
    game->RecordMessageEvent(message, static_cast<int32_t>(value), static_cast<int32_t>(a), static_cast<int32_t>(b));
}

void ClientGamePlay::SetReplayState(int state) {
  if (replay_) replay_->Mgr().SetState(state);
}

// With no replay the factor is 1.0, which leaves the speed as it is.
float ClientGamePlay::ChangeReplaySpeed(int step) { return replay_ ? replay_->ChangeSpeed(step) : 1.0f; }

int ClientGamePlay::StartRecording() { return replay_ ? replay_->StartRecording() : 0; }

uint32_t ClientGamePlay::StopRecording() { return replay_ ? replay_->StopRecording() : 0; }

void ClientGamePlay::WriteRecordingChunks() {
  if (replay_) replay_->WriteRecordingChunks();
}

// The stop's line names the file the recording was given.
std::string ClientGamePlay::ReplayFolder() { return replay_ ? replay_->RecordedPathText() : std::string(); }

void ClientGamePlay::MoveReplayStart(uint32_t ms) {
  if (replay_) replay_->Mgr().MoveStart(ms);
}

// Nothing here writes the music switch; the method brings the sound in line with it. The caller is
// expected to have flipped the switch first: on resumes the music, off stops it.
void ClientGamePlay::ToggleMusic() {
  CSoundMgr* sound = sound_ ? sound_() : nullptr;
  if (!sound) return;
  if (sound->m_isBgmOn)
    sound->PlayStream(nullptr, 0);  // the remembered music
  else
    sound->StopBgm();
}

void ClientGamePlay::PlayMapMusic(std::string_view mapName) {
  if (CSoundMgr* sound = sound_ ? sound_() : nullptr) sound->PlayBgm(state_.GetMp3Name(mapName));
}

std::string ClientGamePlay::CharName() { return state_.GetCharName(); }

bool ClientGamePlay::PlayerRiding() {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  // Every link is checked because the player can be missing while the world already exists.
  return world && world->player && world->player->GetMountFlag() != 0;
}

int ClientGamePlay::PlayerActorState() {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  // A missing player also gives 0, so the result does not separate that case from an actor whose
  // state is 0.
  return world && world->player ? world->player->state : 0;
}

void ClientGamePlay::RequestFriend(std::string_view name) { windows_.SendNamePacket(std::string(name)); }

void ClientGamePlay::SaveWhisperWndText(std::string_view name) { windows_.NotifyWhisperWnd(std::string(name)); }

void ClientGamePlay::OpenWhisperWindow(std::string_view name, std::string_view relation, std::string_view code) {
  // The views need not end in a zero byte, so they are copied into strings that live until the
  // call below returns.
  const std::string who(name), label(relation), codeText(code);
  // An empty relation is passed as null, but an empty code is passed as an empty string.
  windows_.OpenWhisper(who.c_str(), label.empty() ? nullptr : label.c_str(), codeText.c_str());
}

void ClientGamePlay::OpenCountWindow(int command, std::string_view text) {
  // (200, 200) on a 480-pixel-high screen.
  const int at = 200 * windows_.Context().screen.Height() / 480;
  OpenCountWindowAt(windows_, command, std::string(text), at, at);
}

bool ClientGamePlay::CopyToClipboard(std::string_view text) { return CopyTextToClipboard(text); }

void ClientGamePlay::UpdateIllustration() {
  if (CGameMode* game = game_()) game->UpdateIllustration();
}

// The player's status-icon row (effect 164) rebuilds at its next frame.
void ClientGamePlay::NotifyPlayerStatusAura() {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  // The row is null without a world or player, and may be null for a player too; then there is
  // nothing to rebuild.
  if (AttachedEffect* row = world && world->player ? world->player->StatusAura() : nullptr)
    row->SendEffectMsg(nullptr, EffectMsg::Level, 1, 0);
}

int ClientGamePlay::PlayerSp() { return state_.Status().sp; }
// The cart window's capacity is known only while the player has a cart.
bool ClientGamePlay::HasCart() { return state_.Items().cartCountMax > 0; }
// The leading :: picks the free function with two arguments; the member of the same name would
// otherwise hide it. The same holds for the next method.
bool ClientGamePlay::IsAdminAID(uint32_t id) { return ::IsAdminAID(state_.ClientInfo(), static_cast<int32_t>(id)); }
bool ClientGamePlay::IsYellowAID(uint32_t id) { return ::IsYellowAID(state_.ClientInfo(), static_cast<int32_t>(id)); }
bool ClientGamePlay::HasSpecialAccess(int kind) { return state_.HasSpecialAccess(kind); }
bool ClientGamePlay::CameraShakeOn() { return state_.Options().effects.cameraShake != 0; }

void ClientGamePlay::StandPlayer() {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  if (world && world->player) world->player->SendMsg(nullptr, ActorMsg::Stand, 0, 0, 0, 0);
}

bool ClientGamePlay::CanUseSkill(int id) { return state_.IsSkillDelayOver(id); }
int64_t ClientGamePlay::InstantVar(int n) { return state_.GetInstantVar(n); }
void ClientGamePlay::SetInstantVar(int n, int64_t v) { state_.SetInstantVar(n, v); }
std::string ClientGamePlay::SkillName(int id) { return map_.Port<TextsPort>().SkillName(id); }

// Separates a skill the player's list does not hold, which gives an empty optional, from one held
// at level 0. PlayerSkillLevel does not make that difference and answers 0 for both kinds.
std::optional<int> ClientGamePlay::SkillInfoLevel(int id) {
  const state::SkillEntry skill = state_.Skills().lists.Player(id);
  if (!skill.Valid()) return std::nullopt;
  return skill.level;
}

std::optional<int> ClientGamePlay::SecondListSkillLevel(int id) {
  // The first entry with the id decides; later entries with the same id are not looked at.
  for (const state::SkillEntry& skill : state_.Skills().lists.ItemSkills())
    if (skill.skillId == id) return skill.level;
  return std::nullopt;
}

// A negative level is raised to 0, so callers can compare or add the result without a check.
int ClientGamePlay::PlayerSkillLevel(int id) { return std::max(state_.Skills().lists.Player(id).level, 0); }

bool ClientGamePlay::IsLevelUseSkill(int id) {
  bool answer = false;
  // True needs both a successful call and a true answer, so a missing script function counts as
  // no. The && also makes sure that the answer is read only after the call has written it.
  return script_.Call(state_.m_luaBridge.get(), "IsLevelUseSkill", "d>b", id, &answer) && answer;
}

bool ClientGamePlay::IsPlayerTargetSkill(int id) { return state::IsPlayerTargetSkill(id, playerTargetAction_); }

void ClientGamePlay::ResetFirstSkillEntry() { state_.Skills().lists.ResetFirstLevelRaise(); }

// An unknown id returns the facts as they are made by default. The character number is filled in
// only when the actor really is a CPc, so isCharacter should be tested before charNumber is used.
PlayActorFacts ClientGamePlay::Actor(uint32_t id) {
  CGameMode* game = game_();
  CWorld* world = game ? game->World() : nullptr;
  CGameActor* actor = world ? world->GetActor(id) : nullptr;
  PlayActorFacts facts;
  if (!actor) return facts;
  facts.exists = true;
  // The clan the actor's status gives it: a guild invitation skips it.
  facts.clanFlag = actor->hasClan;
  if (auto* pc = dynamic_cast<CPc*>(actor)) {
    facts.isCharacter = true;
    facts.charNumber = pc->GetCharId();
  }
  return facts;
}

PlayActorFacts ClientGamePlay::Caster(intptr_t caster) {
  PlayActorFacts facts;
  // The number is an actor's address carried as an integer. Only 0 is caught, so the caller must
  // pass a pointer to an actor that still exists.
  auto* actor = reinterpret_cast<CGameActor*>(caster);
  if (!actor) return facts;
  facts.exists = true;
  facts.monster = IsMonsterJobId(actor->job);
  // No record sets an actor's shout flag: it stays 0, so a monster caster
  // shouts only the partner and family skills, whose lines are their own.
  return facts;
}

void ClientGamePlay::Shout(intptr_t caster, std::string_view text) {
  if (auto* actor = reinterpret_cast<CGameActor*>(caster)) {
    // The copy gives the message a zero-terminated text. It is destroyed at the end of this block,
    // so the pointer is good only while SendMsg runs.
    const std::string line(text);
    actor->SendMsg(nullptr, ActorMsg::ChatBalloon, reinterpret_cast<intptr_t>(line.c_str()), 0, 0, 0);
  }
}

std::string ClientGamePlay::ActorName(uint32_t id) {
  CGameMode* game = game_();
  return game ? game->nameCards.Name(id) : std::string();
}

uint32_t ClientGamePlay::PetId() { return static_cast<uint32_t>(state_.Companions().petId); }
int ClientGamePlay::PetIntimacy() { return state_.Companions().pet.intimacy; }
namespace {

// The AI command that puts a companion on standby.
void StandbyCommand(CWorld* world, uint32_t companionId, int which) {
  CGameActor* actor = world && companionId ? world->GetActor(companionId) : nullptr;
  if (!actor || !(which == 0 ? actor->IsAIRunning() : actor->IsSecondAIRunning())) return;
  AiCommand standby;
  standby.values[0] = 9;
  actor->SetAiCommand(standby, which);
}

}  // namespace

void ClientGamePlay::HomunStandby() {
  CGameMode* game = game_();
  StandbyCommand(game ? game->World() : nullptr, HomunId(), 0);
}

void ClientGamePlay::MercStandby() {
  CGameMode* game = game_();
  StandbyCommand(game ? game->World() : nullptr, MercId(), 1);
}

uint32_t ClientGamePlay::HomunId() { return static_cast<uint32_t>(state_.Companions().homunId); }
uint32_t ClientGamePlay::MercId() { return static_cast<uint32_t>(state_.Companions().mercId); }
int ClientGamePlay::PetFoodId() { return companions::PetFood(state_, state_.Companions().pet.monsterId); }

int ClientGamePlay::InventoryCount(int id) { return static_cast<int>(state_.Items().inventory.TotalOfId(id)); }
std::string ClientGamePlay::ItemName(int id) { return map_.Port<TextsPort>().ItemName(static_cast<uint32_t>(id), true); }

std::vector<MemberInfo> ClientGamePlay::PartyMembers() {
  // The caller gets its own copy, so the party may change while the list is being walked.
  return std::vector<MemberInfo>(state_.Party().members.begin(), state_.Party().members.end());
}
MemberInfo ClientGamePlay::FindPartyMember(uint32_t id) { return state_.FindPartyMember(id); }
MemberInfo ClientGamePlay::FindPartyMemberByName(std::string_view name) {
  return state_.FindPartyMemberByName(name);
}
bool ClientGamePlay::IsPartyLeader() { return state_.Party().leader; }
// A refused invitation leaves neither its party's name nor the invitation.
void ClientGamePlay::ClearPendingInvitation() {
  state_.Party().name.clear();
  state_.Party().pendingInvitation = {};
}

uint32_t ClientGamePlay::ProposerId(int n) { return map_.Port<SocialRequestPort>().ProposerId(n); }

bool ClientGamePlay::IsGuildMemberAccount(uint32_t id) { return state_.IsGuildMemberAccount(id); }

GuildFacts ClientGamePlay::Guild() {
  const state::GuildRecord& g = state_.Guild();
  // The values are matched to the fields by position, so this order must follow the declaration of
  // GuildFacts; swapping the two rights could go unnoticed.
  return GuildFacts{g.guildId, g.canInvite, g.canExpel, g.isMaster, g.name};
}

// The member tab's and position tab's edits leave the record as they are
// sent; a list too long to send stays for the next try.
std::vector<GuildPositionChange> ClientGamePlay::TakePendingPositions() {
  // Must be a reference, or the clear below would empty a copy and the same edits would be taken
  // again next time.
  auto& pending = state_.Guild().pendingMemberPositions;
  std::vector<GuildPositionChange> list;
  for (const auto& [id, p] : pending) list.push_back({p.accountId, p.charId, p.positionId});
  // At 12 bytes an entry, 170 edits make 2040 and are cleared, while 171 make 2052 and stay. The
  // full list is returned in both cases. This limit has to agree with the sender's, or edits would
  // be lost or sent twice.
  if (12 * list.size() < 2048) pending.clear();  // the game mode sends below 2048 bytes
  return list;
}

std::vector<GuildTitleChange> ClientGamePlay::TakePendingTitles() {
  auto& pending = state_.Guild().pendingPositionInfos;
  std::vector<GuildTitleChange> list;
  // The order of the values follows the fields of GuildTitleChange, and the title passes through
  // LimitTitle before it leaves.
  for (const auto& [id, p] : pending)
    list.push_back({static_cast<uint32_t>(p.positionId), p.canInvite, p.canExpel, p.extraRight,
                    static_cast<uint32_t>(p.ranking), static_cast<uint32_t>(p.payRate),
                    ui::guild::LimitTitle(p.title)});
  // The same rule with 40 bytes an entry: 51 titles make 2040 and are cleared, 52 make 2080 and
  // stay pending.
  if (40 * list.size() < 2048) pending.clear();
  return list;
}
// Only the answer 182 counts as consent; any other result of the dialog is a no.
bool ClientGamePlay::Confirm(std::string_view text) { return windows_.AskYesNo(std::string(text)) == 182; }
std::string ClientGamePlay::CCodeText(uint32_t number) { return map_.Port<TextsPort>().CCode(number); }

void ClientGamePlay::ToLogin(int startState) {
  // The start state is stored before the mode change is requested, so it is already in place when
  // the login mode begins.
  map_.Port<SessionPort>().SetLoginStartState(startState);
  map_.Port<GamePort>().ChangeMode(0, "login.rsw");
}

void ClientGamePlay::ClearLoginValue() {
  if (login_) login_->loginTime = 0;
}

// The command list draws again from the switches (it reads their present values).
void ClientGamePlay::RefreshCommandList() {
  if (UIWindow* window = windows_.GetWindow(WindowId::CommandList)) window->Invalidate();
}

void ClientGamePlay::ApplyReplaySpeed(float factor) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->ApplyReplaySpeed(factor);
}

// The player's gauge comes from the status windows' class (62 x 22, beneath
// every other window); the game mode places it every frame.
UIWindow* ClientGamePlay::MakeGaugeWindow() {
  const WindowClassConstructor* make = windows_.Registry().FindClass("UIPlayerHpSpGage");
  UIWindow* gauge = make ? (*make)(0) : nullptr;
  if (!gauge) return nullptr;
  windows_.Adopt(gauge);
  gauge->Create(62, 22);
  windows_.AddWindowAtBottom(gauge);
  return gauge;
}

void ClientGamePlay::DeleteGaugeWindow(UIWindow* window) { windows_.PostDeleteWindow(window); }

void ClientGamePlay::StopRecruiting() {
  // Two things can be missing here, the callable and the manager it returns, and each is tested
  // before use.
  CAdventurerAgencyMgr* agency = map_.Access().agency ? map_.Access().agency() : nullptr;
  if (agency) agency->StopRecruiting();
}

int ClientGamePlay::AmmunitionIndex() { return state_.Items().ammoIndex; }

// Takes a position in the inventory, whereas InventoryCount takes an item id; the two numbers are
// not interchangeable.
bool ClientGamePlay::HasInventoryItem(int index) { return state_.Items().inventory.Has(index); }

std::string ClientGamePlay::CharsetTag() {
  const CLanguage* language = language_ ? language_() : nullptr;
  return language ? language->GetCharsetTag(0) : std::string();
}

// CTagMgr::DecodeItemLinks answers true when a link names an item the player
// does not hold; that refuses the text.
bool ClientGamePlay::DecodeItemLinks(std::string& text) {
  CTagMgr* tags = tags_ ? tags_() : nullptr;
  // The answer is turned round: true means the text is accepted. Without a tag manager no link can
  // be checked and the text is accepted as well.
  return !(tags && tags->FindUnheldItemLink(text));
}

uint32_t ClientGamePlay::LastRequestTime(int request) {
  // Uses find and not the subscript operator, so asking about a request adds no entry. One that
  // was never recorded reads as time 0.
  const auto it = requestTimes_.find(request);
  return it == requestTimes_.end() ? 0 : it->second;
}

bool ClientGamePlay::MailComposeOpen() { return windows_.GetWindow(WindowId::QydexCompose) != nullptr; }

// Only the PartyInvitationTo window counts here; other party windows being open does not make this
// true.
bool ClientGamePlay::PartyWindowOpen() { return windows_.GetWindow(WindowId::PartyInvitationTo) != nullptr; }

int ClientGamePlay::MemorialDungeonState() {
  const state::MemorialRecord& dungeon = state_.Memorial();
  // The name decides whether there is a dungeon: with an empty name the result is 0 even if the
  // record still holds another state.
  return dungeon.name.empty() ? 0 : dungeon.state;
}

int32_t ClientGamePlay::PlayerClanFlag() {
  const CClanInfoMgr* clan = map_.Access().clanInfo ? map_.Access().clanInfo() : nullptr;
  // A missing clan manager reads the same as not being in a clan.
  return clan ? clan->inClan : 0;
}

// The mode has taken the room's title, password and settings already.
void ClientGamePlay::RecordChatRoomEvent(const ui::ChatRoomInfo&) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->RecordChatRoomEvent();
}

void ClientGamePlay::RememberSkillTarget(int skill, uint32_t target) {
  // Skill 93 alone stores its target; a call with any other skill leaves the remembered one as it
  // was.
  if (skill == 93) state_.Skills().reportTarget = target;
}

std::string ClientGamePlay::ServerName() { return login_ ? login_->serverName : std::string(); }

int ClientGamePlay::ServiceType() { return state_.Services().Language().ServiceType(); }

void ClientGamePlay::SetChatInput(std::string_view text) {
  CLanguage* language = language_ ? language_() : nullptr;
  if (!language) return;
  // The reset must come first, so that the text replaces what was typed instead of being added to
  // it. Without a language object the input stays unchanged.
  language->ResetInput();
  language->InsertText(text);
}
