/*
 * Turns a book's item id text into a title, a file's contents and a remembered page for the book
 * window. Titles and files both go through the same strict id check, while bookmarks are filed by
 * title in the registry. The registration function ties this to the current language through
 * callbacks, so a change of language takes effect at the next call.
 */
#include "client/book/ClientBookWindow.h"

#include <charconv>

#include "client/ClientObjects.h"
#include "resource/File.h"
#include "script/ItemInstance.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "ui/book/BookText.h"
#include "ui/book/UIBookWnd.h"
#include "ui/book/UICardItemIllustWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// A book's id text as an item id: decimal digits only, else none.
bool BookId(const std::string& text, int32_t* id) {
  // Ten digits are enough for the largest int32_t, 2147483647.
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // Ten digits can still overflow: 9999999999 passes the checks above, but from_chars reports it
  // as out of range and the id is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *id);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Never fails: text that is no id, or an item without a name, comes back as it was given.
std::string ClientBookWindow::BookTitle(const std::string& itemIdText) {
  int32_t id = 0;
  if (!BookId(itemIdText, &id)) return itemIdText;
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.identified = 1;
  std::string name;
  item.CopyDescName(state_.m_itemTables, name);
  return name.empty() ? itemIdText : name;
}

// Without a language the folder is empty and the plain name is used with no localized path.
std::string LocalizedBookFile(const CLanguage* language, std::string_view idText, int languageType) {
  const std::string name = book::BookFileName(idText, languageType, language ? language->languageFolder : "");
  return language ? language->GetLocalizedPath(name) : name;
}

bool ClientBookWindow::ReadBook(const std::string& itemIdText, std::string* text) {
  int32_t id = 0;
  if (!BookId(itemIdText, &id)) return false;
  CFile file(state_.Files());
  // The file name is built from the parsed number, not from the text, so "00501" opens the file of
  // book 501.
  const std::string name =
      LocalizedBookFile(language_ ? language_() : nullptr, std::to_string(id), state_.ClientInfo().languageType);
  if (!file.Open(name, 0)) return false;
  // When the file's bytes are at hand they are copied in one go; otherwise the text is sized first
  // and the file is read into it. If that read fails, the text has already been resized, so
  // callers must go by the result.
  const uint8_t* data = file.Data();
  if (data) {
    text->assign(reinterpret_cast<const char*>(data), file.GetLength());
    return true;
  }
  text->resize(file.GetLength());
  return file.Read(text->data(), file.GetLength());
}

std::string ClientBookWindow::BookmarkKey() const {
  return ProgramRegistryKey() + "\\BookMark\\" + state_.Login().worldName + "\\" + state_.GetCharName();
}

// Page 1 is the answer whenever nothing can be read: no settings store, no key yet, or no value
// under this title.
int32_t ClientBookWindow::Bookmark(const std::string& title) {
  platform::SettingsStore* store = state_.Settings();
  if (!store) return 1;
  CRegistryKey key(*store);
  uint32_t page = 0;
  if (!key.Open(RegistryRoot::LocalMachine, BookmarkKey()) || !key.QueryValue(title, REG_DWORD, &page, 4)) return 1;
  return static_cast<int32_t>(page);
}

// Create is used here where reading uses Open, so the first save makes the key and a mere lookup
// does not.
void ClientBookWindow::SaveBookmark(const std::string& title, int32_t page) {
  platform::SettingsStore* store = state_.Settings();
  if (!store) return;
  CRegistryKey key(*store);
  if (!key.Create(RegistryRoot::LocalMachine, BookmarkKey())) return;
  const uint32_t value = static_cast<uint32_t>(page);
  key.SetValue(title, REG_DWORD, &value, 4);
}

void OpenBookWindow(UIWindowMgr& windows, const std::string& itemIdText, uint32_t page) {
  UIWindow* book = windows.MakeWindow(UIBookWnd::kWindowId);
  if (!book) return;
  // The id travels as a bare pointer into itemIdText, good only while that string lives, so the
  // window must copy what it wants to keep.
  book->SendMsg(nullptr, WindowMsg::OpenBook, reinterpret_cast<intptr_t>(itemIdText.c_str()), UIBookWnd::kRead,
                static_cast<intptr_t>(page));
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterBookWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                  WindowRegistry& registry) {
  auto facts = std::make_unique<ClientBookWindow>(
      *services.state_, [&languages = run.languages_] { return languages.Current(); },
      [&languages = run.languages_] {
        const CLanguage* language = languages.Current();
        return language ? language->GetCharsetTag(1) : std::string();
      });
  // The registry gets a borrowed pointer, so the caller has to keep the returned object for as
  // long as the book window can be used. The callbacks likewise refer to run's languages.
  RegisterBookWindow(registry, facts.get());
  RegisterCardIllustrationWindow(registry);
  return facts;
}
