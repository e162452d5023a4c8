-- Default key bindings of the client.
--
-- HotKeyList[group] lists the bindings of one key group (groups from 1):
--   1  the first shortcut bar (four pages of nine slots)
--   2  the interface keys (windows and actions)
--   3  the chat macros
--   4  the second shortcut bar
-- Each entry is { key code, modifier key code, key text, action name }, with
-- Windows virtual-key codes (0 = no key). Entry indexes start at 0; n is the
-- number of entries of the group. Entries of group 2 at 30, 33, 34, 36, 43, 45,
-- 53, 56 and 58 are never used by the client and stay empty.
--
-- A key's behaviour number is its entry's place: entry i of a shortcut bar is
-- slot i (behaviour i), entry i of the interface keys behaviour 100 + i, entry
-- i of the chat macros behaviour 200 + i.

local VK_SHIFT, VK_CONTROL, VK_MENU = 16, 17, 18
local VK_F1 = 112

local function Entry(key, modifier, text, action)
	return { key, modifier, text, action }
end

-- A bar's entries are named by the bar, the page and the slot, as the key
-- window lists them ("Skill bar slot 1-1" ... "Skill bar slot 4-9" for the
-- first bar's four pages of nine slots; "Bar 2 slot 1-1" ... for the second,
-- whose tab says which bar it is: a longer name does not fit the list's
-- column beside its key).
local function ShortcutBar(name)
	local list = { n = 36 }
	for i = 0, 35 do
		local action = name .. " slot " .. (math.floor(i / 9) + 1) .. "-" .. (i % 9 + 1)
		if i < 9 then
			list[i] = Entry(VK_F1 + i, 0, "F" .. (i + 1), action)
		else
			list[i] = Entry(0, 0, "", action)
		end
	end
	return list
end

local function Alt(letter, action)
	return Entry(string.byte(letter), VK_MENU, "Alt+" .. letter, action)
end

local function Ctrl(letter, action)
	return Entry(string.byte(letter), VK_CONTROL, "Ctrl+" .. letter, action)
end

-- The window keys are those the client's own window list and the windows'
-- close buttons name (Alt+V basic information, Alt+P party settings, ...).
local interface = { n = 60 }
for i = 0, 59 do
	interface[i] = Entry(0, 0, "", "")
end
interface[0] = Alt("V", "Basic information")
interface[1] = Alt("Q", "Equipment")
interface[2] = Alt("S", "Skill list")
interface[3] = Alt("U", "Quest list")
interface[4] = Alt("H", "Friends")
interface[5] = Alt("Z", "Party")
interface[6] = Alt("C", "Chat room")
interface[8] = Ctrl("M", "World map")
interface[9] = Alt("E", "Items")
interface[10] = Alt("G", "Guild")
interface[11] = Alt("L", "Emotions")
interface[12] = Entry(45, 0, "Insert", "Sit / stand")
interface[14] = Alt("M", "Chat macros")
interface[15] = Alt("Y", "Command list")
interface[17] = Entry(123, 0, "F12", "Shortcut bar rows")
interface[23] = Alt("J", "Pet")
interface[28] = Alt("I", "Friend settings")
interface[29] = Alt("P", "Party settings")
interface[32] = Entry(192, VK_MENU, "Alt+`", "Menu")
interface[35] = Entry(36, VK_MENU, "Alt+Home", "Cell cursor")
interface[37] = Entry(0, 0, "", "Cash shop")
interface[38] = Entry(0, 0, "", "Replay")
interface[39] = Entry(0, 0, "", "Stop the replay")
interface[40] = Entry(0, 0, "", "Pause the replay")
interface[41] = Entry(0, 0, "", "Replay speed")
interface[42] = Alt("N", "Navigation")
interface[46] = Ctrl("B", "Bank")
interface[47] = Alt("A", "Status")
interface[49] = Entry(0, 0, "", "Achievements")
interface[51] = Ctrl("L", "Mail")

local macros = { n = 10 }
for i = 0, 9 do
	local digit = tostring((i + 1) % 10)
	macros[i] = Entry(string.byte(digit), VK_MENU, "Alt+" .. digit, "Chat macro " .. (i + 1))
end

HotKeyList = {
	[1] = ShortcutBar("Skill bar"),
	[2] = interface,
	[3] = macros,
	[4] = ShortcutBar("Bar 2"),
}
-- The second bar's keys are shown with Shift.
for i = 0, 8 do
	local entry = HotKeyList[4][i]
	entry[2] = VK_SHIFT
	entry[3] = "Shift+" .. entry[3]
end

local function Lookup(group, index)
	local list = HotKeyList[group]
	if list == nil or index < 0 or index >= list.n then
		return nil
	end
	return list[index]
end

-- key code, modifier key code, key text, action name
function GetHotKey(group, index)
	local entry = Lookup(group, index)
	if entry == nil then
		return 0, 0, "", ""
	end
	return entry[1], entry[2], entry[3], entry[4]
end

function GetOriginalHotKeyListSize(group)
	local list = HotKeyList[group]
	if list == nil then
		return 0
	end
	return list.n
end

-- Binds a key to one entry; an index the group does not have is ignored.
function ResetTheHotKey(group, index, key, modifier)
	local entry = Lookup(group, index)
	if entry ~= nil then
		entry[1] = key
		entry[2] = modifier
	end
end

-- The behaviour of a key combination (-1: none). The shortcut bar of the key
-- set comes first (set 1 the second bar's keys), then the other bar's, the
-- interface keys and the chat macros.
local function Find(group, key, modifier)
	local list = HotKeyList[group]
	for i = 0, list.n - 1 do
		local entry = list[i]
		if entry[1] == key and entry[2] == modifier then
			return i
		end
	end
	return nil
end

function GetBehaviorOfHotKey2(keySet, key, modifier)
	if key == 0 then
		return -1
	end
	local first, second = 1, 4
	if keySet == 1 then
		first, second = 4, 1
	end
	local slot = Find(first, key, modifier) or Find(second, key, modifier)
	if slot ~= nil then
		return slot
	end
	local index = Find(2, key, modifier)
	if index ~= nil then
		return 100 + index
	end
	index = Find(3, key, modifier)
	if index ~= nil then
		return 200 + index
	end
	return -1
end

-- The behaviours that open, close or show a window (a window a hot key opens
-- ends the drag of a mini party window).
local windowBehaviors = {}
for _, behavior in ipairs({ 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 113, 114, 115, 117, 118,
                            119, 122, 123, 124, 125, 128, 129, 132, 137, 138, 142, 144, 146, 147, 149, 150, 151,
                            154, 155, 157, 160 }) do
	windowBehaviors[behavior] = true
end

function IsBeHaviorOfWindow(behavior)
	return windowBehaviors[behavior] == true
end
