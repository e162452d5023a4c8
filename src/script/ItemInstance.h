#pragma once
// The record of one held or seen item (ITEM_INSTANCE), the description of an
// item kind (ITEM_DESC), and the typed-block form of items.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MsgStringTable;

// A random option (5 bytes in packets; read and written field by field).
struct ITEM_OPTION {
  uint16_t index = 0;
  uint16_t value = 0;
  uint8_t parameter = 0;
};

// The compact entry of the NPC-shop and cart lists.
struct SIMPLE_ITEM_ENTRY {
  int32_t index = 0;
  int32_t price = 0;
  int32_t secondPrice = 0;
  int32_t type = 0;
  uint8_t identified = 0;
  char itemIdText[35] = {};
  int32_t location = 0;
  int32_t lookId = 0;
};

// An entry of the shop and purchase windows.
struct SHOP_ITEM_ENTRY {
  int32_t type = 0;
  int32_t index = 0;
  int32_t count = 0;
  int32_t price = 0;
  int32_t secondPrice = 0;
  int32_t cards[4] = {};
  std::string itemIdText;
  uint8_t identified = 0;
  int32_t refine = 0;
  int32_t optionCount = 0;
  ITEM_OPTION options[5];
  int16_t grade = 0;
  uint8_t hasIndex = 0;
  int32_t location = 0;
  int32_t lookId = 0;
};

struct ITEM_DESC {
  virtual ~ITEM_DESC() = default;
  const char* identifiedName = nullptr;
  const char* identifiedResource = nullptr;
  std::vector<const char*> identifiedLines;
  const char* unidentifiedName = nullptr;
  const char* unidentifiedResource = nullptr;
  std::vector<const char*> unidentifiedLines;
  uint32_t slotMask = 0;
  int32_t cardSlots = 0;
  std::vector<int32_t> params;
  int32_t viewId = 0;
};

struct ITEM_INSTANCE_TAIL {
  int32_t a = 0;
  int32_t b = 0;
  uint8_t c = 0;
  uint8_t block1[24] = {};
  uint8_t block2[24] = {};
  bool operator==(const ITEM_INSTANCE_TAIL&) const = default;
};

class ITEM_INSTANCE {
 public:
  ITEM_INSTANCE() { Clear(); }
  explicit ITEM_INSTANCE(int) { Clear(); }
  ITEM_INSTANCE(const ITEM_INSTANCE&) = default;
  ITEM_INSTANCE& operator=(const ITEM_INSTANCE&) = default;
  ~ITEM_INSTANCE() = default;

  void Clear();
  // Copies every field from type to options, but not the tail.
  ITEM_INSTANCE& Assign(const ITEM_INSTANCE& other);
  ITEM_INSTANCE& AssignFromSimpleItem(const SIMPLE_ITEM_ENTRY& entry);
  ITEM_INSTANCE& AssignFromShopItem(const SHOP_ITEM_ENTRY& entry);

  int32_t GetItemId() const;
  void SetItemId(int32_t id);
  std::string GetName() const { return name; }
  bool SetName(std::string_view text);
  void SetCard(int32_t value, int slot);
  void SetOption(uint32_t packed, uint8_t parameter, int slot);

  bool IsGearType() const;
  bool IsMakerNamed() const { return cards[0] == 254 || cards[0] == 255; }
  bool IsPetItem() const;
  bool HasCards() const;
  bool IsForgeMaterialId() const;
  bool IsForgeElementId() const;
  bool IsAbove600() const { return GetItemId() > 600; }
  bool NameLess(const ITEM_INSTANCE& other) const { return name < other.name; }

  int32_t GetSlotCount() const;
  const char* GetResourceName() const;
  const std::vector<const char*>& GetDescriptionLines() const;
  size_t CopyDescName(std::string& out) const;
  size_t CopyUnidentifiedName(std::string& out) const;

  // Display names (composed from the kind, refine level, cards, maker and slots;
  // the words among them from the message table given, those of an empty
  // table without one).
  std::string& GetDisplayName(std::string& out, const MsgStringTable* texts) const;
  uint32_t GetNameColor() const;
  size_t FormatRefine(std::string& out) const;
  size_t FormatSlotCount(std::string& out) const;
  size_t FormatForgeElement(std::string& out, const MsgStringTable* texts) const;
  size_t FormatForgeStars(std::string& out, const MsgStringTable* texts) const;
  size_t FormatMakerName(std::string& out, const MsgStringTable* texts) const;
  size_t FormatCardPrefixes(std::string& out, const MsgStringTable* texts) const;
  size_t FormatCardPostfixes(std::string& out, const MsgStringTable* texts) const;
  size_t FormatPetEggPrefix(std::string& out, const MsgStringTable* texts) const;

  // The typed-block form.
  std::vector<uint8_t> WriteBlocks() const;
  int32_t ReadBlocks(const uint8_t* data, size_t size);

  int32_t type;
  int32_t index;
  int32_t location;
  int32_t wearState;
  int32_t count;
  int32_t price;
  int32_t secondPrice;
  int32_t cards[4];
  std::string itemIdText;
  std::string name;
  uint8_t identified;
  uint8_t damaged;
  int32_t refine;
  uint16_t equipAttr;
  uint8_t expireInHours;
  int32_t expireTime;
  int16_t weight;
  int32_t lookId;
  uint8_t tabFlag;
  uint8_t newFlag;
  uint8_t sourceFlag;
  uint8_t hasIndex;
  int32_t extra[4];
  int16_t grade;
  int32_t optionCount;
  ITEM_OPTION options[5];
  ITEM_INSTANCE_TAIL tail;

 private:
  size_t FormatCardPass(std::string& out, bool prefix, const MsgStringTable* texts) const;
};

// Sets block to length + 6 bytes: the tag (16-bit), the length (32-bit) and the data.
std::vector<uint8_t>& MakeTypedBlock(std::vector<uint8_t>& block, uint16_t tag, const void* data, uint32_t length);
