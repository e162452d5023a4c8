-- Default places of the windows the client places from the scripts.
--
-- GetWindowInfo(id) answers width, height, x and y, with x given for a
-- 1024-wide and y for a 768-high screen (the client scales them to its own).
-- A game folder's own "wndInfo" script runs after this one and replaces it.
--
-- GetBeHaviorOfWindow(id) answers the key text shown on a window's title-bar
-- buttons; the defaults name none.

local windowInfo = {
	[156] = { 380, 440, 322, 164 }, -- hot-key settings
	[159] = { 77, 34, 0, 139 },     -- quick slots
	[181] = { 445, 380, 290, 194 }, -- store search
	[182] = { 206, 62, 814, 120 },  -- button panel of the basic information window
}

function GetWindowInfo(id)
	local info = windowInfo[id]
	if info == nil then
		return 0, 0, 0, 0
	end
	return info[1], info[2], info[3], info[4]
end

function GetBeHaviorOfWindow(id)
	return ""
end
