/*
 * Turns companion records into the text used in journal lines: a quoted name followed by labelled
 * fields. Lists of numbers are first joined with commas so that each fits into one field. Labels
 * and their order make up the recorded text, so changing either changes the lines a journal is
 * compared with.
 */
#include "journal/handlers/companions/RecordingCompanionsPort.h"

// Some labels differ from the member they show: "was" is the hunger before the change and "job" is
// monsterId.
std::string PetJournalText(const PetInfo& pet) {
  return journal::Quoted(pet.name) +
         journal::Line("", journal::Field{"level", pet.level}, journal::Field{"hunger", pet.hunger},
                       journal::Field{"was", pet.previousHunger}, journal::Field{"intimacy", pet.intimacy},
                       journal::Field{"accessory", pet.accessory}, journal::Field{"renamed", pet.nameChanged},
                       journal::Field{"kind", pet.kind}, journal::Field{"job", pet.monsterId},
                       journal::Field{"egg", pet.eggIndex});
}

// Labels v1 to v3 are updateValues 0 to 2, but v5 and v7 are kindValues 0 and 1, so a label's
// number is not an index.
std::string HomunJournalText(const HomunInfo& h) {
  std::string combat;
  // The comma goes before every value but the first, which is recognised by the text still being
  // empty: 4, 0, 9 becomes "4,0,9". Zeros are kept, so positions stay readable.
  for (int32_t v : h.combat) combat += (combat.empty() ? "" : ",") + std::to_string(v);
  return journal::Quoted(h.name) +
         journal::Line("", journal::Field{"present", h.present}, journal::Field{"job", h.displayJob},
                       journal::Field{"state", h.stateFlag}, journal::Field{"level", h.level},
                       journal::Field{"hunger", h.hunger}, journal::Field{"intimacy", h.intimacy},
                       journal::Field{"equipment", h.equipment}, journal::Field{"combat", journal::Word{combat}},
                       journal::Field{"hp", h.hp}, journal::Field{"maxhp", h.maxHp}, journal::Field{"sp", h.sp},
                       journal::Field{"maxsp", h.maxSp}, journal::Field{"exp", h.experience},
                       journal::Field{"next", h.experienceNeeded}, journal::Field{"range", h.range},
                       journal::Field{"v1", h.updateValues[0]}, journal::Field{"v2", h.updateValues[1]},
                       journal::Field{"v3", h.updateValues[2]}, journal::Field{"v5", h.kindValues[0]},
                       journal::Field{"v7", h.kindValues[1]}, journal::Field{"ai", h.aiEvent});
}

// Joins two lists, shorts under "values" and counters under "counters", in the same way as the
// homunculus text. The labels v46 to v78 repeat the numbers in the member names.
std::string MercJournalText(const MercInfo& m) {
  std::string shorts, counters;
  for (int16_t v : m.shorts) shorts += (shorts.empty() ? "" : ",") + std::to_string(v);
  for (uint32_t v : m.counters) counters += (counters.empty() ? "" : ",") + std::to_string(v);
  return journal::Quoted(m.name) +
         journal::Line("", journal::Field{"sight", m.inSight}, journal::Field{"job", m.displayJob},
                       journal::Field{"values", journal::Word{shorts}}, journal::Field{"v46", m.value46},
                       journal::Field{"counters", journal::Word{counters}}, journal::Field{"expiry", m.expiry},
                       journal::Field{"v68", m.value68}, journal::Field{"v70", m.value70},
                       journal::Field{"v74", m.value74}, journal::Field{"v78", m.value78});
}

// An egg view gets a shorter line than a stored pet; it has no previous hunger, kind, job or egg
// fields.
std::string PetEggJournalText(const PetEggView& p) {
  return journal::Quoted(p.name) +
         journal::Line("", journal::Field{"level", p.level}, journal::Field{"hunger", p.hunger},
                       journal::Field{"intimacy", p.intimacy}, journal::Field{"accessory", p.accessory},
                       journal::Field{"renamed", p.renamed});
}
