#pragma once
// Language objects. One is current for the whole run (chosen from the language
// type of the client-info file; the program's top object owns the objects and
// hands them down): it knows the folder of localised files, the
// keyboard language and the code page in which typed text is stored, the
// charset tag put in front of texts, how to step over a character, and it owns
// the text-input buffer of the focused edit control with the IME state.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/text/FileSource.h"
#include "shell/text/PhoneticKeys.h"
#include "shell/text/ThaiWordBreaker.h"

class GameFiles;
struct ClientInfoSettings;
class ResourceStore;
class WindowSystem;

// Code-page helpers for 8-bit texts.
// Whether b is a lead byte of a double-byte character in the code page.
bool IsDbcsLeadByte(int codePage, uint8_t b);
// The position after the character at text[pos] (never beyond length; a lead
// byte at the end or before a NUL counts as one byte).
size_t CharNextInCodePage(int codePage, std::string_view text, size_t pos);
// The start of the character before pos.
size_t CharPrevInCodePage(int codePage, std::string_view text, size_t pos);
// CClientState::ReplaceUnderscores: '_' becomes a blank, stepping by characters
// of the code page (a '_' that is a trail byte stays).
std::string ReplaceUnderscores(const std::string& text, int codePage);

// Font charset of a Windows language id, its code page, and both combined.
int LangIdToCharset(uint16_t languageId);
int CharsetToCodePage(int charset);
int LangIdToCodePage(uint16_t languageId);

// Where a text buffer reads whether Shift or Ctrl (a virtual key) is held.
using ModifierSource = std::function<bool(uint32_t virtualKey)>;

class CLanguage {
 public:
  // The code page comes from the run's edition settings (null: the defaults).
  explicit CLanguage(const ClientInfoSettings* info = nullptr);
  virtual ~CLanguage();
  CLanguage(const CLanguage&) = delete;
  CLanguage& operator=(const CLanguage&) = delete;

  // Slot 1, 2: the reading text (only the Chinese object has one).
  virtual const char* GetReadingText();
  virtual int GetReadingLength();
  // Slot 3: the virtual key the IME took.
  virtual void OnProcessKey(uint32_t virtualKey);
  // Slot 4: IME and input-language messages; *handled is 1 for the messages it
  // takes, 0 otherwise. Returns 0.
  virtual intptr_t OnWindowMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                                   int* handled);
  // Slot 5: the position after the character at text[pos], in the global code page.
  virtual size_t NextChar(std::string_view text, size_t pos);
  // Slot 6: reads the composition string into compositionText.
  virtual void UpdateCompositionString();
  // Slots 7, 8, 9.
  virtual void OnStartComposition();
  virtual void OnEndComposition();
  virtual void OnCompositionChanged();

  // The charset tag "|xx" put in front of texts while the multi-charset flag is
  // on (of userLanguage when the flag is set, else of keyboardLanguage); empty
  // when it is off.
  std::string GetCharsetTag(int useUserLanguage) const;
  // languageFolder + name when that file exists (".txt" and ".xml" names among
  // the files, others among the resources), else name. Language types 0, 2 and
  // 20 always give name.
  // Without files and resources bound, nothing exists.
  std::string GetLocalizedPath(std::string_view name) const;
  // The ports the object asks: the files and resources for localised names,
  // the window manager for the macro answer's paste guard (null: none).
  void Bind(GameFiles* files, ResourceStore* resources, WindowSystem* windows);
  // The edition settings read from now on (null: the defaults).
  void SetClientInfo(const ClientInfoSettings* info) { info_ = info; }
  // Where the buffer reads the Shift and Ctrl keys (empty: the keyboard).
  void SetModifierReader(ModifierSource source) { modifiers_ = std::move(source); }
  // Chooses the code page again, as a new object would.
  void ChooseCodePage();
  // The code page of the text typed with a keyboard language: codePage for
  // the keyboard language in force, else the one a switch to it gives.
  int TypedTextCodePage(uint16_t keyboard) const;
  // Candidate index converted into codePage; empty past the count or when it
  // does not fit 255 bytes.
  std::string GetCandidateText(int index) const;

  // --- the text-input buffer ---
  void InsertText(std::string_view text);
  int InsertTextEx(std::string_view text);
  void DeleteSelection();
  void SetSelection(int anchor, int caret);
  void GetSelection(int* anchor, int* caret) const;
  void GetSelectionRange(int* start, int* end) const;
  void CaretPrevChar();
  void CaretNextChar();
  void MoveCaretLeft(int n);
  void MoveCaretRight(int n);
  void SetMasked(bool masked);
  void GetDisplayText(std::string* out) const;
  void ResetInput();
  void CancelComposition();
  void Copy();
  void Cut();
  void Paste();
  void OnChar(uint32_t character, intptr_t lParam);
  void OnKeyDown(uint32_t virtualKey, intptr_t lParam);
  void RefreshCandidates();
  void ReadCompositionCursor();
  void ReadResultString();

  // Fields.
  std::vector<std::u16string> candidates;  // the IME's candidate list
  int32_t candidateCount = 0;
  int32_t candidatePageSize = 0;
  int32_t candidateSelection = 0;
  std::string text;
  int32_t caret = 0;
  int32_t anchor = 0;
  std::string readingText;
  std::string compositionText;
  int32_t compositionCursor = 0;
  uint8_t masked = 0;
  uint16_t keyboardLanguage = 0;
  int32_t codePage = 0;
  std::string languageFolder;
  uint16_t userLanguage = 0;

 protected:
  // The code page in which the buffer's characters are stepped.
  int StepCodePage() const;
  void InsertAtCaret(std::string_view bytes);

 protected:
  const ClientInfoSettings& Info() const;

 private:
  const ClientInfoSettings* info_ = nullptr;
  GameFiles* files_ = nullptr;
  ResourceStore* resources_ = nullptr;
  WindowSystem* windows_ = nullptr;
  ModifierSource modifiers_;
  // The window whose message OnWindowMessage handles (null otherwise).
  const void* imeWindow_ = nullptr;
  bool ShiftDown() const;
  bool CtrlDown() const;
};

// Right-to-left texts (Arabic).
class CLanguageARB : public CLanguage {
 public:
  void OnCharRtl(uint32_t character, intptr_t lParam);
  void OnKeyDownRtl(uint32_t virtualKey, intptr_t lParam);
  int32_t rightToLeft = 0;
};

// Thai: the word-break lexicon ("..\ftwrk.lex", read from files) is loaded
// at construction; without files there is no lexicon file to read.
class CLanguageTH : public CLanguage {
 public:
  explicit CLanguageTH(std::unique_ptr<FileSource> files = nullptr);
  size_t NextChar(std::string_view text, size_t pos) override;
  CThaiWordBreaker& WordBreaker() { return breaker_; }
  // Whether a lexicon object could be made.
  uint8_t lexiconLoaded = 0;

 private:
  std::unique_ptr<FileSource> files_;
  CThaiWordBreaker breaker_;
};

// Chinese: phonetic key composition with a reading text (the syllable typed
// so far, in Big5).
class CLanguageTC : public CLanguage {
 public:
  ~CLanguageTC() override;
  const char* GetReadingText() override;
  int GetReadingLength() override;
  void OnProcessKey(uint32_t virtualKey) override;
  void UpdateCompositionString() override;
  void OnEndComposition() override;
  void OnCompositionChanged() override;
  CPhoneticKeys phonetic;
};

// The ports the language objects ask.
struct LanguagePorts {
  GameFiles* files = nullptr;
  ResourceStore* resources = nullptr;
  WindowSystem* windows = nullptr;
  // The run's edition settings (null: the defaults).
  const ClientInfoSettings* clientInfo = nullptr;
};

// The language objects of a run: the four kinds, each made on first use, the
// current one and the ports they are bound to. Tests make their own.
class LanguageObjects {
 public:
  LanguageObjects();
  ~LanguageObjects();
  LanguageObjects(const LanguageObjects&) = delete;
  LanguageObjects& operator=(const LanguageObjects&) = delete;

  // The current language object (a plain CLanguage until one is chosen).
  CLanguage* Current();
  void SetCurrent(CLanguage* language);
  // The object of a kind: 0 CLanguage, 1 TC, 2 TH, 3 ARB (others: 0).
  CLanguage* Object(int kind);
  // Binds every object, the existing ones and those made later, to the ports
  // (nulls unbind); returns the previous binding. The shell binds them for its
  // lifetime.
  LanguagePorts Bind(LanguagePorts ports);

 private:
  class ProgramFiles;
  LanguagePorts binding_;
  std::unique_ptr<CLanguage> objects_[4];
  CLanguage* current_ = nullptr;
  // The current object, as the rule of the typed characters' code page sees
  // it (the rule answers the active code page once the objects are gone).
  std::shared_ptr<CLanguage*> typedTextLanguage_;
};
