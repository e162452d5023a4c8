// The looks and sounds of an actor's three status words: body state, option
// word and health state. Every change is judged against the words of the
// previous call.
#include "script/ChampionMonster.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

// XOR leaves just the bits that differ, so 0x12 against 0x02 under mask 0x10 gives true. The
// result says nothing about direction, so callers also test the new word to learn whether the bit
// went on or off.
bool Changed(uint32_t before, uint32_t after, uint32_t mask) { return ((before ^ after) & mask) != 0; }

}  // namespace

// What the champion table asks of an actor: its display flags and option
// word, its own effect messages and the effect manager's effects on its id.
class CGameActor::ChampionView : public ChampionActor {
 public:
  // The view borrows the actor by reference and must not outlive it; ApplyChampionLook builds it
  // on the stack for a single call.
  explicit ChampionView(CGameActor& actor) : a_(actor) {}
  // Index 0 reads isVisible and any other index reads isShown, the two flags that hiding and
  // cloaking set separately.
  bool DisplayFlag(int which) const override { return (which == 0 ? a_.isVisible : a_.isShown) != 0; }
  uint32_t OptionWord() const override { return a_.option; }
  // The actor sends it itself: an effect the manager runs on its id is
  // stopped there, one it carries is taken off.
  void SendEffectMessage(int effectId) override { a_.EndEffectId(effectId, true); }
  bool HasRunningEffect(uint32_t actorId, int effectId) const override {
    const ActorEffects* effects = a_.Effects();
    return effects && effects->HasEffect(actorId, effectId);
  }
  // The manager runs the effect at the actor's position; when it makes none,
  // the actor carries the effect unless it carries one already.
  void LaunchEffect(int effectId) override {
    ActorEffects* effects = a_.Effects();
    // A missing manager and a launch that returns null both fall through to the carried effect
    // below.
    if (effects && effects->LaunchEffect(static_cast<uint32_t>(a_.gid), effectId, a_.pos, 0, 0)) return;
    if (!a_.HasEffect(effectId)) a_.CAbleToMakeEffect::LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
  }

 private:
  CGameActor& a_;
};

// Does nothing without scripts or a champion table. SetOptions calls it after the hiding, cloaking
// and bit 6 steps, so the view reads display flags that already match the new option word.
void CGameActor::ApplyChampionLook() {
  ActorScripts* scripts = Scripts();
  const CChampionMonsterMgr* champions = scripts ? scripts->ChampionTable() : nullptr;
  if (!champions) return;
  ChampionView view(*this);
  champions->ApplyEffects(GetDisplayJob(), &view, static_cast<uint32_t>(gid));
}

// Also locks the colour. The last Tint of a SetOptions call wins, so the order of the steps there
// is what ranks the colours.
void CGameActor::Tint(uint8_t r, uint8_t g, uint8_t b) {
  colorR = r;
  colorG = g;
  colorB = b;
  colorLocked = 1;
}

// Reads the option member, which SetOptions has already replaced with the new word. The cart mark
// depends on cartGrade instead, as no option bit is tested for it.
void CGameActor::HideTail() {
  if (cartGrade > 0) Send(ActorMsg::HideCartMark);
  if (option & 0x10) Send(ActorMsg::HideFalconMark);
  if (option & 0x100000) Send(ActorMsg::HideMountMark);
  const ActorClient* client = Client();
  // The emblem stays when the client knows the id as a guild member's; without a client it is
  // hidden.
  if (!client || !client->IsGuildMemberAccount(static_cast<uint32_t>(gid))) HideEmblem();
  if (extraWnd) {
    // Deletion is posted to the mode rather than done here. The pointer is cleared even when there
    // is no mode, so a second call finds nothing to delete.
    if (ActorMode* mode = Mode()) mode->PostDeleteWindow(extraWnd);
    extraWnd = nullptr;
  }
}

// Counterpart of HideTail, but it does not bring back extraWnd. The job effect is rebuilt here
// because SetOptions clears the job effects before each hide or show.
void CGameActor::ShowTail() {
  if (cartGrade > 0) Send(ActorMsg::ShowCartMark);
  if (option & 0x10) Send(ActorMsg::ShowFalconMark);
  if (option & 0x100000) Send(ActorMsg::ShowMountMark);
  ShowEmblem();
  if (jobEffectOn) RefreshJobEffect();
}

// The body state and option sections act on differences from the previous call, while the health
// section runs again on every call and resends its marks. The announce argument gates the smoke,
// most entry sounds and some effects; the sounds for leaving body states 1 and 2 play regardless.
void CGameActor::SetOptions(int32_t b, uint32_t o, uint32_t h, int announce) {
  // The old words must be copied before the members are overwritten, or no change below would be
  // seen. The old health state is not kept because nothing compares it.
  const int32_t b0 = bodyState;
  const uint32_t o0 = option;
  bodyState = b;
  option = o;
  healthState = h;
  ActorClient* client = Client();
  const bool player = IsPlayer();
  const bool hasWorldPlayer = context_.world && context_.world->player;

  // Sight sounds.
  if (Changed(o0, o, 0x1) && (o & 0x1) && hasWorldPlayer) PlayStatusSound("effect\\EF_Sight.wav");
  if (Changed(o0, o, 0x2000) && (o & 0x2000) && hasWorldPlayer) PlayStatusSound("effect\\EF_Sight.wav");

  // A viewer with access 7 keeps the shadow, the HP gauge and effect 159 of other actors that hide
  // or cloak.
  const bool adminView = client && client->HasSpecialAccess(7);
  // Hiding.
  if (Changed(o0, o, 0x2)) {
    ClearJobEffects();
    if (o & 0x2) {
      if (announce) {
        Send(ActorMsg::SmokeMark);
        const int d = GetDisplayJob();
        // Display jobs 25 and 4222 get the smoke mark but not effect 16.
        if (d != 25 && d != 4222) LaunchEffect(16, 0, 0, 0, 0);
      }
      // Hiding clears isShown alone, whereas cloaking clears isVisible as well.
      isShown = 0;
      if (!player && !adminView) {
        drawShadow = 0;
        EndEffectId(159, false);
        Send(ActorMsg::RemoveHpGauge);
      }
      HideTail();
    } else {
      if (announce) {
        Send(ActorMsg::SmokeMark);
        if (client) client->ClearItemUseRequest();
      }
      isShown = 1;
      // The player's own shadow was not removed on hiding, so there is nothing to restore for it.
      if (!player) drawShadow = 1;
      ShowTail();
    }
  }
  // Cloaking.
  if (Changed(o0, o, 0x4)) {
    ClearJobEffects();
    if (o & 0x4) {
      isVisible = 0;
      isShown = 0;
      if (!player && !adminView) {
        drawShadow = 0;
        Send(ActorMsg::RemoveHpGauge);
        EndEffectId(159, false);
      }
      HideTail();
    } else {
      isVisible = 1;
      isShown = 1;
      if (!player) drawShadow = 1;
      ShowTail();
    }
  }
  // Falcon and mount marks.
  if (!(o & (0x2 | 0x4 | 0x40))) {
    // Skipped while the actor is hidden, cloaked or under bit 6. When one of those bits goes off,
    // ShowTail sends the marks from the current option word instead.
    if (Changed(o0, o, 0x10)) Send((o & 0x10) ? ActorMsg::ShowFalconMark : ActorMsg::HideFalconMark);
    if (Changed(o0, o, 0x100000)) Send((o & 0x100000) ? ActorMsg::ShowMountMark : ActorMsg::HideMountMark);
  }
  // Each listed bit that changed sends its own message, in list order; bit 19, for example, is
  // mask 0x80000.
  for (int bit : {19, 23, 24, 25, 26, 21, 5, 15}) {
    const uint32_t mask = 1u << bit;
    if (Changed(o0, o, mask)) Send((o & mask) ? ActorMsg::RidingLook : ActorMsg::RidingLookOff);
  }
  // Bit 6.
  if (Changed(o0, o, 0x40)) {
    ClearJobEffects();
    if (o & 0x40) {
      // Unlike hiding and cloaking, bit 6 removes the shadow for the player too.
      drawShadow = 0;
      // Access 8 keeps the actor visible and leaves effect 159 and its marks alone.
      if (client && client->HasSpecialAccess(8)) {
        isVisible = 1;
      } else {
        EndEffectId(159, false);
        isVisible = 0;
        // The marks that follow the actor hide with it (the player still sees its own).
        for (CRenderObject* object : marks.msgObjects) object->isVisible = player ? 1 : 0;
      }
      HideTail();
    } else {
      isVisible = 1;
      // isShown already holds the outcome of the hiding and cloaking steps, so another actor that
      // is still hidden stays without a shadow, while the player gets one.
      drawShadow = (isShown == 0 && !player) ? 0 : 1;
      for (CRenderObject* object : marks.msgObjects) object->isVisible = 1;
      ShowTail();
    }
  }
  // Champion look.
  ApplyChampionLook();

  // Body state: leave the old, enter the new.
  if (b != b0) {
    // The old state is left before the new one is entered, so the new one's values win. Going from
    // 2 to 1 first sets white and releases the motion, then sets 64, 64, 64 and holds it again.
    switch (b0) {
      case 1:
        PlayStatusSound("_stone_explosion.wav");
        if (client) client->ClearItemUseRequest();
        break;
      case 2:
        Send(ActorMsg::HideFreezeMark);
        Send(ActorMsg::FreezeBreakMark);
        PlayStatusSound("_frozen_explosion.wav");
        motionFinished = 1;
        holdMotion = 0;
        // Tint locks the colour, so the unlock has to follow it.
        Tint(255, 255, 255);
        colorLocked = 0;
        if (client) client->ClearItemUseRequest();
        break;
      case 3:
        Send(ActorMsg::HideStunMark);
        if (client) client->ClearItemUseRequest();
        break;
      case 4:
        Send(ActorMsg::WakeUp);
        if (client) client->ClearItemUseRequest();
        break;
      case 7: Send(ActorMsg::BodyEffectOff); break;
      case 8:
        // Bounded: each round ends one carried copy.
        EndEffectCopies(802, nullptr);
        break;
      default: break;
    }
    switch (b) {
      case 1:
        Tint(64, 64, 64);
        motionFinished = 1;
        holdMotion = 1;
        break;
      case 2:
        Send(ActorMsg::ShowFreezeMark);
        Tint(0, 128, 255);
        motionFinished = 1;
        holdMotion = 1;
        if (announce) PlayStatusSound("_stonecurse.wav");
        break;
      case 3:
        Send(ActorMsg::ShowStunMark);
        if (announce) PlayStatusSound("_stun.wav");
        break;
      case 4: Send(ActorMsg::Sleep); break;
      case 6: Tint(128, 128, 128); break;
      case 7: Send(ActorMsg::BodyEffectOn); break;
      case 8:
        // Carrying 802 already means no second copy is launched.
        if (!HasEffect(802)) LaunchEffect(802, 0, 0, 0, 0);
        break;
      default: break;
    }
  }

  // Poison.
  auto poisonAnnouncement = [&]() {
    // Poison arrives here on every call with the bit set, so announce limits the sound, and the
    // check for 335 keeps the player from collecting copies.
    if (!announce) return;
    PlayStatusSound("_poison.wav");
    if (player && context_.world && context_.world->player && !context_.world->player->HasEffect(335))
      LaunchEffect(335, 0, 0, 0, 0);
  };
  // Bit 0x80 outranks 0x1: a health word of 0x81 takes this branch and its stronger tint.
  if (h & 0x80) {
    if (player && client) client->SetPlayerPoisonShown(1);
    Tint(255, 50, 255);
    poisonAnnouncement();
  } else if (h & 0x1) {
    if (player && client) client->SetPlayerPoisonShown(1);
    // An actor carrying effect 812 keeps its present colour under poison.
    if (!HasEffect(812)) Tint(255, 128, 255);
    poisonAnnouncement();
  } else if (player && client) {
    // Effect 335 is ended only if the client had poison marked as shown, then the mark is reset.
    if (client->PlayerPoisonShown() == 1) EndEffectId(335, false);
    client->SetPlayerPoisonShown(0);
  }
  // Curse, silence, bit 0x20, confusion, blindness.
  if (h & 0x2) {
    Send(ActorMsg::ShowCurseMark);
    // Curse comes after poison, so its colour wins when both are set: 0x3 ends at 200, 50, 50.
    Tint(200, 50, 50);
    if (announce) PlayStatusSound("_curse.wav");
  } else {
    Send(ActorMsg::HideCurseMark);
  }
  if (h & 0x4) {
    if (announce) PlayStatusSound("_silence.wav");
    Send(ActorMsg::ShowEmotionMark2);
  } else {
    Send(ActorMsg::HideEmotionMark2);
  }
  Send((h & 0x20) ? ActorMsg::ShowResourceMark1 : ActorMsg::HideResourceMark1);
  if ((h & 0x8) && announce) PlayStatusSound("_confusion.wav");
  if (h & 0x10) {
    if (player && client) client->SetPlayerDarkness(1);
    if (announce) {
      PlayStatusSound("_blind.wav");
      if (player && context_.world && context_.world->player && !context_.world->player->HasEffect(334))
        LaunchEffect(334, 0, 0, 0, 0);
    }
  } else if (player && client && instantVar.Get(16) == 0) {
    // Reached only while slot 16 is 0. Status 1205 sets that slot, so its darkness survives calls
    // whose health word lacks bit 0x10.
    if (client->PlayerDarkness() == 1) EndEffectId(334, false);
    client->SetPlayerDarkness(0);
  }
  // Runs on every call, not just on a change, so body state 0 ends any motion hold.
  if (bodyState == 0) holdMotion = 0;
  // Tint reset.
  const bool tinted = (h & (0x80 | 0x2 | 0x1)) != 0 || bodyState == 1 || bodyState == 2 || bodyState == 6 ||
                      instantVar.Get(3) == 1 || instantVar.Get(12) == 1 || instantVar.Get(13) == 1 ||
                      instantVar.Get(14) == 1 || instantVar.Get(15) == 1;
  // White returns only when no listed source of colour remains. Slots 12 to 15 are set by statuses
  // 1212 and 1214 to 1216; without them in the test, the next call would wipe those tints.
  if (!tinted) {
    colorLocked = 0;
    colorR = colorG = colorB = 255;
  }
  if (player) ApplyOwnStatusVisualsOnce();
}
