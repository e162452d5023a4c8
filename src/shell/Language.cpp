#include "shell/Language.h"

#include <algorithm>
#include <cstring>

#include "platform/input/Clipboard.h"
#include "platform/text/CodePage.h"
#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "platform/input/WindowMessages.h"
#include "shell/ClientInfo.h"
#include "shell/Ports.h"

using namespace platform;

// ---------------------------------------------------------------------------
// Code pages

bool IsDbcsLeadByte(int codePage, uint8_t b) {
  switch (codePage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
  }
}

size_t CharNextInCodePage(int codePage, std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  if (text[pos] == '\0') return pos;
  if (IsDbcsLeadByte(codePage, static_cast<uint8_t>(text[pos])) && pos + 1 < text.size() && text[pos + 1] != '\0')
    return pos + 2;
  return pos + 1;
}

size_t CharPrevInCodePage(int codePage, std::string_view text, size_t pos) {
  if (pos == 0) return 0;
  if (pos > text.size()) pos = text.size();
  size_t p = 0, last = 0;
  while (p < pos) {
    last = p;
    size_t next = CharNextInCodePage(codePage, text, p);
    if (next == p) next = p + 1;  // a NUL inside the buffer is one character
    p = next;
  }
  return last;
}

int LangIdToCharset(uint16_t languageId) {
  switch (languageId & 0x3FF) {
    case 1: return 178;
    case 2:
    case 25:
    case 34:
    case 35: return 204;
    case 4:
      // Traditional (Taiwan) and simplified (China); the other Chinese regions
      // (Hong Kong and Macau write traditional, Singapore simplified) follow
      // their script.
      switch (languageId >> 10) {
        case 1:
        case 3:
        case 5: return 136;
        case 2:
        case 4: return 134;
        default: return 0;
      }
    case 5:
    case 14:
    case 21:
    case 24:
    case 26:
    case 27:
    case 36:
    case 47: return 238;
    case 8: return 161;
    case 13: return 177;
    case 17: return 128;
    case 18: return 129;
    case 30: return 222;
    case 31: return 162;
    case 37:
    case 38:
    case 39: return 186;
    case 42: return 163;
    default: return 0;
  }
}

int CharsetToCodePage(int charset) {
  switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 1252;
  }
}

int LangIdToCodePage(uint16_t languageId) { return CharsetToCodePage(LangIdToCharset(languageId)); }

// ---------------------------------------------------------------------------
// CLanguage

CLanguage::CLanguage(const ClientInfoSettings* info) : info_(info) {
  keyboardLanguage = GetKeyboardLanguageId();
  switch (GetUserLanguageId() & 0x3FF) {
    case 7: languageFolder = "german\\"; userLanguage = 7; break;
    case 16: languageFolder = "italian\\"; userLanguage = 16; break;
    case 22: languageFolder = "portuguese\\"; userLanguage = 22; break;
    case 31: languageFolder = "turkish\\"; userLanguage = 31; break;
    default: languageFolder = "english\\"; userLanguage = 9; break;
  }
  ChooseCodePage();
}

const ClientInfoSettings& CLanguage::Info() const {
  static const ClientInfoSettings defaults;
  return info_ ? *info_ : defaults;
}

void CLanguage::ChooseCodePage() {
  const ClientInfoSettings& info = Info();
  codePage = info.multiCharset ? LangIdToCodePage(keyboardLanguage) : info.codePage;
  if (info.languageType == 15) codePage = 1258;
}

int CLanguage::TypedTextCodePage(uint16_t keyboard) const {
  if (keyboard == keyboardLanguage) return codePage;
  return Info().multiCharset ? LangIdToCodePage(keyboard) : Info().codePage;
}

CLanguage::~CLanguage() = default;

const char* CLanguage::GetReadingText() { return readingText.c_str(); }
int CLanguage::GetReadingLength() { return static_cast<int>(readingText.size()); }
void CLanguage::OnProcessKey(uint32_t) {}
void CLanguage::OnStartComposition() {}
void CLanguage::OnEndComposition() {}
void CLanguage::OnCompositionChanged() {}

size_t CLanguage::NextChar(std::string_view t, size_t pos) { return CharNextInCodePage(Info().codePage, t, pos); }

int CLanguage::StepCodePage() const { return codePage; }

std::string CLanguage::GetCharsetTag(int useUserLanguage) const {
  if (!Info().multiCharset) return std::string();
  char buffer[20];
  std::snprintf(buffer, sizeof(buffer), "|%02x", LangIdToCharset(useUserLanguage ? userLanguage : keyboardLanguage));
  return buffer;
}

std::string CLanguage::GetLocalizedPath(std::string_view name) const {
  int lt = Info().languageType;
  if (lt == 0 || lt == 2 || lt == 20) return std::string(name);
  std::string built = languageFolder + std::string(name);
  // The path must fit the 260-byte path buffer.
  if (built.size() >= 260) return std::string(name);
  bool exists = (name.find(".txt") != std::string_view::npos || name.find(".xml") != std::string_view::npos)
                    ? files_ && files_->GameFileExists(built)
                    : resources_ && resources_->ResourceExists(built);
  return exists ? built : std::string(name);
}

std::string ReplaceUnderscores(const std::string& text, int codePage) {
  std::string out = text;
  for (size_t i = 0; i < out.size();) {
    if (out[i] == '_') out[i] = ' ';
    size_t next = CharNextInCodePage(codePage, out, i);
    i = next > i ? next : i + 1;
  }
  return out;
}

void CLanguage::Bind(GameFiles* files, ResourceStore* resources, WindowSystem* windows) {
  files_ = files;
  resources_ = resources;
  windows_ = windows;
}

std::string CLanguage::GetCandidateText(int index) const {
  if (index < 0 || index >= candidateCount || index >= static_cast<int>(candidates.size())) return std::string();
  std::string converted = Utf16ToMultiByte(codePage, candidates[index]);
  if (converted.size() > 255) return std::string();
  return converted;
}

// --- the text-input buffer ---

void CLanguage::InsertAtCaret(std::string_view bytes) {
  size_t at = std::min<size_t>(static_cast<size_t>(std::max(caret, 0)), text.size());
  text.insert(at, bytes);
  caret = anchor = static_cast<int32_t>(at + bytes.size());
}

void CLanguage::InsertText(std::string_view t) {
  DeleteSelection();
  size_t nul = t.find('\0');
  if (nul != std::string_view::npos) t = t.substr(0, nul);
  InsertAtCaret(t);
}

int CLanguage::InsertTextEx(std::string_view t) {
  InsertText(t);
  return caret;
}

void CLanguage::DeleteSelection() {
  int start, end;
  GetSelectionRange(&start, &end);
  start = std::clamp(start, 0, static_cast<int>(text.size()));
  end = std::clamp(end, 0, static_cast<int>(text.size()));
  if (start == end) return;
  text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
  caret = anchor = start;
}

void CLanguage::SetSelection(int newAnchor, int newCaret) {
  int len = static_cast<int>(text.size());
  anchor = std::clamp(newAnchor, 0, len);
  caret = std::clamp(newCaret, 0, len);
}

void CLanguage::GetSelection(int* outAnchor, int* outCaret) const {
  *outAnchor = anchor;
  *outCaret = caret;
}

void CLanguage::GetSelectionRange(int* start, int* end) const {
  *start = std::min(anchor, caret);
  *end = std::max(anchor, caret);
}

void CLanguage::CaretPrevChar() {
  if (caret < 0) caret = 0;
  if (caret == 0) return;
  caret = static_cast<int32_t>(CharPrevInCodePage(StepCodePage(), text, static_cast<size_t>(caret)));
}

void CLanguage::CaretNextChar() {
  int len = static_cast<int>(text.size());
  if (caret > len) caret = len;
  if (caret >= len) return;
  if (caret < 0) caret = 0;
  size_t next = CharNextInCodePage(StepCodePage(), text, static_cast<size_t>(caret));
  if (next == static_cast<size_t>(caret)) next = caret + 1;
  caret = static_cast<int32_t>(next);
}

bool CLanguage::ShiftDown() const { return modifiers_ ? modifiers_(VK_SHIFT) : IsModifierDown(VK_SHIFT); }
bool CLanguage::CtrlDown() const { return modifiers_ ? modifiers_(VK_CONTROL) : IsModifierDown(VK_CONTROL); }

void CLanguage::MoveCaretLeft(int n) {
  if (caret == 0) return;
  if (caret < 0) {
    caret = 0;
  } else if (caret - n >= 0) {
    caret -= n;
  }
  if (!ShiftDown()) anchor = caret;
}

void CLanguage::MoveCaretRight(int n) {
  int len = static_cast<int>(text.size());
  if (caret == len) return;
  if (caret > len) {
    caret = len;
  } else if (caret + n <= len) {
    caret += n;
  }
  if (!ShiftDown()) anchor = caret;
}

void CLanguage::SetMasked(bool m) { masked = m ? 1 : 0; }

void CLanguage::GetDisplayText(std::string* out) const {
  *out = text;
  if (!compositionText.empty()) {
    size_t at = std::min<size_t>(static_cast<size_t>(std::max(caret, 0)), out->size());
    out->insert(at, compositionText);
  }
}

void CLanguage::CancelComposition() { ImeCancelComposition(); }

void CLanguage::ResetInput() {
  CancelComposition();
  text.clear();
  caret = anchor = 0;
  readingText.clear();
  compositionText.clear();
  candidateCount = 0;
}

void CLanguage::Copy() {
  int start, end;
  GetSelectionRange(&start, &end);
  start = std::clamp(start, 0, static_cast<int>(text.size()));
  end = std::clamp(end, 0, static_cast<int>(text.size()));
  if (start == end) return;
  std::string selected = masked ? std::string(static_cast<size_t>(end - start), '*')
                                : text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  // The clipboard holds the text itself, whatever the program's code page.
  SetClipboardText(selected, codePage);
}

void CLanguage::Cut() {
  Copy();
  DeleteSelection();
}

void CLanguage::Paste() {
  if (windows_ && windows_->IsFocusOnMacroAnswer()) return;
  std::string clip = GetClipboardText(codePage);
  if (clip.empty()) return;
  InsertText(clip);
}

void CLanguage::OnChar(uint32_t c, intptr_t) {
  if (c == 8) {
    int start, end;
    GetSelectionRange(&start, &end);
    if (start == end) CaretPrevChar();
    DeleteSelection();
    return;
  }
  if (c < 32) return;
  DeleteSelection();
  char bytes[4];
  size_t n = 0;
  for (; n < 4; ++n) {
    bytes[n] = static_cast<char>((c >> (8 * n)) & 0xFF);
    if (bytes[n] == '\0') break;
  }
  InsertAtCaret(std::string_view(bytes, n));
}

void CLanguage::OnKeyDown(uint32_t k, intptr_t) {
  if (ShiftDown()) {
    switch (k) {
      case VK_END: caret = static_cast<int32_t>(text.size()); break;
      case VK_HOME: caret = 0; break;
      case VK_LEFT: CaretPrevChar(); break;
      case VK_RIGHT: CaretNextChar(); break;
      case VK_INSERT: Paste(); break;
      case VK_DELETE:
        Copy();
        DeleteSelection();
        break;
      default: break;
    }
    return;
  }
  if (CtrlDown()) {
    switch (k) {
      case 'C': Copy(); return;
      case 'V': Paste(); return;
      case 'X':
        Copy();
        DeleteSelection();
        return;
      default: break;
    }
  }
  switch (k) {
    case VK_END: caret = anchor = static_cast<int32_t>(text.size()); break;
    case VK_HOME: caret = anchor = 0; break;
    case VK_LEFT:
      CaretPrevChar();
      anchor = caret;
      break;
    case VK_RIGHT:
      CaretNextChar();
      anchor = caret;
      break;
    case VK_DELETE: {
      int start, end;
      GetSelectionRange(&start, &end);
      if (start == end) CaretNextChar();
      DeleteSelection();
      break;
    }
    default: break;
  }
}

void CLanguage::RefreshCandidates() {
  // The list of the input method the program speaks to itself; one that
  // draws its own list (through SDL) hands none over.
  ImeCandidates list = ImeHasContext(imeWindow_) ? ImeCandidateList() : ImeCandidates{};
  candidates = std::move(list.items);
  candidateCount = static_cast<int32_t>(candidates.size());
  candidateSelection = candidateCount > 0 ? std::clamp(list.selection, 0, candidateCount - 1) : 0;
  candidatePageSize = std::min(list.pageSize, 9);
}

void CLanguage::UpdateCompositionString() {
  if (!ImeHasContext(imeWindow_)) {
    compositionText.clear();
    return;
  }
  std::u16string composition = ImeCompositionString();
  if (composition.size() > 256) composition.resize(256);
  std::string converted = Utf16ToMultiByte(codePage, composition);
  compositionText = converted.size() > 255 ? std::string() : converted;
}

void CLanguage::ReadCompositionCursor() {
  if (!ImeHasContext(imeWindow_)) {
    compositionText.clear();
    return;
  }
  // The cursor as a byte offset into the converted composition string.
  std::u16string composition = ImeCompositionString();
  size_t units = std::min<size_t>(static_cast<size_t>(std::max(ImeCursorPos(), 0)), composition.size());
  compositionCursor = static_cast<int32_t>(Utf16ToMultiByte(codePage, composition.substr(0, units)).size());
}

void CLanguage::ReadResultString() {
  if (!ImeHasContext(imeWindow_)) {
    compositionText.clear();
    return;
  }
  std::u16string result = ImeResultString();
  if (result.size() > 256) result.resize(256);
  std::string converted = Utf16ToMultiByte(codePage, result);
  if (converted.size() > 255) return;  // does not fit: nothing is inserted
  DeleteSelection();
  InsertAtCaret(converted);
}

intptr_t CLanguage::OnWindowMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                                    int* handled) {
  // The input method's strings are read from the input context of the window
  // whose message this is, while it is handled.
  imeWindow_ = window;
  struct ImeWindowReset {
    const void*& slot;
    ~ImeWindowReset() { slot = nullptr; }
  } reset{imeWindow_};
  *handled = 1;
  switch (message) {
    case WM_INPUTLANGCHANGE:
      keyboardLanguage = LoWord(static_cast<uintptr_t>(lParam));
      codePage = Info().multiCharset ? LangIdToCodePage(keyboardLanguage) : Info().codePage;
      break;
    case WM_IME_STARTCOMPOSITION:
      OnStartComposition();
      DeleteSelection();
      break;
    case WM_IME_ENDCOMPOSITION:
      OnEndComposition();
      compositionText.clear();
      break;
    case WM_IME_COMPOSITION:
      if (lParam & GCS_COMPSTR) {
        UpdateCompositionString();
        OnCompositionChanged();
      }
      if (lParam & GCS_CURSORPOS) ReadCompositionCursor();
      if (lParam & GCS_RESULTSTR) ReadResultString();
      break;
    case WM_IME_NOTIFY:
      if (wParam == IMN_CHANGECANDIDATE || wParam == IMN_OPENCANDIDATE)
        RefreshCandidates();
      else if (wParam == IMN_CLOSECANDIDATE)
        candidateCount = 0;
      break;
    default: *handled = 0; break;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Subclasses

void CLanguageARB::OnCharRtl(uint32_t c, intptr_t lParam) {
  if (c == 9 || c == 10 || c == 13 || c == 27) return;
  if (c == 8) {
    OnChar(c, lParam);
    return;
  }
  DeleteSelection();
  char bytes[4];
  size_t n = 0;
  for (; n < 4; ++n) {
    bytes[n] = static_cast<char>((c >> (8 * n)) & 0xFF);
    if (bytes[n] == '\0') break;
  }
  InsertAtCaret(std::string_view(bytes, n));
  rightToLeft = (c < 32 || c >= 128) ? 1 : 0;
}

void CLanguageARB::OnKeyDownRtl(uint32_t k, intptr_t lParam) {
  if (rightToLeft && (k == VK_HOME || k == VK_END)) k = k == VK_HOME ? VK_END : VK_HOME;
  OnKeyDown(k, lParam);
}

CLanguageTH::CLanguageTH(std::unique_ptr<FileSource> files) : files_(std::move(files)), breaker_(files_.get()) {
  lexiconLoaded = breaker_.Load() ? 1 : 0;
}

size_t CLanguageTH::NextChar(std::string_view t, size_t pos) { return CLanguage::NextChar(t, pos); }

CLanguageTC::~CLanguageTC() = default;

const char* CLanguageTC::GetReadingText() {
  readingText = phonetic.BuildReadingText();
  return readingText.c_str();
}

int CLanguageTC::GetReadingLength() { return phonetic.GetReadingLength(); }
void CLanguageTC::OnProcessKey(uint32_t virtualKey) { phonetic.OnProcessKey(virtualKey); }
void CLanguageTC::UpdateCompositionString() { CLanguage::UpdateCompositionString(); }
void CLanguageTC::OnEndComposition() { phonetic.OnEndComposition(); }
void CLanguageTC::OnCompositionChanged() { phonetic.OnCompositionChanged(); }

// ---------------------------------------------------------------------------
// The objects

// The program's own files through the game files the objects are bound to.
class LanguageObjects::ProgramFiles : public FileSource {
 public:
  explicit ProgramFiles(const LanguagePorts& binding) : binding_(binding) {}
  std::optional<std::string> ReadFile(const std::string& name) override {
    return binding_.files ? binding_.files->ReadProgramFile(name) : std::nullopt;
  }

 private:
  const LanguagePorts& binding_;
};

LanguageObjects::LanguageObjects() = default;
LanguageObjects::~LanguageObjects() = default;

CLanguage* LanguageObjects::Object(int kind) {
  if (kind < 0 || kind > 3) kind = 0;
  if (!objects_[kind]) {
    switch (kind) {
      case 1: objects_[kind] = std::make_unique<CLanguageTC>(); break;
      case 2: objects_[kind] = std::make_unique<CLanguageTH>(std::make_unique<ProgramFiles>(binding_)); break;
      case 3: objects_[kind] = std::make_unique<CLanguageARB>(); break;
      default: objects_[kind] = std::make_unique<CLanguage>(); break;
    }
    objects_[kind]->Bind(binding_.files, binding_.resources, binding_.windows);
    objects_[kind]->SetClientInfo(binding_.clientInfo);
    objects_[kind]->ChooseCodePage();
  }
  return objects_[kind].get();
}

CLanguage* LanguageObjects::Current() {
  if (!current_) SetCurrent(Object(0));
  return current_;
}

void LanguageObjects::SetCurrent(CLanguage* language) {
  current_ = language;
  if (typedTextLanguage_) {
    *typedTextLanguage_ = language;
    return;
  }
  // Characters typed without a composition come in the code page the current
  // object gives the keyboard's language.
  typedTextLanguage_ = std::make_shared<CLanguage*>(language);
  platform::SetTypedTextCodePageRule([slot = std::weak_ptr<CLanguage*>(typedTextLanguage_)](uint16_t keyboard) {
    const std::shared_ptr<CLanguage*> current = slot.lock();
    return current && *current ? (*current)->TypedTextCodePage(keyboard) : platform::GetActiveCodePage();
  });
}

LanguagePorts LanguageObjects::Bind(LanguagePorts ports) {
  LanguagePorts previous = binding_;
  binding_ = ports;
  for (auto& o : objects_)
    if (o) {
      o->Bind(ports.files, ports.resources, ports.windows);
      o->SetClientInfo(ports.clientInfo);
    }
  return previous;
}
