/*
 * Writes the effects, sounds, motions and messages of skill rows as lines instead of performing
 * them, so that a row's outcome can be compared as text. Small helpers give objects, numbers and
 * points one common form across the lines. Of the operations here, only Attach and IsPlayerJob
 * return something, and both take their answer from the facts.
 */
#include "journal/skillrows/RecordingSkillRowOps.h"

#include <cstdio>
#include <string>

#include "state/queries/IdPredicates.h"

namespace skillrows {

namespace {

// An object reads as its letter followed by its id in brackets, so letter X with id 12 gives
// "X(12)".
std::string ObjText(const RowObject& x) { return std::string(1, ObjLetter(x.who)) + "(" + std::to_string(x.id) + ")"; }

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string PointText(const C3dVector& v) { return "(" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + ")"; }

}  // namespace

// ---- the operations as lines ----

bool RecordingSkillRowOps::Attach(const RowObject& x, int effect, const std::optional<C3dVector>& aim) {
  // The line is written before the question is asked, so an attempt shows even when the answer is
  // false. An aim is mentioned only if one was given, for example " aimed (1,2,3)".
  RecordLine("attach", "attach " + std::to_string(effect) + " to " + ObjText(x) +
                           (aim ? " aimed " + PointText(*aim) : std::string()));
  // The question names only the effect, so the same effect on two objects gets its answer from the
  // same fact.
  return AskOr<bool>(true, "attach made", effect);
}

void RecordingSkillRowOps::LaunchEffectAt(int effect, const C3dVector& at, int parameter) {
  RecordLine("effect at",
             "effect " + std::to_string(effect) + " at " + PointText(at) + " parameter " + std::to_string(parameter));
}

void RecordingSkillRowOps::LaunchArrow(const C3dVector& from, const C3dVector& to, float speed) {
  RecordLine("arrow", "arrow " + PointText(from) + " to " + PointText(to) + " speed " + Num(speed));
}

// All three values are written even when they are zero, so each keeps its place in the line.
void RecordingSkillRowOps::MessageActor(const RowObject& x, ActorMsg msg, int64_t a, int64_t b, int64_t c) {
  RecordLine("actor msg", "msg " + std::to_string(MsgNumber(msg)) + " " + std::to_string(a) + " " + std::to_string(b) +
                              " " + std::to_string(c) + " on " + ObjText(x));
}

void RecordingSkillRowOps::Start(const RowStart& s) {
  std::string line = "start " + std::to_string(s.effect) + " owner " + std::to_string(s.owner) + " at " +
                     PointText(s.position) + " target " + std::to_string(s.target) + " extra " +
                     std::to_string(s.extra);
  // These tests check whether a value is present, not whether it is nonzero: a delay of 0 still
  // writes " delay 0", while an absent one adds nothing. The order is fixed as delay, scale,
  // angle, cue.
  if (s.delayMs) line += " delay " + std::to_string(*s.delayMs);
  if (s.scale) line += " scale " + Num(*s.scale);
  if (s.angle) line += " angle " + Num(*s.angle);
  if (s.cue) line += " cue " + journal::Quoted(s.cue->first) + "@" + std::to_string(s.cue->second);
  RecordLine("start", line);
}

void RecordingSkillRowOps::Sound(std::string_view file, const C3dVector& position) {
  RecordLine("sound", "sound " + journal::Quoted(file) + " at " + PointText(position));
}

void RecordingSkillRowOps::ChangeState(const RowObject& x, int state) {
  RecordLine("state", "state " + std::to_string(state) + " on " + ObjText(x));
}

void RecordingSkillRowOps::ActionPlay(const RowObject& x, const std::array<int, 8>& v) {
  std::string line = "play";
  // A space precedes the first value and commas the others, so 1 to 8 read "play 1,2,3,4,5,6,7,8".
  for (size_t i = 0; i < v.size(); ++i) line += (i ? "," : " ") + std::to_string(v[i]);
  RecordLine("play", line + " on " + ObjText(x));
}

void RecordingSkillRowOps::ActionInterval(const RowObject& x, int interval) {
  RecordLine("interval", "interval " + std::to_string(interval) + " on " + ObjText(x));
}

void RecordingSkillRowOps::Toward(int effect, const RowObject& s, const RowObject& t, int64_t level) {
  RecordLine("toward", "toward " + std::to_string(effect) + " from " + ObjText(s) + " to " + ObjText(t) + " level " +
                           std::to_string(level));
}

// Uses the same "display job" question as RecordingSkillUsePort::DisplayJob and leaves the
// decision to the real IsPcJobId. A test therefore states a job number, not a yes or no.
bool RecordingSkillRowOps::IsPlayerJob(const RowObject& x) { return IsPcJobId(Ask<int>("display job", x.id)); }

void RecordingSkillRowOps::ChatLine(std::string_view text, uint32_t colour, int kind) {
  RecordLine("chat line", "chat " + journal::Quoted(text) + " colour " + journal::HexText(colour, 6) + " kind " +
                              std::to_string(kind));
}

void RecordingSkillRowOps::CompanionFly(const RowObject& s, const C3dVector& to) {
  RecordLine("companion fly", "companion of " + ObjText(s) + " flies to " + PointText(to));
}

void RecordingSkillRowOps::RollingCutter(const RowObject& s) {
  RecordLine("rolling", "rolling cutter on " + ObjText(s));
}

void RecordingSkillRowOps::AttachWithMsg(const RowObject& x, int effect, EffectMsg msg, int a, int b,
                                         const C3dVector& point) {
  // With 32-bit integers and %g numbers of at most 12 characters, the longest possible text stays
  // below 160 characters, so nothing is cut off. Adding fields to the format means checking that
  // size again. The point uses %g as Num does, so it reads like the points in the other lines.
  char line[160];
  std::snprintf(line, sizeof line, "attach %d to %c(%u) msg %d %d %d (%g,%g,%g)", effect, ObjLetter(x.who), x.id,
                MsgNumber(msg), a, b, static_cast<double>(point.x), static_cast<double>(point.y),
                static_cast<double>(point.z));
  RecordLine("attach with msg", line);
}

}  // namespace skillrows
