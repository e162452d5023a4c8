#pragma once
// The journal of the map-server handlers' feature ports, for the tests and
// the mapscript tool. A port is a pure interface of src/; its recording
// (RecordingChatPort for ChatPort, ...) is written once here: each method's
// body says how its call reads as one line and under which key it asks for
// an answer, and hands both to the PortCalls it was made with, which keeps
// every line and answers from its facts (answerers registered by key).
//
//   class RecordingChatPort : public ChatPort, public RecordedPort {
//    public:
//     using RecordedPort::RecordedPort;
//     void Chat(int type, std::string_view text) override { Record("chat", type, text); }
//     bool IsFriend(std::string_view name) override { return Ask<bool>("friend", name); }
//   };
//
// The journal's text of a value: integers in decimal, texts quoted (printable
// ASCII as it is, quotes and backslashes escaped, other bytes as \xNN), and
// whatever a feature adds with an AppendJournal overload of its own type.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// A journal's text form of bytes: printable ASCII as it is, quotes and
// backslashes escaped, every other byte as \xNN (without the quotes).
std::string JournalQuote(std::string_view text);

namespace journal {

// Pieces of a line: a word as it stands, a named field ("kind=2"), a number
// in hexadecimal of a width ("00FFFF").
struct Word {
  std::string_view text;
};
struct Hex {
  uint64_t value;
  int width;
};
template <class T>
struct Field {
  Field(std::string_view n, const T& v) : name(n), value(v) {}
  std::string_view name;
  const T& value;
};
template <class T>
Field(std::string_view, const T&) -> Field<T>;

inline void AppendJournal(std::string& line, Word w) { line += w.text; }
void AppendJournal(std::string& line, Hex h);
inline void AppendJournal(std::string& line, std::string_view text) { line += '"' + JournalQuote(text) + '"'; }
inline void AppendJournal(std::string& line, const std::string& text) { AppendJournal(line, std::string_view(text)); }
inline void AppendJournal(std::string& line, const char* text) { AppendJournal(line, std::string_view(text)); }
inline void AppendJournal(std::string& line, bool on) { line += on ? "on" : "off"; }
template <class T>
  requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
void AppendJournal(std::string& line, T value) {
  line += std::to_string(value);
}
template <class T>
  requires std::is_enum_v<T>
void AppendJournal(std::string& line, T value) {
  line += std::to_string(static_cast<std::underlying_type_t<T>>(value));
}
template <class T>
void AppendJournal(std::string& line, const Field<T>& field) {
  line += field.name;
  line += '=';
  AppendJournal(line, field.value);
}

// A text as a journal writes it: quoted and escaped.
inline std::string Quoted(std::string_view text) { return '"' + JournalQuote(text) + '"'; }
// A number in hexadecimal digits (upper case) of at least a width.
std::string HexText(uint64_t value, int width);

// "key a b c": the key, then each value's text after a space.
template <class... A>
std::string Line(std::string_view key, const A&... values) {
  std::string line(key);
  ((line += ' ', AppendJournal(line, values)), ...);
  return line;
}

}  // namespace journal

class PortCalls {
 public:
  virtual ~PortCalls() = default;

  // A call of a recording port, as its line.
  virtual void Called(std::string_view key, std::string_view line) = 0;
  // A question that no answerer took (no line in a journal).
  virtual void Asked(std::string_view key) { (void)key; }

  // What answers the questions asked under a key (a journal's facts): a
  // function (a lambda) of exactly the value types the port passes.
  template <class F>
  void Answer(std::string key, F answer) {
    answers_[std::move(key)] = std::function{std::move(answer)};
  }
  // What a call under a key changes besides its line (a journal's facts: a
  // window made is open afterwards), a function of the call's value types.
  template <class F>
  void OnCall(std::string key, F effect) {
    effects_[std::move(key)] = std::function{std::move(effect)};
  }

  template <class R, class... A>
  std::optional<R> AnswerFor(std::string_view key, const A&... values) {
    const auto it = answers_.find(key);
    if (it == answers_.end()) return std::nullopt;
    if (const auto* answer = std::any_cast<std::function<R(A...)>>(&it->second)) return (*answer)(values...);
    Mismatch(key);
    return std::nullopt;
  }
  template <class... A>
  void RunEffect(std::string_view key, const A&... values) {
    const auto it = effects_.find(key);
    if (it == effects_.end()) return;
    if (const auto* effect = std::any_cast<std::function<void(A...)>>(&it->second))
      (*effect)(values...);
    else
      Mismatch(key);
  }

 protected:
  // An answerer or effect registered with other value types than the port passes.
  virtual void Mismatch(std::string_view key) { Called(key, "answer of another type for " + std::string(key)); }

 private:
  std::map<std::string, std::any, std::less<>> answers_;
  std::map<std::string, std::any, std::less<>> effects_;
};

// The base of every recording port: what its bodies write and ask with.
class RecordedPort {
 public:
  explicit RecordedPort(PortCalls& calls) : calls_(&calls) {}
  virtual ~RecordedPort() = default;

 protected:
  // A call: its line, then its effect on the facts.
  template <class... A>
  void Record(std::string_view key, const A&... values) {
    calls_->Called(key, journal::Line(key, values...));
    calls_->RunEffect(key, values...);
  }
  // A call written with a line of its own form (the key still names it).
  void RecordLine(std::string_view key, std::string_view line) { calls_->Called(key, line); }
  // What a call changes in the facts, without a line of its own (a call
  // that also writes a line says that with RecordLine first).
  template <class... A>
  void Effect(std::string_view key, const A&... values) {
    calls_->RunEffect(key, values...);
  }
  // A call that a journal does not write (nothing to show in it).
  void Unrecorded(std::string_view key) { calls_->Asked(key); }
  // A question: the facts' answer, or the fallback.
  template <class R, class... A>
  R Ask(std::string_view key, const A&... values) {
    return AskOr<R>(R{}, key, values...);
  }
  template <class R, class... A>
  R AskOr(R fallback, std::string_view key, const A&... values) {
    if (std::optional<R> answer = calls_->AnswerFor<R>(key, values...)) return *std::move(answer);
    calls_->Asked(key);
    return fallback;
  }
  PortCalls& Calls() { return *calls_; }

 private:
  PortCalls* calls_;
};
