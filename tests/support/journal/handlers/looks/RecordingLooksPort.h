/*
 * Journals changes to the looks of actors and of the player. ActorLookOp handles the whole family
 * of look changes in one place, with OpName supplying the words and the op deciding which numbers
 * are printed. SetOwnLook and SetOwnJob raise an effect and then record their line, while OwnLook
 * and ItemViewId put questions to the journal.
 */
#pragma once
// LooksPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/looks/LooksPort.h"

class RecordingLooksPort : public LooksPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void ActorLookOp(uint32_t id, LookOp op, int64_t value, int flag) override {
    std::string line = "actor " + std::to_string(id) + " " + OpName(op);
    // These four ops print no number, so a value passed with them is dropped. Actor 5 with Head
    // and 12 gives "actor 5 head 12", but with UpdateImfPath just "actor 5 layer order refreshed".
    if (op != LookOp::UpdateImfPath && op != LookOp::UpdateHeadPalette && op != LookOp::UpdateBodyPalette &&
        op != LookOp::RefreshAccessory3)
      line += " " + std::to_string(value);
    // The flag is printed for these two ops only, as in "actor 5 robe 2 flag 1"; with other ops a
    // differing flag does not show.
    if (op == LookOp::Robe || op == LookOp::BodyStyle) line += " flag " + std::to_string(flag);
    RecordLine("look", line);
  }
  PlayerLook OwnLook() override { return Ask<PlayerLook>("own look"); }
  void SetOwnLook(const PlayerLook& l) override {
    // The effect receives the whole look and comes ahead of the line, the reverse of the guild
    // port's order.
    Effect("set own look", l);
    RecordLine("set own look", "own look: job " + std::to_string(l.job) + " head " + std::to_string(l.head) +
                                   " weapon " + std::to_string(l.weapon) + " shield " + std::to_string(l.shield) +
                                   " accessories " + std::to_string(l.accessory1) + "," + std::to_string(l.accessory2) +
                                   "," + std::to_string(l.accessory3) + " palettes " + std::to_string(l.headPalette) +
                                   "," + std::to_string(l.bodyPalette) + " robe " + std::to_string(l.robe) +
                                   " body style " + std::to_string(l.bodyStyle));
  }
  void SetOwnJob(int32_t job) override {
    Effect("set own job", job);
    RecordLine("set own job", "own job " + std::to_string(job));
  }
  // The item's own id is the fallback view: 2220 answers 2220 if the journal says nothing else.
  int32_t ItemViewId(int32_t itemId) override { return AskOr<int32_t>(itemId, "item view", itemId); }

 private:
  static const char* OpName(LookOp op) {
    // Without a default label, compilers can warn when a new LookOp has no case here.
    switch (op) {
      case LookOp::Job:
        return "job";
      case LookOp::ChangeClass:
        return "class";
      case LookOp::Head:
        return "head";
      case LookOp::Weapon:
        return "weapon";
      case LookOp::WeaponPair:
        return "weapon pair";
      case LookOp::Accessory1:
        return "accessory 1";
      case LookOp::Accessory2:
        return "accessory 2";
      case LookOp::Accessory3:
        return "accessory 3";
      case LookOp::Shield:
        return "shield";
      case LookOp::LookType9:
        return "look type 9";
      case LookOp::UpdateImfPath:
        return "layer order refreshed";
      case LookOp::UpdateHeadPalette:
        return "head palette refreshed";
      case LookOp::UpdateBodyPalette:
        return "body palette refreshed";
      case LookOp::BodyPalette:
        return "body palette";
      case LookOp::HeadPalette:
        return "head palette";
      case LookOp::Manner:
        return "manner";
      case LookOp::Robe:
        return "robe";
      case LookOp::BodyStyle:
        return "body style";
      case LookOp::RefreshAccessory3:
        return "accessory 3 refreshed";
    }
    // Reached for a value outside the listed ops, which keeps the returned pointer valid.
    return "?";
  }
};
