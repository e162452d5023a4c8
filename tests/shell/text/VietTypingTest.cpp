#include <gtest/gtest.h>

#include <string>

#include "shell/text/VietTyping.h"

namespace {

using namespace viet;

// An edit control receiving the characters: message 0x464, backspace 8
// removes one byte, a character is its low byte and its high byte when not 0.
class FakeEdit : public TypingTarget {
 public:
  void Receive(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    ASSERT_EQ(message, 0x464u);
    ASSERT_EQ(lParam, 1);
    if (wParam == 8) {
      if (!text.empty()) text.pop_back();
      ++backspaces;
      return;
    }
    text += static_cast<char>(wParam & 0xFF);
    if ((wParam >> 8) & 0xFF) text += static_cast<char>((wParam >> 8) & 0xFF);
  }
  std::string text;
  int backspaces = 0;
};

// Types the keys the way the caller of the aid does.
std::string Type(int modeKind, const std::string& keys, CVietTyping* typing = nullptr) {
  FakeEdit edit;
  CVietTyping local;
  CVietTyping& t = typing ? *typing : local;
  t.Attach(&edit, CVietTyping::kMakeComposer, modeKind);
  for (char k : keys)
    if (t.OnKey(static_cast<uint8_t>(k))) t.ProcessKey(static_cast<uint8_t>(k));
  return edit.text;
}

TEST(VietTypingTest, LetterTables) {
  const auto& lower = LowerCaseLetters();
  const auto& upper = UpperCaseLetters();
  ASSERT_EQ(lower.size(), 74u);
  ASSERT_EQ(upper.size(), 74u);
  struct Spot {
    int index;
    uint16_t lower, upper;
  };
  const Spot spots[] = {
      {0, 0xEC61, 0xEC41},   // á Á
      {1, 0xCC61, 0xCC41},   // à
      {2, 0xD261, 0xD241},   // ả
      {3, 0xDE61, 0xDE41},   // ã
      {4, 0xF261, 0xF241},   // ạ
      {5, 0x0061, 0x0041},   // a
      {11, 0x00E2, 0x00C2},  // â
      {17, 0x00E3, 0x00C3},  // ă
      {28, 0xF2EA, 0xF2CA},  // ệ
      {35, 0x0069, 0x0049},  // i
      {53, 0x00F5, 0x00D5},  // ơ
      {60, 0xECFD, 0xECDD},  // ứ
      {71, 0x0079, 0x0059},  // y
      {72, 0x0064, 0x0044},  // d
      {73, 0x00F0, 0x00D0},  // đ
  };
  for (const Spot& s : spots) {
    EXPECT_EQ(lower[static_cast<size_t>(s.index)], s.lower) << s.index;
    EXPECT_EQ(upper[static_cast<size_t>(s.index)], s.upper) << s.index;
  }
  // Every vowel entry without a tone has a high byte of 0, every other a tone mark.
  int toned = 0;
  for (int i = 0; i < 72; ++i) toned += (lower[static_cast<size_t>(i)] >> 8) != 0;
  EXPECT_EQ(toned, 60);
  EXPECT_EQ(BaseIndex('a'), 5);
  EXPECT_EQ(BaseIndex('E'), 23);
  EXPECT_EQ(BaseIndex('i'), 35);
  EXPECT_EQ(BaseIndex('o'), 41);
  EXPECT_EQ(BaseIndex('U'), 59);
  EXPECT_EQ(BaseIndex('y'), 71);
  EXPECT_EQ(BaseIndex('d'), 72);
  EXPECT_EQ(BaseIndex('b'), -1);
}

struct TypingCase {
  const char* keys;
  std::string text;  // code page 1258
};

TEST(VietTypingTest, TelexTable) {
  const TypingCase cases[] = {
      {"aa", "\xE2"},                  // â
      {"aaa", "aa"},                   // the third a undoes the circumflex
      {"as", "a\xEC"},                 // á
      {"asf", "a\xCC"},                // à: the tone replaced
      {"uw", "\xFD"},                  // ư
      {"oow", "\xF5"},                 // ơ
      {"awa", "\xE2"},                 // â
      {"aw", "\xE3"},                  // ă
      {"dd", "\xF0"},                  // đ
      {"ddd", "dd"},
      {"ds", "ds"},                    // no tone on d
      {"DD", "\xD0"},                  // Đ
      {"AA", "\xC2"},                  // Â
      {"Dd", "Dd"},
      {"ew", "ew"},                    // no breve or horn on e
      {"uu", "uu"},
      {"ab", "ab"},
      {"vieejt", "vi\xEA\xF2t"},       // việt
      {"tooi", "t\xF4i"},              // tôi
      {"ii", "ii"},                    // i takes no circumflex
      {"awsw", "\xE3\xEC"},            // ắ: the breve again keeps the letter
      {"aasa", "\xE2\xEC"},            // ấ: the circumflex again keeps the letter
      {"uwsw", "\xFD\xEC"},            // ứ
      {"asfsfsfsfsff", "a\xEC" "f"},   // ten modifiers, then the undo gives the letter before the last
  };
  for (const TypingCase& c : cases) EXPECT_EQ(Type(CVietComposer::kTelex, c.keys), c.text) << c.keys;
}

TEST(VietTypingTest, VniTable) {
  const TypingCase cases[] = {
      {"o67", "\xF5"},              // ơ
      {"a1", "a\xEC"},              // á
      {"a12", "a\xCC"},             // à
      {"a11", "a1"},                // the undo removes both bytes of á
      {"e8", "e8"},                 // no breve on e
      {"a68", "\xE3"},              // ă replaces â
      {"u7", "\xFD"},               // ư
      {"u717", "\xFD\xEC"},         // ứ: the horn again keeps the letter
      {"d9", "\xF0"},
      {"d1", "d1"},
      {"a9", "a"},                  // 9 leaves a vowel as it is
      {"e65", "\xEA\xF2"},          // ệ
  };
  for (const TypingCase& c : cases) EXPECT_EQ(Type(CVietComposer::kVni, c.keys), c.text) << c.keys;
}

TEST(VietTypingTest, ReplacingSendsOneBackspacePerByte) {
  FakeEdit edit;
  CVietTyping t;
  t.Attach(&edit, CVietTyping::kMakeComposer, CVietComposer::kTelex);
  for (char k : std::string("as"))
    if (t.OnKey(static_cast<uint8_t>(k))) t.ProcessKey(static_cast<uint8_t>(k));
  EXPECT_EQ(edit.backspaces, 1);
  EXPECT_EQ(t.lastSent, 0xEC61u);
  if (t.OnKey('f')) t.ProcessKey('f');  // á took two bytes
  EXPECT_EQ(edit.backspaces, 3);
  EXPECT_EQ(edit.text, "a\xCC");
}

TEST(VietTypingTest, CtrlAltSwitchesTheAid) {
  CVietTyping t;
  EXPECT_EQ(Type(CVietComposer::kTelex, "aa", &t), "\xE2");
  for (int round = 0; round < 2; ++round) {
    t.OnKeyDown(17);
    t.OnKeyDown(18);
    t.OnKeyUp(18);
    t.OnKeyUp(17);
    EXPECT_EQ(t.enabled, round == 0 ? 0 : 1);
    FakeEdit edit;
    t.target = &edit;
    t.ResetComposer();
    for (char k : std::string("aa"))
      if (t.OnKey(static_cast<uint8_t>(k))) t.ProcessKey(static_cast<uint8_t>(k));
    EXPECT_EQ(edit.text, round == 0 ? "aa" : "\xE2");
  }
  t.OnKeyDown(17);
  t.OnKeyUp(17);  // Ctrl alone does nothing
  EXPECT_EQ(t.enabled, 1);
}

TEST(VietTypingTest, ModesAndComposerState) {
  CVietComposer c;
  EXPECT_FALSE(c.IsComposingKey('a'));  // no mode: nothing composes
  EXPECT_FALSE(c.SetMode(5));
  EXPECT_TRUE(c.mode == nullptr);
  EXPECT_TRUE(c.SetMode(CVietComposer::kTelex));
  EXPECT_NE(dynamic_cast<TELEXInputMode*>(c.mode.get()), nullptr);
  EXPECT_TRUE(c.SetMode(CVietComposer::kVni));
  EXPECT_NE(dynamic_cast<VNIInputMode*>(c.mode.get()), nullptr);
  EXPECT_TRUE(c.IsComposingKey('o'));
  EXPECT_EQ(c.state, kBaseTyped);
  uint16_t letter = 0;
  bool first = false;
  EXPECT_EQ(c.ProcessKey('o', &letter, &first), kComposing);
  EXPECT_TRUE(first);
  EXPECT_EQ(letter, 'o');
  EXPECT_EQ(c.index, 41);
  EXPECT_TRUE(c.IsComposingKey('6'));
  EXPECT_EQ(c.ProcessKey('6', &letter, &first), kComposing);
  EXPECT_FALSE(first);
  EXPECT_EQ(letter, 0xF4);
  EXPECT_FALSE(c.IsComposingKey('x'));  // not a modifier and not a base letter
  EXPECT_EQ(c.state, kIdle);
  EXPECT_EQ(c.count, 0);
  // Without a composer the aid passes keys through.
  FakeEdit edit;
  CVietTyping t;
  t.Attach(&edit, 0, CVietComposer::kTelex);
  EXPECT_FALSE(t.OnKey('a'));
  EXPECT_EQ(edit.text, "a");
  EXPECT_FALSE(t.SetMode(CVietComposer::kVni));
  t.Attach(&edit, CVietTyping::kMakeComposer, CVietComposer::kVni);
  EXPECT_TRUE(t.SetMode(CVietComposer::kVni));
  EXPECT_FALSE(t.SetMode(7));
}

}  // namespace
