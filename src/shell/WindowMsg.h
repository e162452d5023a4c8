#pragma once
// The numbered window messages (UIWindow::SendMsg: sender, message, four
// pointer-sized values). The numbers are fixed: windows, the window manager,
// the modes, the packet handlers, replays and data send them, so every value
// keeps its number. A number that means different things to different windows
// has one name for each meaning (an alias of the same value); a window's
// handler uses the name of the meaning it gives the message.
//
// Arguments a1..a4 as each comment says ("text" a pointer to characters,
// "record" a pointer to a record).
//
// The frame window (UIFrameWnd) handles what every top-level window shares:
// the saved layout (Layout) and the replay record of a control notification
// (Command).
//
// The enum lives beside ActorMsg because the client state, below the window
// system, tells windows about its changes with these messages too.

enum class WindowMsg : int {
  // --- what every window and control shares
  DefaultCommand = 0,        // Enter: a frame window presses its first default control
  SecondDefaultCommand = 1,  // a frame window presses its second default control
  GroupValue = 2,            // a grouped check box's group value (a1)
  PageUp = 3,
  PageDown = 4,
  Command = 6,               // a control's notification: a1 control id, a2 value (a3, a4 as the control says)
  ScrollBy = 7,              // vertical scroll by a signed amount (a1)
  ScrollHorizontallyBy = 8,  // horizontal scroll by a signed amount (a1)
  ScrollUp = 9,              // one step up
  ScrollDown = 10,           // one step down
  ScrollLeft = 11,
  ScrollRight = 12,
  Select = 13,                 // parent to a radio button or tab strip: a1 the choice
  Resize = 14,                 // a resize request: a1 the grip's edges, a2 width, a3 height
  LineUp = 18,                 // the up arrow
  LineDown = 19,               // the down arrow
  LineLeft = 20,               // the left arrow
  LineRight = 21,              // the right arrow
  TabChanged = 22,             // a1 the tab
  Rebuild = 23,                // the window fills itself again from what it shows
  ShowItem = 24,               // a1 the item record, a2 and a4 as the window says
  AddText = 29,                // a line of text: a1 text, a2 colour
  Layout = 34,                 // the window's saved layout record (a1), from the factory
  SetupRecord = 34,            // the window's set-up values (a1.. as the window says)
  ChooseListRow = 39,          // a list control (sender) chose row a1
  SelectRow = 40,              // a list selects row a1
  SetText = 57,                // a1 text
  Refresh = 60,                // what the window shows of the client state changed
  Clear = 75,                  // the window empties its rows
  TakeBack = 75,               // the making window gives its materials back
  LinkClicked = 98,            // a link button was clicked: a1 the link kind, a2 its value (a3 item record)
  PlayReplayState = 123,       // a replayed window state: a1 the bytes, a2 their count
  ShowMoveRestrictions = 147,  // a1 the item's tool-tip key
  InsertMapLink = 153,         // a1 the link text
  KeyInput = 256,              // a key offered to the focused control (a1 key code)

  // --- the chat, chat-room and whisper windows
  ChatStep = 2,          // the chat window steps its size (a1 0 grows, else shrinks) while its tab frame is on
  ChatText = 15,         // text for the chat window (a1 the size step)
  ChatShown = 16,        // the chat window was shown and raised
  ChatLine = 37,         // a1 text, a2 colour, a3 and a4 as the list says
  ChatLineSecond = 115,  // a line of the chat window's second kind
  RoomCleared = 43,      // the chat room's member list empties
  RoomMemberAdded = 44,  // a1 name, a2 role
  RoomMemberLeft = 45,   // a1 name
  RoomMemberRole = 46,   // a1 name, a2 role
  RoomPassword = 47,     // the password window of room a1
  RoomLayout = 53,       // a1 the room window's place (WndInfo)
  FocusChatEdit = 54,    // the chat line takes the focus
  ChatHistoryResized = 116,  // the history list was resized
  SplitOffTab = 117,         // a chat tab (sender) becomes a window of its own (a1)
  DockTab = 118,             // a split-off tab (sender) docks again
  ArtChanged = 169,          // the interface art (look option) changed
  WhisperNotice = 154,       // a1 text to every whisper window
  MenuCommand = 48,          // the window's menu chose entry a1
  OpenMenu = 49,             // the window opens its menu

  // --- dialogs, message boxes and menus
  Request = 50,          // an accept box's request: a1.. as the box says (its account, name)
  ShowRequest = 56,      // the join-request window shows its question
  GuildInvitation = 73,  // the guild invitation box: a1 guild id, a2 guild name
  AllianceRequest = 74,  // the alliance or hostility box: a1 account, a2 guild name
  CoupleProposal = 90,   // the proposal box
  AcceptRequest = 91,    // an accept box's request (adoption, star place, item, mix): a1.. as the box says
  FriendRequest = 95,    // the friend box: a1 account, a2 character, a3 name
  InputSubject = 68,     // the small input window's subject (a1 as the window says)
  CancelChoice = 166,    // the choice window answers the NPC with "cancel"
  Answer = 64,           // a message box answered the window (a1 the answer)
  ShowTip = 29,          // a1 the tip of the day
  Notice = 29,           // a1 a notice line of the window
  ResultNotice = 111,    // a1 the result notice of the window
  OpenBox = 171,         // a1 the packed box, a2 and a3 its values
  ProgressText = 17,     // the wait or loading window's text (a1)
  ProgressMessage = 26,  // the wait window's message number (a2)
  ShowNextButton = 25,   // the NPC dialog shows its Next button
  AddDialogText = 26,    // a1 a line of the NPC dialog
  AddChoice = 27,        // a1 an answer of the choice window
  AddDestination = 34,   // a1 a destination row of the warp list
  SetOwnerId = 28,       // a1 the NPC, shop or merchant id the window belongs to
  FitMenu = 30,          // the menu sizes itself to its entries
  AddRow = 31,           // a1 text (or row record), a2 as the list says
  ShowCloseButton = 32,  // the NPC dialog shows its Close button
  DeleteCharacter = 33,  // the character window deletes its chosen character
  SetFormatText = 67,    // a1 the message box's format text
  AddSeparator = 72,     // the menu appends a separator
  SetModeMessage = 80,   // a1 the mode message the window answers with (or its answer)
  CountFocus = 81,       // the count window's field takes the focus (a1)
  SetTarget = 83,        // a1 the account or window the menu acts on
  AddButton = 85,        // a1 control id, a2 caption
  RemoveButton = 86,     // a1 control id
  CancelWait = 88,       // the wait window offers its Cancel button
  PlaceExit = 89,        // the server list moves its exit button
  ShowCloseOnly = 63,    // the NPC dialog shows only its Close button
  NextPage = 114,        // the NPC dialog shows the next page
  SetDialogMode = 170,   // a1 the dialog's mode
  SetModal = 156,        // a1 the message box is modal
  KeepText = 157,        // a1 the message box keeps its text
  KeepsText = 158,       // the message box answers whether it keeps its text
  AskStop = 5,           // the video asks whether to stop
  VideoKey = 0,          // a1 a key for the video window
  OpenVideo = 150,       // a1 the file name
  PauseVideo = 151,
  VideoVolume = 159,  // a1 the volume

  // --- items, shops and trades
  ItemObtained = 36,    // a1 the item obtained
  Settled = 38,         // the exchange or barter list is settled
  PutItem = 23,         // a1 the inventory index of an item put in the window
  PreviewItem = 23,     // the preview window shows the item a1
  SetCard = 77,         // a1 the card's inventory index
  RemoveItem = 104,     // a1 the item's row leaves the window
  TakeItem = 104,       // a1 the row the window takes
  ShopOpened = 120,     // the cash shop's goods arrived
  Balances = 122,       // the cash shop's balances: a1 cash, a2 points
  Bought = 122,         // a purchase of the old cash shop ended
  Pages = 121,          // the old cash shop counts its pages again
  CartTotal = 155,      // the cash shop's cart total changed
  SelectShopTab = 164,  // a1 the cash shop's tab
  DetailIn = 167,       // the reform window's detail opens
  DetailOut = 168,      // ... and closes
  ShopMode = 36,        // a1 the shop's mode (sell, convert)
  ItemIdentified = 76,
  TakeHeld = 38,      // the window takes the held object
  ShopLimit = 119,    // a1 the shop's item limit
  UpdateCounts = 55,  // the window's counters change
  SetPartner = 50,    // a1 the partner's name, a2 level, a3 job
  OwnSideLocked = 51,
  PartnerSideLocked = 52,
  CompareItem = 64,       // a1 item id text, a2 identified
  ShowIllustration = 62,  // a1 item id text, a2 identified
  ShowItemTag = 148,      // a1 the item record
  ItemMerged = 187,       // the merge or sell list changed

  // --- skills, shortcuts and quick slots
  DescribeSkill = 61,  // a1 skill id (a2 upgradable, a3 level, a4 kind)
  UseSkill = 58,       // a1 skill id
  SetSkillId = 59,     // a1 skill id
  UseSlot = 41,        // a1 slot (a2 page)
  TurnPages = 143,     // a1, a2 the pages
  UpgradeTab = 161,    // the skill tree's current tab is upgraded

  // --- lists, trees and tabs
  SelectEntry = 118,       // a1 the list's entry is selected
  UnselectEntry = 117,     // the list's selection is cleared
  SwitchTab = 69,          // a1 the guild window's tab
  MembersChanged = 106,    // the guild's member list changed
  ShowProcess = 40,        // the making window shows a process (a1)
  ShowAchievement = 135,   // a1 the achievement
  Describe = 101,          // a1 the styling entry to describe, a2 its value
  EnableButton = 107,      // a1 the mail window's button is enabled (a2)
  DropButton = 108,        // a1 the mail window's button goes away
  UpdateButton = 106,      // a1 the equipment window's control to update
  Arrows = 165,            // the board places its page arrows
  PlaceButtons = 35,       // the status window places its buttons
  RadioChosen = 101,       // a1 the radio button's id (or the tree node)
  ComboChosen = 124,       // a1 the combo box's selection
  ComboStyle = 173,        // a1 the combo box's style flag
  NodeSelected = 97,       // the tree's node a1 is selected
  LinkRightClicked = 99,   // a link button was right-clicked: a1 the link kind, a2 its value
  IconClicked = 100,       // a tree's icon button was clicked: a1 its id
  IconRightClicked = 101,  // ... right-clicked
  NodeChosen = 107,
  NodeCursor = 108,
  NodeDropped = 109,
  NodeRenamed = 110,
  RowActivated = 121,       // a row was double-clicked
  RowChosen = 135,          // a list row was chosen (a1)
  SelectQuest = 102,        // a1 quest id (an image menu: its id)
  ShowQuestWindow = 102,    // the quest window shows quest a1
  QuestRowSelected = 171,   // a quest row (sender) was selected (a2)
  QuestDisplayShown = 172,  // a1 the quest display is shown
  MenuShift = 105,          // an image menu's entry a1 is shifted (a2)
  MenuDisabled = 106,       // an image menu's entry a1 is disabled (a2)
  AchievementLink = 145,    // a1 the linked achievement
  SelectSlotLook = 426,     // a1 the slot button's look

  // --- other windows
  ReplayPlayPause = 35,  // the replay control shows play or pause by its state
  DisableAll = 35,       // the window disables its buttons
  ShowPicture = 78,      // a1 the illustration's name
  ShowPage = 92,         // a1 the book's page
  ToggleAutoRead = 93,
  OpenBook = 94,  // a1 the book's item
  EndAutoRead = 114,
  Recheck = 154,         // a1 the airplane window checks again, or a notice text
  Edition = 169,         // the navigation window applies its edition
  IconSet = 40,          // a1 the navigation window's icon set
  ReputeChanged = 136,   // the reputation values changed
  OpenCastleMenu = 162,  // the castle list opens its menu
  CloseCastleMenu = 163,
  MapPlayer = 476,           // the minimap: the player's place
  MapBoss = 477,             // ... a boss's place
  MapMark = 478,             // ... a mark
  MapMarkCount = 479,        // ... the number of marks
  MapQuest = 480,            // ... a quest's place
  MapClearQuests = 481,      // ... no quest places
  MonsterRecord = 79,        // a1 the monster packet's bytes, a2 their count
  StoreReplayPosition = 87,  // the replay control stores its place
  ReplayTick = 116,          // the replay control counts a frame
  ReplayCommand = 246,
  ShowEvolution = 142,      // the pet evolution window shows its pet
  CandidateText = 65,       // a1 the IME candidate text, a2 value
  CompositionText = 66,     // a1 the text the input method is composing (null: none)
  StorageSort = 241,        // the storage list sorts again
  StorageSortByName = 359,  // the storage list sorts by name (again)
  StorageFind = 360,        // the storage find window searches again
};

// The number of a message (journals, logs and replay records keep numbers).
constexpr int MsgNumber(WindowMsg message) { return static_cast<int>(message); }
