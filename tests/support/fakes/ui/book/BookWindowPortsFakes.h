#pragma once
// The neutral answers of the ports of ui/book/BookWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/book/BookWindowPorts.h"

namespace ui {

class FakeBookFacts : public BookFacts {
 public:
  std::string BookTitle(const std::string& itemIdText) override { return itemIdText; }
  bool ReadBook(const std::string& itemIdText, std::string* text) override {
    (void)itemIdText, (void)text;
    return false;
  }
  int32_t Bookmark(const std::string& title) override { (void)title; return 1; }
  void SaveBookmark(const std::string& title, int32_t page) override { (void)title, (void)page; }
  std::string CharsetTag() override { return {}; }
};

}  // namespace ui
