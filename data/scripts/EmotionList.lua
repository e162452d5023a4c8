-- Default emotion commands of the client.
--
-- A chat line whose first word (lower-cased by the client) is one of these
-- commands shows an emotion instead of being sent as chat. The commands come
-- from the message table (so they follow the running language); the home
-- service's words and their aliases are always known. The table is built on
-- first use, once the message table is loaded.

local EmotionByMessage = {
	[544] = 0, [545] = 1, [546] = 2, [547] = 3, [549] = 4, [550] = 5,
	[551] = 6, [552] = 7, [553] = 8, [554] = 9, [555] = 15, [556] = 16,
	[557] = 17, [558] = 18, [559] = 19, [560] = 20, [561] = 21, [562] = 22,
	[563] = 23,
}

-- The commands of the home service (two-byte words in its code page, written
-- as byte escapes; the comment names them) and their aliases.
local EmotionAliases = {
	["/!"] = 0,
	["/?"] = 1,
	["/delight"] = 2,
	["/rlqma"] = 2,
	["/\177\226\187\221"] = 2, -- /기쁨
	["/\164\161"] = 2, -- /ㄱ
	["/heart"] = 3,
	["/gkxm"] = 3,
	["/\199\207\198\174"] = 3, -- /하트
	["/sweat"] = 4,
	["/eka"] = 4,
	["/\182\161"] = 4, -- /땀
	["/aha"] = 5,
	["/dkgk"] = 5,
	["/\190\198\199\207"] = 5, -- /아하
	["/fret"] = 6,
	["/wkwmd"] = 6,
	["/\194\165\193\245"] = 6, -- /짜증
	["/ghk"] = 7,
	["/anger"] = 7,
	["/\200\173"] = 7, -- /화
	["/money"] = 8,
	["/ehs"] = 8,
	["/\181\183"] = 8, -- /돈
	["/..."] = 9,
	["/rkdnl"] = 10,
	["/gawi"] = 10,
	["/\176\161\192\167"] = 10, -- /가위
	["/wnajr"] = 11,
	["/bawi"] = 11,
	["/qkdnl"] = 11,
	["/\193\214\184\212"] = 11, -- /주먹
	["/\185\217\192\167"] = 11, -- /바위
	["/qh"] = 12,
	["/bo"] = 12,
	["/\186\184"] = 12, -- /보
	["/\176\168\187\231"] = 15, -- /감사
	["/\164\163"] = 15, -- /ㄳ
	["/\178\208"] = 16, -- /꽥
	["/\193\203\188\219"] = 17, -- /죄송
	["/sorry"] = 17,
	["/\191\244\192\189"] = 18, -- /웃음
	["/\199\207\199\207"] = 18, -- /하하
	["/\164\183"] = 18, -- /ㅇ
	["/smile"] = 18,
	["/\187\185\187\185"] = 19, -- /뻘뻘
	["/\177\220\192\251"] = 20, -- /긁적
	["/\195\214\176\237"] = 21, -- /최고
	["/\191\248\195\242"] = 21, -- /원츄
	["/\164\186"] = 21, -- /ㅊ
	["/\181\206\184\174\185\248"] = 22, -- /두리번
	["/\199\228"] = 23, -- /헉
	["/\164\190"] = 23, -- /ㅎ
}

local EmotionCommands = nil

-- Lower-cases the ASCII letters of a text; a byte from 0x80 leads a two-byte
-- character whose second byte stays as it is (as the client lowers the word).
local function LowerDbcs(text)
	local out = {}
	local i, length = 1, string.len(text)
	while i <= length do
		local byte = string.byte(text, i)
		if byte >= 128 then
			table.insert(out, string.sub(text, i, i + 1))
			i = i + 2
		else
			table.insert(out, string.lower(string.char(byte)))
			i = i + 1
		end
	end
	return table.concat(out)
end

local function Commands()
	if EmotionCommands == nil then
		EmotionCommands = {}
		for word, emotion in pairs(EmotionAliases) do
			EmotionCommands[word] = emotion
		end
		for message, emotion in pairs(EmotionByMessage) do
			local word = LowerDbcs(c_GetMsgString(message))
			-- A message the table does not hold reads "NO MSG" and is skipped.
			if string.sub(word, 1, 1) == "/" then
				EmotionCommands[word] = emotion
			end
		end
	end
	return EmotionCommands
end

-- The emotion number the command asks for (sent to the game), or -1.
function ReqEmotionByMsgStr(word)
	local emotion = Commands()[word]
	if emotion == nil then
		return -1
	end
	return c_ReqEmotion(emotion)
end
