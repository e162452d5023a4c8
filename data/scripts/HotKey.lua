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

local VK_SHIFT, VK_CONTROL, VK_MENU = 16, 17, 18
local VK_F1 = 112

local function Entry(key, modifier, text, action)
	return { key, modifier, text, action }
end

local function ShortcutBar(prefix)
	local list = { n = 36 }
	for i = 0, 35 do
		if i < 9 then
			list[i] = Entry(VK_F1 + i, 0, "F" .. (i + 1), prefix .. (i + 1))
		else
			list[i] = Entry(0, 0, "", prefix .. (i + 1))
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

local interface = { n = 60 }
for i = 0, 59 do
	interface[i] = Entry(0, 0, "", "")
end
interface[1] = Alt("Q", "EQUIPMENT")
interface[2] = Alt("S", "SKILL_LIST")
interface[3] = Alt("U", "QUEST_LIST")
interface[5] = Alt("Z", "PARTY")
interface[6] = Alt("C", "CHAT_ROOM")
interface[8] = Ctrl("M", "WORLD_MAP")
interface[9] = Alt("E", "INVENTORY")
interface[10] = Alt("G", "GUILD")
interface[12] = Entry(45, 0, "Insert", "SIT")
interface[17] = Alt("Y", "HOTKEY_LIST")
interface[19] = Alt("M", "MACRO")
interface[37] = Entry(0, 0, "", "CASH_SHOP")
interface[38] = Entry(0, 0, "", "REPLAY")
interface[39] = Entry(0, 0, "", "REPLAY_STOP")
interface[40] = Entry(0, 0, "", "REPLAY_PAUSE")
interface[41] = Entry(0, 0, "", "REPLAY_SPEED")
interface[42] = Alt("N", "NAVIGATION")
interface[46] = Ctrl("B", "BANK")
interface[47] = Alt("A", "STATUS")
interface[49] = Alt("J", "ACHIEVEMENT")
interface[51] = Ctrl("L", "MAIL")

local macros = { n = 10 }
for i = 0, 9 do
	local digit = tostring((i + 1) % 10)
	macros[i] = Entry(string.byte(digit), VK_MENU, "Alt+" .. digit, "MACRO_" .. (i + 1))
end

HotKeyList = {
	[1] = ShortcutBar("SHORTCUT1_"),
	[2] = interface,
	[3] = macros,
	[4] = ShortcutBar("SHORTCUT2_"),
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
