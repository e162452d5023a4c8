// The second part of the sample world's message table: what the server's
// answers print (chat lines and boxes) and the labels, titles, tool tips and
// questions of the windows that the main rows leave empty, grouped by feature.
#include "SampleAnswerMessages.h"

#include <iterator>

namespace sampleworld {
namespace {

constexpr SampleAnswerMessage kAnswerMessages[] = {
    // The connection, the session and the login road: the kicks, the wait
    // box, the server list's new mark, the play-time texts, the quit answer,
    // the one-time password's timeouts and the character choice's boxes.
    {121, "Please wait..."}, {122, "Please wait."}, {482, "[New] "}, {502, "You cannot quit now."},
    {579, "The account is blocked. "}, {1816, "The account is blocked."},
    {764, "The server is being checked. Try again later."}, {1349, "The memorial dungeon was closed. Back to the login screen."},
    {100, "The play time is unknown."}, {533, "Play time left: %d min"}, {535, "Free play time"},
    {539, "The play time is over."}, {540, "The play time is being checked."}, {541, "Pay per use"},
    {823, "This character is blocked until %s."}, {2016, "Move the character to this slot?"},
    {2420, "A character's job does not fit its sex (slot %s). The game closes."},
    {3150, "The record cannot be opened."}, {3336, "Leave the game and open the home page?"},
    {1308, "https://partner.example.com/join"},
    {3350, "The code was not typed in time. Log in again."}, {3440, "The server did not answer in time. Log in again."},
    {695, "You died. Wait for the rescue or go back to your save point."},
    {1124, "%d days of play time left."}, {1125, "Play time left: %d:%02d:%02d"},
    {1271, "Today's bonus: experience %d%%, death penalty %d%%, drops %d%%"},
    {1772, "This map has a bonus for the members of a party."},
    {2381, "Your job gets no bonus on this map."},
    {855, "A battle starts on this map."},
    // Chat: repeats, forbidden words, whispers that did not arrive, names
    // that look like a friend's, the automatic reply.
    {14, "The text holds words that cannot be used."}, {50, "The text holds words that cannot be used."},
    {49, "Do not send the same line again and again."}, {148, " is not logged in."}, {149, " ignores your whispers."},
    {150, " ignores all whispers."},
    {917, "This name looks like a friend's, but it is not on your friend list. Check who it is."},
    {919, "This name looks like a guild member's, but it is not in your guild. Check who it is."},
    {941, "[Auto reply] "}, {942, "Whispers are now answered automatically."}, {944, "Type the automatic reply."},
    {790, "I raise my body and my spirit"}, {793, "Let the stars hear me"}, {2015, "You are at the highest base level."},
    {178, "%d players are on line."}, {3864, "%s turned the option on."},
    // Server notices: the MVP, the boss, the rankings, the divorce, PvP,
    // job changes, the rates and the experience gained.
    {143, "Congratulations! The MVP item "}, {144, " is yours."}, {145, "Congratulations! You are the MVP. "},
    {146, "You gain a special experience bonus."}, {147, "You are the MVP, but no item was left for you."},
    {1223, "The boss monster has appeared."}, {1224, "%s appears in %d hours %d minutes."},
    {1225, "%s has appeared."}, {1261, "%s appears in one minute."},
    {927, "%s gained %d ranking points."}, {1190, "%s is on the ranking."}, {1265, "%s has been handed out."},
    {1033, "The designations were reset."}, {836, "%s and %s are divorced."},
    {853, "PvP record: %d wins, %d losses, %d points"},
    {1930, "No. %d %s became a %s."}, {1613, "%d experience gained."}, {1614, "%d job experience gained."},
    {3421, " %.1f%% on %s (bonus %.1f%%)"}, {2087, "Not allowed here: %s"}, {1950, "That is not possible now."},
    {4002, "The NPC could not be made."}, {2631, "The NPC is busy."}, {3278, "%s was handed out."},
    // Items: identifying, cards, equipping, merging, ammunition, the
    // item's menu, the item lists' rows and the descriptions.
    {491, "The item was identified."}, {492, "The item could not be identified."},
    {493, "The card was put in."}, {494, "The card could not be put in."}, {372, "The item cannot be worn."},
    {657, "Take off the arrows or bullets first."}, {1953, "That cannot be done now."},
    {183, "%s : %d pcs"}, {184, "%s %s : %d pcs"}, {2551, "%s [%d options] : %d pcs"}, {2600, "%s [%d options]"},
    {527, "Item name"}, {666, "-[Not equipped]"}, {2865, "Intimacy : %s"}, {2922, "Look"},
    {1255, " ^ff0000Expires: %s^000000"}, {3974, "^ff0000 Usable for %d days %d hours ^000000"},
    {3886, "- Added options -"}, {3976, "Needed each time: %d"},
    {2169, "Merge items (Ctrl+click: all)"}, {2170, "Choose two or more items of the same kind."},
    {2171, "The items were merged."}, {1584, "The items used are lost. Go on?"},
    {3956, "The equipment was changed."}, {3561, "Use %s to carry more items (%d to %d)?"},
    {426, " make"}, {427, " needs:"}, {424, "Nothing can be made now."},
    {1536, "%s: %d"}, {1538, "%s was used."},
    // Skills: the skill list's menu and tab, the refusals while riding, of
    // the cart skills and of a skill on cool-down, the target prompt, the
    // skill points, the notices of the server's skill messages.
    {322, "Skill info"}, {1093, "Other"}, {1377, "Skill points spent cannot be given back. Apply?"},
    {3531, "A skill that cannot be learned (%s) is in the list."}, {234, "Choose a target."},
    {202, "Not enough SP."}, {660, "You have no cart."}, {759, "I beat you!"},
    {1460, "[%s] cannot be used now."}, {1885, "That cannot be done while riding."},
    {1886, "Skills cannot be used while riding."}, {307, "You carry too much to attack or use skills."},
    {1559, "%s is ready."}, {1561, "%d left."}, {2553, "%d left."}, {1617, "%s carries %d Reze."},
    {1924, "%d hits, %.1f times the damage."}, {2471, "%d min left (%d)"}, {2472, "%d h %d min left (%d)"},
    {3026, "Value: %d"}, {3596, "Swap the skill bar"}, {3230, " seconds until it can be used."},
    // The party, the friends' window and the party booking.
    {77, "The party was made."}, {84, "You left the party."}, {294, "Only the party leader can change that."},
    {357, "Leave the party?"}, {363, "Expel this member from the party?"},
    {373, "%s - %s"}, {1387, "Parties cannot be made on this map."}, {1388, "%s is already in a party."},
    {1533, "Make this member the party leader?"}, {1534, "The leadership cannot go to a member who is not on line."},
    {1535, "Level gap"}, {1552, "%s is the new party leader."}, {1275, "[%s] "},
    {2059, " was asked to join the party."}, {2070, "Only the party leader can invite."},
    {3027, "You leave the memorial dungeon with the party."},
    {3236, "The menu is not available now."}, {3257, "No other member is on line. Leave the party?"},
    {3273, "The other members are on other maps."}, {3514, "Party leader"}, {98, "Not available"},
    {1688, "Party booking"}, {1694, "Alarm"}, {1716, "Party booking commands"}, {1754, "Recruiting"},
    {1763, "Recruit"}, {1764, "Recruit party members."}, {1767, "Recruit at least one job."},
    {1949, "Type the lowest level to recruit."},
    // The guild: making, leaving, expelling, alliances, the notice page, the
    // members' menus, the storage and its log, the emblem and the castles.
    {366, "The guild name does not match."}, {367, "Expelled: %s"}, {374, "The guild was made."},
    {387, "%s joined the guild."}, {393, " asks for a guild alliance. Do you accept?"}, {400, "You left the guild."},
    {490, "You were expelled from the guild."},
    {351, "Delete"}, {515, "Title"}, {516, "Text"}, {531, "The name is too long: at most 23 letters."},
    {2427, "A guild name cannot hold spaces."}, {2605, "You cannot make a guild while in a clan."},
    {3335, "The guild name holds words that cannot be used."},
    {2924, "Hand the guild to %s? You take %s's position."}, {3041, "That member cannot be chosen."},
    {3037, "There is no emblem to register. Put the file in the emblem folder and try again."},
    {3586, "The emblem could not be sent."}, {2564, "The items in the guild storage will all be lost."},
    {2496, "The guild storage cannot be opened now."}, {2497, "You have no guild storage."},
    {2498, "Another member is using the guild storage. Try again later."},
    {2501, "You may not use the guild storage."}, {2547, "Guild storage log"},
    {2548, "The last 100 are shown."}, {2549, "The time for the guild storage ran out."},
    {3486, "The rate cannot be over %d%%."},
    {3631, "Go to the territory \"%s\"?\\nEach move costs %d Reze.\\n(%d Reze during a siege)"},
    {3632, "%s: %d/%d, %d/%d"}, {3633, "That cannot be used on a siege map."},
    // Trade, vending and the buying stores: money, weight, sold goods.
    {55, "You do not have enough Reze."}, {57, "The trade failed."}, {119, "That item cannot be sold here."},
    {229, "%s: %s"}, {231, "%s %d pcs sold."}, {311, "All the items are sold."}, {525, "Close the shop first."},
    {694, "Not enough Reze, or more than you can hold."}, {1695, "The shop is too far away."},
    {1708, "[%s] cannot trade now."}, {1832, "[Trade_%s]"}, {1834, "Chat"},
    {1740, "The buying store's limit is passed."}, {1741, "The buying store closed."},
    {1742, "The goods are %d over the weight limit."}, {1743, "The buying store's money ran out."},
    {1744, "The buying store bought all it wanted."}, {1745, "The buying store closed."},
    {1746, "%s %d pcs sold for %d Reze."}, {1747, "%s could not be sold."},
    {2639, "The shop was closed."}, {3229, "The shop was closed."}, {3043, "The goods could not be bought."},
    {3701, "That cannot be sold here."}, {167, "Shop"},
    // The companions: the pet, the homunculus and the mercenary.
    {406, "Name the pet."}, {409, "HP"}, {410, "Size"}, {411, "Race"}, {412, "Speed"}, {413, "Element"},
    {3910, "Defence"}, {591, "You have no %s to feed it."}, {601, "Really do this?"},
    {955, "Delete the homunculus?"}, {1370, "End the mercenary's contract?"}, {2948, "The name holds words that cannot be used."},
    {2568, "Evolve into %s"}, {2576, "The pet is not close enough to you yet."}, {2577, "Feed it by itself"},
    {3550, "Not while trading."}, {3551, "Not while trading."},
    // Chat windows, emotions, hot keys, the name change, boxes.
    {3949, "Chat options"}, {3950, "Split the window"}, {3951, "Dock the window"}, {3952, "Add a tab"},
    {3942, "Hot key: %s"}, {3953, "Close"}, {1577, "That name cannot be used."}, {1578, "No more can be added."},
    {542, "Emotions"}, {1489, "The key is already used for '%s'."}, {3572, "The hot keys were saved."},
    {199, "A name cannot begin or end with a space."}, {15, "Type the password."},
    {435, "Write a message"}, {436, "Type the message to record."}, {457, "https://example.com/"},
    {3700, "Message"}, {3640, "Message"}, {3142, "Stop the movie?"}, {714, "Chat ban list"},
    {3667, "An item link cannot be used here."}, {1923, "You cannot trade while talking to an NPC."},
    {1604, "Someone"}, {3578, "System: the vending view is %s. (/shopview)"}, {3090, "<Basic skin>"},
    // Mail.
    {2730, "Close the mail window first."}, {2734, "The item went back: the mail window was closed."},
    {2854, "Delete the chosen mail?"}, {2985, "Close the mail window first."}, {3028, "The mail holds words that cannot be used."},
    {3593, "Receive the chosen attachments?"}, {3867, "This mail is from a stranger. Open it?"},
    {3986, "Mail is not available now."},
    // The battleground queue.
    {1539, "Battleground entry"}, {2111, "The entry was refused."}, {2112, "The battleground is full."},
    {2125, "Battleground help"}, {2126, "The %s battleground starts."}, {2127, "Go to the battleground?"},
    {2128, "[Caution]"}, {2129, "Unless you stand in a town, a field"}, {2130, "or a dungeon, you go to your save point"},
    {2131, "when the battleground ends."}, {2132, "Waiting for the others to answer."},
    {2133, "Battleground call"}, {2134, "Time left: %d s"}, {2135, "Waiting to enter"},
    {2136, "Battleground: %s"}, {2137, "Players needed: %d"}, {2138, "Your place: %d"},
    {2149, "Battlegrounds"}, {2150, "%d VS %d"}, {2151, "Base Lv %d or lower"}, {2152, "Base Lv %d or higher"},
    {2153, "Base Lv %d ~ %d"}, {2154, "No limit"},
    // The memorial dungeon.
    {1342, "Place in the queue: ^ff0000%d^000000"}, {1344, "Mission time limit: "},
    // The replay recorder.
    {1989, "A file of that name exists."}, {1990, "Recording started."}, {1991, " is being recorded."},
    // Time words of the item lists.
    {1697, "h"}, {1807, "min"}, {1808, "s"},
    // The styling shop.
    {2813, "Styling shop"}, {2831, "Accessories"}, {2832, "Costume"}, {2833, "My styles"}, {2837, "Basic style"},
    {2836, "Your new look is saved."}, {1575, "The look could not be changed."},
    {2839, "That sign cannot be used in a name."},
    // The maps, the navigation and the small windows of the items, the
    // storage, the bank, the roulette and the operator's sale tool.
    {2767, "This map is not supported."}, {2856, "Zoom in"}, {2857, "Zoom out"}, {3213, "Undock the navigation"},
    {2210, "Search words (Ex: word word ...)"}, {2368, "Make a character"}, {3388, "Hidden"},
    {3540, "The storage is loading."}, {3603, "It cannot close while loading."}, {3830, "Coming soon"},
    {2489, "Close the item window first."}, {3031, "The bank is not available now."},
    {2640, "The roulette is turning. Check the prize and try again."}, {2641, "Lucky roulette"},
    {2951, "Items are not sold to NPCs."}, {2619, "Collect up to %d points."}, {3777, "Search"},
    {2078, "Guild"}, {2084, "Party"}, {2085, "Party name"}, {2086, "Type the name of the party."},
    {2513, "The item was not found."}, {2515, "Added."}, {2516, "It cannot be added."}, {2517, "It is not on sale."},
    {2518, "Deleted."}, {2519, "%s was deleted."}, {3660, "%s %d pcs (%02d/%02d %02d:%02d ~ %02d/%02d %02d:%02d)"},
    {1628, "%s opened %s and got %s."}, {1276, "%s got %s."}, {1868, "%s got %s."},
    {153, "%s %d gained"},
    // The skills' failure notices of the server and the basic skill's.
    {204, "The skill failed."}, {205, "Nothing was stolen."}, {207, "The poison did not take."},
    {214, "The warp could not be opened."}, {285, "The skill ended."}, {383, "Your basic skill is too low."},
    {1304, "Learn more of the basic skill first."}, {1560, "No skill was chosen."}, {1562, "None left."},
    {2552, "None left."},
    // Chat commands typed in words of their own.
    {698, "/lesseffect"}, {2527, "/guildhelp"}, {3725, "Only items you hold can be linked."},
    // The navigation's guide lines, help and icon windows, and the private airship.
    {2202, "Close"}, {2240, "Navigation help"}, {2230, "Boss"}, {2293, "The navigation does not know this map."},
    {2309, "The route was reset."}, {2315, "Guide: %s"}, {2316, "Take %s."}, {2317, "It leads to%s."},
    {2319, "Board the airship here."}, {2320, "Go on from here."}, {3203, "Guide icons"}, {3204, "Guide info"},
    {3330, "Private airship"}, {3331, "The airship cannot leave from this map."},
    {3332, "The airship cannot fly to that map."}, {3353, "You are already on that map."},
    {3354, "Not while you are dead."}, {3387, "The airship cannot fly there."}, {3605, "Choose how to pay."},
    {3610, "Free pass"}, {3611, "Free for %d hours with %s (%d held)"}, {3612, "Your free pass is on."},
    // The adventurer agency's registration.
    {3506, "Only the party leader can register the party."}, {3372, "The memo holds words that cannot be used."},
    {3516, "The highest level is below the lowest."},
};

}  // namespace

const SampleAnswerMessage* SampleAnswerMessages(size_t* count) {
  *count = std::size(kAnswerMessages);
  return kAnswerMessages;
}

}  // namespace sampleworld
