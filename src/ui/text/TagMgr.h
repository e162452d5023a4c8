#pragma once
// The text mark-up of chat, mail, NPC and quest texts: the angle-bracket tags,
// the general link form, the item-link and map-link codes that players
// exchange inside chat and mail texts (a wire format: every client writes and
// reads them alike), the base-62 numbers of both codes, the message-table
// references, and the codec object CTagMgr.
//
// Texts are 8-bit strings in the code page of the language; they may come from
// other players, so every operation here works on copies, never reads past the
// text and accepts any malformed tag without failing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ITEM_INSTANCE;
class ItemTables;
class MsgStringTable;

namespace ui {
struct WindowContext;
}

// --- The tags (compared byte for byte, case-sensitive) ---------------------
inline constexpr char kTagUrl[] = "<URL>";
inline constexpr char kTagUrlEnd[] = "</URL>";
inline constexpr char kTagNavi[] = "<NAVI>";
inline constexpr char kTagNaviEnd[] = "</NAVI>";
inline constexpr char kTagItem[] = "<ITEM>";
inline constexpr char kTagItemEnd[] = "</ITEM>";
inline constexpr char kTagItemLink[] = "<ITEML>";
inline constexpr char kTagItemLinkEnd[] = "</ITEML>";
inline constexpr char kTagTipBox[] = "<TIPBOX>";
inline constexpr char kTagTipBoxEnd[] = "</TIPBOX>";
inline constexpr char kTagQuest[] = "<QUEST>";
inline constexpr char kTagQuestEnd[] = "</QUEST>";
inline constexpr char kTagNaviLink[] = "<NAVIL>";
inline constexpr char kTagNaviLinkEnd[] = "</NAVIL>";
inline constexpr char kTagMsg[] = "<MSG>";
inline constexpr char kTagMsgEnd[] = "</MSG>";
inline constexpr char kTagInfo[] = "<INFO>";
inline constexpr char kTagInfoEnd[] = "</INFO>";
inline constexpr char kTagNr[] = "<NR>";
inline constexpr char kTagNameless[] = "<NAMELESS>";
// Lower-case forms: the forbidden-word filter skips item-link codes by them.
inline constexpr char kTagItemLinkLower[] = "<iteml>";
inline constexpr char kTagItemLinkLowerEnd[] = "</iteml>";
inline constexpr char kTagNaviLinkLower[] = "<navil>";
inline constexpr char kTagNaviLinkLowerEnd[] = "</navil>";

// --- Link kinds (also the window ids of link buttons and the first value of
// message 98 when a link is clicked) -------------------------------------
inline constexpr int kLinkUrl = 432;
inline constexpr int kLinkNavi = 433;
inline constexpr int kLinkItem = 459;
inline constexpr int kLinkItemLink = 496;
inline constexpr int kLinkTipBox = 512;
inline constexpr int kLinkQuest = 534;
inline constexpr int kLinkNaviLink = 557;
inline constexpr int kLinkMsg = 558;
// Plain text among the line cutter's segment kinds (and the window id "none").
inline constexpr int kLinkNone = 578;

// The opening and closing tag of a link kind (empty texts for other kinds).
std::string_view LinkOpenTag(int kind);
std::string_view LinkCloseTag(int kind);

// Pieces between commas: an empty piece between two commas is kept, an empty
// last piece is dropped ("a,,b," gives a, "", b; "" gives nothing).
std::vector<std::string> SplitAtCommas(std::string_view text);

// --- The item-link code ------------------------------------------------------
// The thirteen field marks, in field order (0 to 12).
inline constexpr char kItemLinkMarks[] = "!#$%&'()*+,-/";
// The field number of a mark, or -1 for any other character.
int ItemLinkMarkField(char c);

// The item links read the item kinds (slot counts, names) in the item tables
// handed in.
// The code of an item record (without the tags). Values that have no place in
// the format are written so that the layout stays readable: a first extra
// number of 62^5 or more keeps its value modulo 62^5 in the five-character
// header, and negative numbers are written as their unsigned 32-bit (second
// extra number) or 16-bit (short extra number, option index and value) form,
// which a reader restores exactly.
std::string EncodeItemLinkCode(const ItemTables& tables, const ITEM_INSTANCE& item);
// The integer fields of a code, as many as a field list holds.
inline constexpr size_t kItemLinkFieldCount = 260;
// The longest code a link may carry (what an item tag keeps).
inline constexpr size_t kItemLinkCodeMax = 255;
// Reads a code (without the tags) into a field list of 260 entries: [0] the
// header, [1] the gear flag, [2] item id, [3] refine, [4] view number, [5]
// grade, [6] the card count k (-1 without cards), [7 ...] the cards, [8 + k]
// the option count and three entries (index, parameter, value) per option.
// Marks other than the writer's are read and their numbers dropped. False,
// with the list untouched, for a code under five bytes or over 255, a number
// beyond 32 bits, or more cards and options than the list holds.
bool DecodeItemLinkFields(std::string_view code, std::vector<int32_t>& fields);
// Fills 'item' from a field list. False (and 'item' left as it was) for a
// list that names an unknown item kind (its description name holds "unknown
// item") or a negative item id, or whose counts reach beyond the list. At
// most five options are kept.
bool MakeItemFromLinkFields(const ItemTables& tables, const std::vector<int32_t>& fields, ITEM_INSTANCE& item);
// Both steps: fills 'item' from a code (without the tags).
bool DecodeItemLinkCode(const ItemTables& tables, std::string_view code, ITEM_INSTANCE& item);
// The display name of the item a code names; false (name untouched) when the
// code does not decode.
bool DecodeItemLinkName(const ItemTables& tables, std::string_view code, std::string& name);
// The code between the tags: "<ITEML>" + code + "</ITEML>".
std::string MakeItemLinkText(const ItemTables& tables, const ITEM_INSTANCE& item);

// --- The map-link code ---------------------------------------------------------
// "<NAVIL>" + map name + two base-62 digits of x and of y + "</NAVIL>"; a
// negative coordinate is written as 1000 (both 1000: the map only).
// Coordinates above 3843 do not fit two digits and are written as 3843.
std::string MakeNaviLinkText(std::string_view mapName, int x, int y);

// --- The codec object -----------------------------------------------------------
class CTagMgr {
 public:
  // The codec of the window system: it reads the client state and prints to
  // the chat of the context it is made with.
  explicit CTagMgr(const ui::WindowContext& context) : valid(1), context_(context) {}
  CTagMgr(const CTagMgr&) = delete;
  CTagMgr& operator=(const CTagMgr&) = delete;

  static bool HasLinkTag(std::string_view text);
  static int32_t DecodeBase62(std::string_view text);
  // Writers pass n not negative; a negative n is written in its unsigned
  // 32-bit form.
  static std::string EncodeBase62(int32_t n);
  // Base 62 of an unsigned value (at least two digits).
  static std::string EncodeBase62U(uint32_t n);

  // True, after printing message 3725 as a red chat line, when an item link
  // of the text names an item the player holds neither in the inventory, nor
  // equipped, nor in the cart.
  bool FindUnheldItemLink(std::string_view text);
  // The next item-link code at or after *offset; false when no complete link
  // is left. *offset moves past the link. A closing tag before the next
  // opening tag gives an empty code.
  static bool NextItemLinkCode(std::string_view text, size_t* offset, std::string* code);
  // The item id of one code (character 6 up to the first mark), or -1.
  static int32_t GetItemLinkId(std::string_view code);

  // The "<MSG>" references of a text with the message texts of the table
  // given (those of an empty table without one).
  static std::string ExpandMsgTags(std::string_view text, const MsgStringTable* texts);
  static std::string ExpandMsgBody(std::string_view body, int number, const MsgStringTable* texts);

  static std::string ExtractNaviLink(std::string_view text);
  // Map name, x, y of a map link; the outputs stay as given when the text has
  // no complete link.
  static void DecodeNaviLink(std::string_view text, std::string* mapName, int* x, int* y);
  static std::string FormatNaviLink(std::string_view text, bool bracketed);
  static std::string ShowNaviLink(std::string_view text);
  static std::pair<bool, std::string> RemoveNrTag(std::string_view text);

  uint8_t valid = 0;

 private:
  const ui::WindowContext& context_;
};
