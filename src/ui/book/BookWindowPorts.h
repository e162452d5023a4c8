#pragma once
// What the book window reads of the client: a book item's title and text,
// and the bookmarks kept per server and character.
#include <cstdint>
#include <string>

#include "ui/core/WindowContext.h"

namespace ui {

class BookFacts : public WindowPort {
 public:
  // The book item's name (its id text when the item table has none).
  virtual std::string BookTitle(const std::string& itemIdText) = 0;
  // The book file's bytes ("book\<id>.txt"); false when there is none.
  virtual bool ReadBook(const std::string& itemIdText, std::string* text) = 0;
  // The page kept for the title; 1 when none is kept.
  virtual int32_t Bookmark(const std::string& title) = 0;
  virtual void SaveBookmark(const std::string& title, int32_t page) = 0;
  // The language's charset mark that leads each shown line on a client of
  // several charsets; empty otherwise.
  virtual std::string CharsetTag() = 0;
};

}  // namespace ui
