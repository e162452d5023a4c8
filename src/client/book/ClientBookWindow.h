#pragma once
// The book window in the running client: book titles from the item table,
// book files through the game's files (archives or disk), and bookmarks in
// the program's registry under the chosen server and the character.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/book/BookWindowPorts.h"

class CClientState;
class UIWindowMgr;
class WindowRegistry;
class CLanguage;
struct RunRecord;
struct ServicesRecord;

// The file a book (its decimal id text) is read from: "book\<id>.txt" (on
// language type 10 with the language folder in front), then the language's
// localized path of it.
std::string LocalizedBookFile(const CLanguage* language, std::string_view idText, int languageType);

class ClientBookWindow : public ClientWindowFamilyFacts, public ui::BookFacts {
 public:
  // The current language (its folder and localized paths name the book
  // files) and its charset mark (empty on a client of one charset).
  ClientBookWindow(CClientState& state, std::function<const CLanguage*()> language,
                   std::function<std::string()> charsetTag)
      : state_(state), language_(std::move(language)), charsetTag_(std::move(charsetTag)) {}
  std::string BookTitle(const std::string& itemIdText) override;
  bool ReadBook(const std::string& itemIdText, std::string* text) override;
  int32_t Bookmark(const std::string& title) override;
  void SaveBookmark(const std::string& title, int32_t page) override;
  std::string CharsetTag() override { return charsetTag_ ? charsetTag_() : std::string(); }

  // The bookmarks' key of the chosen server and the character.
  std::string BookmarkKey() const;

 private:
  CClientState& state_;
  const std::function<const CLanguage*()> language_;
  const std::function<std::string()> charsetTag_;
};

// Opens the book window on a book (its item id text) at a page (0: the bookmark).
void OpenBookWindow(UIWindowMgr& windows, const std::string& itemIdText, uint32_t page);

std::unique_ptr<ClientWindowFamilyFacts> RegisterBookWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                  WindowRegistry& registry);
