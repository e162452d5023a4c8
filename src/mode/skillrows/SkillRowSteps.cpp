/*
 * Turns one line of row text into a SkillRow and runs such a row against a context. Parsing cuts
 * the line into fields, steps, an optional guard and tokens; a Reader then walks the tokens of
 * each action, and the helpers throw Fail, which ParseSkillRow turns into an error text. While
 * parsing, each step gathers in its names mask the objects it needs. Running relies on that mask:
 * a step whose objects are not all present is skipped before its guard or action can ask the
 * operations about them.
 */
#include "mode/skillrows/SkillRowSteps.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "state/queries/IdPredicates.h"

namespace skillrows {

// The letters stand in the order of the Obj enumerators, and ParseObj maps a letter back by the
// same order, so a change to the enum must be made in both strings.
char ObjLetter(Obj who) { return "STUPO"[static_cast<int>(who)]; }

// ---- parsing ----

namespace {

enum class TokKind { Word, String, Group, Plus, At };
struct Tok {
  TokKind kind;
  std::string text;
};

// Thrown by the parse helpers with the bare reason; ParseSkillRow catches it and adds the row and
// step, so it does not leave this file.
struct Fail {
  std::string why;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits at a separator outside quotes and parentheses.
std::vector<std::string_view> SplitTop(std::string_view text, char sep, size_t maxParts = SIZE_MAX) {
  // The parts are views into the caller's text, so that text must outlive them. Empty text still
  // gives one empty part, which is why callers may read parts[0] unchecked.
  std::vector<std::string_view> parts;
  bool quoted = false;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    // Once maxParts - 1 parts are cut, the rest stays whole in the last part. With ':' and a limit
    // of 2, "normal: a:b" gives "normal" and " a:b".
    if (c == sep && depth == 0 && parts.size() + 1 < maxParts) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts an action or guard into tokens. "T.pos+(0,5,0)" becomes the word "T.pos", a plus and the
// group "0,5,0"; quotes and parentheses are dropped from the stored text. Since '+' is a token of
// its own, a number in a word can carry a leading '-' but not a leading '+'.
std::vector<Tok> Lex(std::string_view s) {
  std::vector<Tok> toks;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (IsSpace(c)) {
      ++i;
    } else if (c == '"') {
      const size_t end = s.find('"', i + 1);
      if (end == std::string_view::npos) throw Fail{"an unclosed quote"};
      toks.push_back({TokKind::String, std::string(s.substr(i + 1, end - i - 1))});
      i = end + 1;
    } else if (c == '(') {
      // A group ends at the first ')', so groups do not nest.
      const size_t end = s.find(')', i + 1);
      if (end == std::string_view::npos) throw Fail{"an unclosed parenthesis"};
      toks.push_back({TokKind::Group, std::string(s.substr(i + 1, end - i - 1))});
      i = end + 1;
    } else if (c == '+') {
      toks.push_back({TokKind::Plus, "+"});
      ++i;
    } else if (c == '@') {
      toks.push_back({TokKind::At, "@"});
      ++i;
    } else if (c == ')') {
      throw Fail{"a stray ')'"};
    } else {
      size_t j = i;
      while (j < s.size() && !IsSpace(s[j]) && s[j] != '"' && s[j] != '(' && s[j] != ')' && s[j] != '+' &&
             s[j] != '@')
        ++j;
      std::string word(s.substr(i, j - i));
      // "d=300" is the key "d=" and the value "300".
      const size_t eq = word.find('=');
      // A key with nothing directly after it keeps its '=' as one word, so "extra= 5" and
      // "extra=5" give the same two tokens, and in cue="file" the key ends at the quote.
      if (eq != std::string::npos && eq + 1 < word.size()) {
        toks.push_back({TokKind::Word, word.substr(0, eq + 1)});
        toks.push_back({TokKind::Word, word.substr(eq + 1)});
      } else {
        toks.push_back({TokKind::Word, std::move(word)});
      }
      i = j;
    }
  }
  return toks;
}

// Reads a whole decimal or 0x number with an optional sign. The magnitude may fill 32 bits, so a
// colour such as 0xFF00FF00 passes, and the 64-bit result leaves room for the sign.
int64_t ParseInt(std::string_view s, const char* what) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  // The end check refuses trailing characters: "12x" stops at 'x' and fails instead of counting as
  // 12.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v > 0xFFFFFFFFull)
    throw Fail{std::string("not ") + what + ": '" + std::string(s) + "'"};
  return negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

int ParseSmall(std::string_view s, const char* what) {
  const int64_t v = ParseInt(s, what);
  // ParseInt lets through values up to 0xFFFFFFFF, so the int range has to be checked before the
  // cast; 0x80000000 is refused here.
  if (v < INT32_MIN || v > INT32_MAX) throw Fail{std::string(what) + " out of range"};
  return static_cast<int>(v);
}

float ParseFloat(std::string_view s) {
  s = Trim(s);
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // std::from_chars accepts "inf" and "nan" as floats, so finiteness is tested separately to keep
  // them out of positions and scales.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
    throw Fail{"not a number: '" + std::string(s) + "'"};
  return v;
}

Obj ParseObj(std::string_view s) {
  s = Trim(s);
  static constexpr std::string_view kLetters = "STUPO";
  if (s.size() == 1) {
    const size_t at = kLetters.find(s[0]);
    if (at != std::string_view::npos) return static_cast<Obj>(at);
  }
  throw Fail{"not an object: '" + std::string(s) + "'"};
}

EffectPick ParseEffect(std::string_view s) {
  const auto parts = SplitTop(s, '/');
  if (parts.size() > 2) throw Fail{"not an effect: '" + std::string(s) + "'"};
  EffectPick e;
  e.normal = ParseSmall(parts[0], "an effect");
  // "312/313" gives normal 312 and minimum 313; a lone "7" fills both, so Pick needs no special
  // case.
  e.minimum = parts.size() == 2 ? ParseSmall(parts[1], "an effect") : e.normal;
  return e;
}

C3dVector ParseTriple(std::string_view group) {
  const auto parts = SplitTop(group, ',');
  if (parts.size() != 3) throw Fail{"a point needs three values: '(" + std::string(group) + ")'"};
  return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

// Walks the tokens of one action.
class Reader {
 public:
  explicit Reader(std::vector<Tok> toks) : toks_(std::move(toks)) {}
  bool Done() const { return at_ >= toks_.size(); }
  const Tok* Peek() const { return Done() ? nullptr : &toks_[at_]; }
  bool PeekWord(std::string_view w) const { return Peek() && Peek()->kind == TokKind::Word && Peek()->text == w; }
  // The reference stays valid while the Reader lives, because the token list is not changed after
  // construction. Running out of tokens throws, which also ends the caller loops that wait for
  // "on".
  const Tok& Next(const char* what) {
    if (Done()) throw Fail{std::string("missing ") + what};
    return toks_[at_++];
  }
  std::string Word(const char* what) {
    const Tok& t = Next(what);
    if (t.kind != TokKind::Word) throw Fail{std::string("expected ") + what};
    return t.text;
  }
  void Expect(std::string_view w) {
    const Tok& t = Next(std::string(w).c_str());
    if (t.kind != TokKind::Word || t.text != w) throw Fail{"expected '" + std::string(w) + "', got '" + t.text + "'"};
  }
  std::string Str(const char* what) {
    const Tok& t = Next(what);
    if (t.kind != TokKind::String) throw Fail{std::string("expected a quoted ") + what};
    return t.text;
  }
  void End() {
    if (!Done()) throw Fail{"unexpected '" + toks_[at_].text + "'"};
  }

 private:
  std::vector<Tok> toks_;
  size_t at_ = 0;
};

Value ParseValue(std::string_view w) {
  if (w == "amount") return {ValueKind::Amount, 0};
  if (w == "level") return {ValueKind::Level, 0};
  if (w == "srcid") return {ValueKind::SourceId, 0};
  if (w == "tgtid") return {ValueKind::TargetId, 0};
  return {ValueKind::Number, ParseInt(w, "a value")};
}

// Reads a point and adds the object it refers to, if there is one, to names, so that the step is
// skipped when that object is absent.
Point ParsePoint(Reader& r, uint8_t& names) {
  const Tok& t = r.Next("a point");
  Point p;
  if (t.kind == TokKind::Group) {
    p.kind = PointKind::Fixed;
    p.offset = ParseTriple(t.text);
    return p;
  }
  if (t.kind != TokKind::Word) throw Fail{"expected a point"};
  if (t.text == "cell") {
    // A cell or fixed point returns before the names update below; otherwise the default object S
    // would be recorded as needed.
    p.kind = PointKind::Cell;
    return p;
  }
  if (t.text == "id") {
    const Tok& g = r.Next("id's object");
    if (g.kind != TokKind::Group) throw Fail{"expected id(X)"};
    p.kind = PointKind::AccountId;
    p.of = ParseObj(g.text);
  } else if (t.text.size() == 5 && t.text.substr(1) == ".pos") {
    p.kind = PointKind::Position;
    p.of = ParseObj(t.text.substr(0, 1));
    if (r.Peek() && r.Peek()->kind == TokKind::Plus) {
      r.Next("+");
      const Tok& g = r.Next("an offset");
      if (g.kind != TokKind::Group) throw Fail{"expected an offset after '+'"};
      p.offset = ParseTriple(g.text);
    }
  } else {
    throw Fail{"not a point: '" + t.text + "'"};
  }
  names |= ObjBit(p.of);
  return p;
}

// Reads the joining word and the object after it, and records the object in the step's names.
// RunStep's use of s.who depends on that record.
Obj NamedObj(Reader& r, Step& step, std::string_view word) {
  r.Expect(word);
  const Obj who = ParseObj(r.Word("an object"));
  step.names |= ObjBit(who);
  return who;
}

Guard ParseGuard(std::string_view text, uint8_t& names) {
  Reader r(Lex(text));
  Guard g;
  std::vector<std::string> words;
  while (!r.Done()) words.push_back(r.Word("a guard word"));
  auto is = [&](std::initializer_list<std::string_view> want) {
    if (words.size() != want.size()) return false;
    size_t i = 0;
    for (std::string_view w : want)
      if (words[i++] != w) return false;
    return true;
  };
  // The fixed phrases are tried first. They compare ids or flags in the context rather than touch
  // an object, so they add nothing to names.
  if (is({"normal"})) g.kind = GuardKind::Normal;
  else if (is({"minimum"})) g.kind = GuardKind::Minimum;
  else if (is({"S", "is", "P"})) g.kind = GuardKind::SourceIsPlayer;
  else if (is({"S", "is", "not", "P"})) g.kind = GuardKind::SourceIsNotPlayer;
  else if (is({"service", "0"})) g.kind = GuardKind::Service0;
  else {
    size_t i = 0;
    if (!words.empty() && words[0] == "not") {
      g.negated = true;
      i = 1;
    }
    // The size test comes first and protects the indexing after it. In "not T carries 312", i is 1
    // and four words are expected; an empty guard before ':' also fails here.
    if (words.size() != i + 3 || (words[i + 1] != "carries" && words[i + 1] != "runs"))
      throw Fail{"not a guard: '" + std::string(Trim(text)) + "'"};
    g.kind = words[i + 1] == "carries" ? GuardKind::Carries : GuardKind::Runs;
    g.who = ParseObj(words[i]);
    g.effect = ParseEffect(words[i + 2]);
    names |= ObjBit(g.who);
  }
  return g;
}

// Options may come in any order up to the end of the action. A word that is not a known key fails
// the whole row.
void ParseStartOptions(Reader& r, Step& step) {
  while (!r.Done()) {
    const std::string w = r.Word("a start option");
    if (w == "at") {
      step.point = ParsePoint(r, step.names);
    } else if (w == "toward") {
      step.toward = ParseObj(r.Word("an object"));
      step.names |= ObjBit(*step.toward);
    } else if (w == "extra=") {
      step.extra = ParseValue(r.Word("a value"));
    } else if (w == "d=") {
      const std::string delay = r.Word("a delay");
      if (delay == "M") {
        step.delayByFrame = true;
        // The delay is asked of S when the step runs, so S becomes a needed object even if the
        // step starts its effect elsewhere.
        step.names |= ObjBit(Obj::S);
      }
      else
        step.delayMs = ParseSmall(delay, "a delay");
    } else if (w == "scale=") {
      step.scale = ParseFloat(r.Word("a scale"));
    } else if (w == "cue=") {
      std::string file = r.Str("cue file");
      if (r.Next("'@'").kind != TokKind::At) throw Fail{"expected '@' after the cue file"};
      step.cue = std::make_pair(std::move(file), ParseSmall(r.Word("a frame"), "a frame"));
    } else {
      throw Fail{"unknown start option '" + w + "'"};
    }
  }
}

std::array<int, 8> ParsePlay(Reader& r) {
  std::string joined;
  while (!r.PeekWord("on")) joined += r.Word("play values");
  const auto parts = SplitTop(joined, ',');
  if (parts.size() != 8) throw Fail{"play needs eight values"};
  std::array<int, 8> v{};
  for (size_t i = 0; i < 8; ++i) v[i] = ParseSmall(parts[i], "a play value");
  return v;
}

Step ParseStep(std::string_view text, std::span<const SkillRowCall> calls) {
  Step step;
  // Only the first ':' outside quotes and parentheses parts guard from action, so a colon inside a
  // quoted file name does no harm.
  const auto guardSplit = SplitTop(text, ':', 2);
  std::string_view action = text;
  if (guardSplit.size() == 2) {
    step.guard = ParseGuard(guardSplit[0], step.names);
    action = guardSplit[1];
  }
  Reader r(Lex(action));
  const std::string verb = r.Word("an action");
  if (verb == "attach" || verb == "restart" || verb == "clear" || verb == "stop") {
    step.action = verb == "attach"    ? ActionKind::Attach
                  : verb == "restart" ? ActionKind::Restart
                  : verb == "clear"   ? ActionKind::Clear
                                      : ActionKind::Stop;
    step.effect = ParseEffect(r.Word("an effect"));
    step.who = NamedObj(r, step, verb == "attach" ? "to" : verb == "clear" ? "from" : "on");
    if (verb == "attach" && r.PeekWord("aimed")) {
      r.Next("aimed");
      step.point = ParsePoint(r, step.names);
    }
  } else if (verb == "start") {
    step.action = ActionKind::Start;
    step.effect = ParseEffect(r.Word("an effect"));
    const std::string owner = r.Word("on, unowned or bytarget");
    if (owner == "on") {
      step.who = ParseObj(r.Word("an object"));
      step.names |= ObjBit(step.who);
    } else if (owner == "unowned") {
      step.owner = StartOwner::Unowned;
    } else if (owner == "bytarget") {
      step.owner = StartOwner::ByTarget;
    } else {
      throw Fail{"expected on, unowned or bytarget, got '" + owner + "'"};
    }
    ParseStartOptions(r, step);
  } else if (verb == "sound") {
    step.action = ActionKind::Sound;
    step.text = r.Str("sound file");
    if (r.PeekWord("at")) {
      r.Next("at");
      const Tok* t = r.Peek();
      // '-' does not split words, so "S-T" arrives as one three-character word. Anything else
      // after "at" is read as an ordinary point.
      if (t && t->kind == TokKind::Word && t->text.size() == 3 && t->text[1] == '-') {
        const std::string pair = r.Word("X-Y");
        step.soundAt = std::make_pair(ParseObj(pair.substr(0, 1)), ParseObj(pair.substr(2, 1)));
        step.names |= ObjBit(step.soundAt->first) | ObjBit(step.soundAt->second);
      } else {
        step.point = ParsePoint(r, step.names);
      }
    }
  } else if (verb == "shake") {
    step.action = ActionKind::Shake;
  } else if (verb == "state" || verb == "interval") {
    step.action = verb == "state" ? ActionKind::State : ActionKind::Interval;
    step.numbers[0] = ParseSmall(r.Word("a number"), "a number");
    step.who = NamedObj(r, step, "on");
  } else if (verb == "play") {
    step.action = ActionKind::Play;
    step.numbers = ParsePlay(r);
    step.who = NamedObj(r, step, "on");
  } else if (verb == "number") {
    step.action = ActionKind::Number;
    step.values.push_back(ParseValue(r.Word("a value")));
    r.Expect("colour");
    step.colour = static_cast<uint32_t>(ParseInt(r.Word("a colour"), "a colour"));
    step.who = NamedObj(r, step, "on");
  } else if (verb == "msg") {
    step.action = ActionKind::Msg;
    step.numbers[0] = ParseSmall(r.Word("a message"), "a message");
    while (!r.PeekWord("on")) {
      // RunStep passes exactly three values to the actor message, so a fourth is refused here
      // rather than dropped later.
      if (step.values.size() == 3) throw Fail{"msg takes at most three values"};
      step.values.push_back(ParseValue(r.Word("a value or 'on'")));
    }
    step.who = NamedObj(r, step, "on");
  } else if (verb == "toward") {
    step.action = ActionKind::Toward;
    step.effect = ParseEffect(r.Word("an effect"));
    // Both ends are used when the step runs although the text names neither, so they are recorded
    // here.
    step.names |= ObjBit(Obj::S) | ObjBit(Obj::T);
    if (r.PeekWord("level=")) {
      r.Next("level=");
      step.values.push_back(ParseValue(r.Word("a level")));
    }
  } else if (verb == "rolling") {
    step.action = ActionKind::Rolling;
    step.names |= ObjBit(Obj::S);
  } else if (verb == "call") {
    step.action = ActionKind::Call;
    step.text = r.Word("a custom step's name");
    // The name is resolved while parsing, so a misspelt name fails the row and a parsed Call step
    // has a function to run. The step adds no object to names: the custom step must test Has
    // itself for what it uses, as a row does not skip it.
    for (const SkillRowCall& c : calls)
      if (c.name && c.run && step.text == c.name) step.call = c.run;
    if (!step.call) throw Fail{"no custom step named '" + step.text + "'"};
  } else {
    throw Fail{"unknown action '" + verb + "'"};
  }
  // Leftover tokens are an error, so a mistyped or misplaced option is reported instead of
  // ignored.
  r.End();
  return step;
}

void ParseIds(std::string_view text, SkillRow& row) {
  for (std::string_view part : SplitTop(text, ',')) {
    part = Trim(part);
    // The search starts at the second character, so a leading minus is taken as a sign, not as a
    // range dash; "-5" then fails as a negative id, while "500-510" splits in two.
    const size_t dash = part.find('-', 1);
    const int from = ParseSmall(dash == std::string_view::npos ? part : part.substr(0, dash), "a skill id");
    const int to = dash == std::string_view::npos ? from : ParseSmall(part.substr(dash + 1), "a skill id");
    if (from < 0 || to < from || to > 0xFFFF) throw Fail{"bad id range '" + std::string(part) + "'"};
    row.ids.emplace_back(from, to);
  }
}

}  // namespace

// Either row or error is filled, not both: one bad step discards the row, and the row is moved
// into the result after its last step has parsed.
RowParse ParseSkillRow(std::string_view text, std::span<const SkillRowCall> calls, int slice, int line) {
  RowParse out;
  const std::string where = "slice " + std::to_string(slice) + " line " + std::to_string(line);
  const auto fields = SplitTop(text, '|', 3);
  if (fields.size() != 3) {
    out.error = where + ": a row needs ids | stops | steps: '" + std::string(Trim(text)) + "'";
    return out;
  }
  SkillRow row;
  const std::string rowName = where + " (ids " + std::string(Trim(fields[0])) + ")";
  try {
    ParseIds(fields[0], row);
    const std::string_view stops = Trim(fields[1]);
    if (stops != "-")
      for (std::string_view s : SplitTop(stops, ',')) row.stops |= ObjBit(ParseObj(s));
  } catch (const Fail& f) {
    out.error = rowName + ": " + f.why;
    return out;
  }
  int number = 0;
  for (std::string_view stepText : SplitTop(fields[2], ';')) {
    ++number;
    try {
      // A trailing ';' leaves an empty last part, so it fails the row, as does an empty steps
      // field.
      if (Trim(stepText).empty()) throw Fail{"an empty step"};
      row.steps.push_back(ParseStep(stepText, calls));
    } catch (const Fail& f) {
      out.error = rowName + " step " + std::to_string(number) + " '" + std::string(Trim(stepText)) + "': " + f.why;
      return out;
    }
  }
  out.row = std::move(row);
  return out;
}

// ---- running ----

int64_t RowValue(const Value& v, const SkillRowContext& c) {
  switch (v.kind) {
    case ValueKind::Number: return v.number;
    case ValueKind::Amount: return c.amount;
    case ValueKind::Level: return c.level;
    case ValueKind::SourceId: return c.sourceId;
    case ValueKind::TargetId: return c.targetId;
  }
  return 0;
}

namespace {

int Pick(const EffectPick& e, const SkillRowContext& c) { return c.minimum ? e.minimum : e.normal; }

C3dVector PointOf(const Point& p, SkillRowContext& c) {
  switch (p.kind) {
    case PointKind::Position: return c.ops->Position(c[p.of]) + p.offset;
    // The id travels in the y component, with x and z zero.
    case PointKind::AccountId: return {0.0f, static_cast<float>(c[p.of].id), 0.0f};
    case PointKind::Cell: return c.cell + p.offset;
    case PointKind::Fixed:
    // With no point given this falls through to the step's untouched offset, which is what a Sound
    // step without "at" plays at.
    case PointKind::None: break;
  }
  return p.offset;
}

// d=M: the user's action frame delay x 100 + 100 ms (a delay that is not a
// sane number counts as 100).
int FrameDelayMs(SkillRowContext& c) {
  const float delay = c.ops->FrameDelay(c[Obj::S]) * 100.0f + 100.0f;
  // The range test comes before the cast because a float outside the int range has no defined
  // conversion. A frame delay of 4 gives 500 ms; a NaN, a negative result or 600000 and above
  // gives 100.
  return std::isfinite(delay) && delay >= 0.0f && delay < 600000.0f ? static_cast<int>(delay) : 100;
}

bool GuardHolds(const Guard& g, SkillRowContext& c) {
  switch (g.kind) {
    case GuardKind::None: return true;
    case GuardKind::Normal: return !c.minimum;
    case GuardKind::Minimum: return c.minimum;
    case GuardKind::SourceIsPlayer: return c.SourceIsPlayer();
    case GuardKind::SourceIsNotPlayer: return !c.SourceIsPlayer();
    case GuardKind::Service0: return c.serviceType == 0;
    // Comparing with negated flips the answer: for "not T carries 312", a T that carries it gives
    // true != true, so the guard fails.
    case GuardKind::Carries: return c.ops->Carries(c[g.who], Pick(g.effect, c)) != g.negated;
    case GuardKind::Runs: return c.ops->Runs(c[g.who], Pick(g.effect, c)) != g.negated;
  }
  return false;
}

void RunStart(const Step& s, SkillRowContext& c) {
  RowStart start;
  start.effect = Pick(s.effect, c);
  // An Actor start takes the id of the named object, ByTarget takes the context's target id even
  // when no such object is present, and Unowned gives 0.
  start.owner = s.owner == StartOwner::Actor ? c[s.who].id : s.owner == StartOwner::ByTarget ? c.targetId : 0;
  if (s.point.kind != PointKind::None) start.position = PointOf(s.point, c);
  if (s.toward) start.target = c[*s.toward].id;
  if (s.extra) start.extra = RowValue(*s.extra, c);
  start.delayMs = s.delayMs;
  // This comes after the fixed delay, so a step holding both uses the one from the frame delay.
  if (s.delayByFrame) start.delayMs = FrameDelayMs(c);
  start.scale = s.scale;
  start.cue = s.cue;
  c.ops->Start(start);
}

void RunStep(const Step& s, SkillRowContext& c) {
  SkillRowOps& ops = *c.ops;
  // For steps that name no actor this is the default S, possibly absent; the cases that use x are
  // those whose parse recorded the object in names.
  const RowObject& x = c[s.who];
  switch (s.action) {
    case ActionKind::Attach:
      ops.Attach(x, Pick(s.effect, c),
                 s.point.kind == PointKind::None ? std::nullopt : std::optional<C3dVector>(PointOf(s.point, c)));
      break;
    case ActionKind::Restart:
      // The end message goes first, since sent after the attach it would name the effect just
      // started. It is sent once, unlike Clear, which repeats while the effect is carried.
      ops.MessageActor(x, ActorMsg::EndEffect, Pick(s.effect, c), 0, 0);
      ops.Attach(x, Pick(s.effect, c), std::nullopt);
      break;
    case ActionKind::Clear: ClearEffect(ops, x, Pick(s.effect, c)); break;
    case ActionKind::Stop: ops.MessageActor(x, ActorMsg::EndEffect, Pick(s.effect, c), 0, 0); break;
    case ActionKind::Start: RunStart(s, c); break;
    case ActionKind::Sound: {
      C3dVector at = PointOf(s.point, c);
      if (s.soundAt) {
        const C3dVector a = ops.Position(c[s.soundAt->first]);
        const C3dVector b = ops.Position(c[s.soundAt->second]);
        // The sound's place is the difference of the two positions with the height dropped: x 10
        // and x 4 give 6. It replaces the point worked out above.
        at = {a.x - b.x, 0.0f, a.z - b.z};
      }
      ops.Sound(s.text, at);
      break;
    }
    case ActionKind::Shake: ops.Shake(); break;
    case ActionKind::State: ops.ChangeState(x, s.numbers[0]); break;
    case ActionKind::Play: ops.ActionPlay(x, s.numbers); break;
    case ActionKind::Interval: ops.ActionInterval(x, s.numbers[0]); break;
    case ActionKind::Number: ops.MessageActor(x, ActorMsg::ShowNumber, RowValue(s.values[0], c), s.colour, 114); break;
    case ActionKind::Msg: {
      // Values the row leaves out are sent as 0.
      int64_t v[3] = {0, 0, 0};
      for (size_t i = 0; i < s.values.size() && i < 3; ++i) v[i] = RowValue(s.values[i], c);
      ops.MessageActor(x, static_cast<ActorMsg>(s.numbers[0]), v[0], v[1], v[2]);
      break;
    }
    case ActionKind::Toward:
      // Without "level=" the context's level is used.
      ops.Toward(Pick(s.effect, c), c[Obj::S], c[Obj::T], s.values.empty() ? c.level : RowValue(s.values[0], c));
      break;
    case ActionKind::Rolling: ops.RollingCutter(c[Obj::S]); break;
    // The custom step gets the same mutable context, so what it changes is seen by the guards and
    // steps after it.
    case ActionKind::Call: s.call(c); break;
  }
}

// Tests each object whose bit is set in the mask; an empty mask is satisfied, so steps and stops
// that name nothing pass.
bool AllPresent(uint8_t names, const SkillRowContext& c) {
  for (int i = 0; i < kObjCount; ++i)
    if ((names & (1u << i)) && !c.objects[i].present) return false;
  return true;
}

}  // namespace

void ClearEffect(SkillRowOps& ops, const RowObject& x, int effect) {
  // Carries is asked again before each message, so an effect that is not carried gets no message
  // and several copies are ended one by one, up to the round limit.
  for (int round = 0; round < kClearRounds && ops.Carries(x, effect); ++round)
    ops.MessageActor(x, ActorMsg::EndEffect, effect, 0, 0);
}

void RunSkillRow(const SkillRow& row, SkillRowContext& context) {
  if (!context.ops || !AllPresent(row.stops, context)) return;
  // The letter tags are set from the array index, so the operations can tell which object they got
  // whatever the caller filled in.
  for (int i = 0; i < kObjCount; ++i) context.objects[i].who = static_cast<Obj>(i);
  for (const Step& step : row.steps) {
    // Presence is tested before the guard because a guard may ask the operations about its object,
    // and those expect it to be present. Guards are tested just before their own step, so they see
    // what earlier steps of the row have done.
    if (!AllPresent(step.names, context)) continue;
    if (!GuardHolds(step.guard, context)) continue;
    RunStep(step, context);
  }
}

}  // namespace skillrows
