// The task tables: every function of the program as a row naming its
// window class, resource id and command class. The classes come from the
// screen libraries (stand-ins, <screens/screen_classes.h>) and from this
// program itself (the direct menu, the edit, window and help commands, the
// version window and the portal).
#include "task_tables.h"

#include <array>

#include <screens/screen_classes.h>

#include "commands/edit_commands.h"
#include "commands/help_commands.h"
#include "commands/portal_command.h"
#include "commands/update_command.h"
#include "commands/web_commands.h"
#include "commands/window_commands.h"
#include "d010_wnd.h"
#include "h060_wnd.h"
#include "h160_proc.h"
#include "q010_proc.h"

namespace {

using Archive = screens::ScreenLibrary<"ledgerarchive">;
using Genesis = screens::ScreenLibrary<"ledgergenesis">;
using Tally = screens::ScreenLibrary<"ledgertally">;
using Books = screens::ScreenLibrary<"ledgerbooks">;
using Levy = screens::ScreenLibrary<"ledgerlevy">;
using Steward = screens::ScreenLibrary<"ledgersteward">;
using Bench = screens::ScreenLibrary<"ledgerbench">;
using Close = screens::ScreenLibrary<"ledgerclose">;
using InsightOne = screens::ScreenLibrary<"insightone">;
using InsightFour = screens::ScreenLibrary<"insightfour">;
using CloseOne = screens::ScreenLibrary<"closeone">;
using CloseEight = screens::ScreenLibrary<"closeeight">;
using StewardTwo = screens::ScreenLibrary<"stewardtwo">;
using StewardThree = screens::ScreenLibrary<"stewardthree">;

// A row whose window class (code `window`, none when null) comes from
// library W and whose command class (code `command`) from library P.
template <class W, class P>
StTCB Row(int32_t group, int32_t task, int32_t kind, const char* window, int32_t resourceId,
          const char* command, int32_t flag)
{
    // The braces fill StTCB in field order: group, task, kind, window class, resource id, command
    // class, flag. A null code skips the library lookup and stores a null class; in the tables
    // below every kind 2 row passes a null window code and resource id 0. W and P may differ: in
    // Row<Genesis, Archive> for I020 the window class comes from one library and the command class
    // from the other.
    return {group,      task,
            kind,       window ? W::Wnd(window) : nullptr,
            resourceId, command ? P::Proc(command) : nullptr,
            flag};
}

// Every table ends with {}, where all fields are zero and every class is null. No table carries a
// count, so code walking rows from a TaskTables pointer has that row as its only end. Group 0
// holds one row: this program's D010 window with resource 106 and no command class.
const StTCB kGroup0[] = {
    {0, 1, 0, ClD010Wnd::GetThisClass(), 106, nullptr, 0},
    {},
};

// Resource ids are 256 + task except 501, 338, 273, 274 and 2400.
const StTCB kGroup1[] = {
    Row<Archive, Archive>(1, 10, 1, "F010", 266, "F010", 1),
    Row<Archive, Archive>(1, 11, 1, "F020", 267, "F020", 0),
    Row<Archive, Archive>(1, 12, 1, "F030", 268, "F030", 1),
    Row<Archive, Archive>(1, 13, 1, "F040", 269, "F040", 1),
    Row<Archive, Archive>(1, 210, 2, nullptr, 0, "F190", 0),
    Row<Archive, Archive>(1, 211, 2, nullptr, 0, "F200", 0),
    Row<Archive, Archive>(1, 212, 1, "F210", 468, "F210", 0),
    Row<Archive, Archive>(1, 213, 1, "F220", 469, "F220", 0),
    Row<Archive, Archive>(1, 214, 2, nullptr, 0, "F230", 0),
    Row<Archive, Archive>(1, 215, 1, "F240", 471, "F240", 1),
    Row<Archive, Archive>(1, 14, 1, "F050", 270, "F050", 0),
    Row<Archive, Archive>(1, 15, 1, "F060", 271, "F060", 1),
    Row<Archive, Archive>(1, 16, 1, "F070", 272, "F070", 0),
    Row<Archive, Archive>(1, 17, 1, "F080", 273, "F080", 1),
    Row<Archive, Archive>(1, 18, 1, "F090", 274, "F090", 0),
    Row<Archive, Archive>(1, 19, 1, "F100", 275, "F100", 1),
    Row<Archive, Archive>(1, 20, 1, "F110", 276, "F110", 1),
    Row<Archive, Archive>(1, 21, 1, "F120", 277, "F120", 1),
    Row<Archive, Archive>(1, 23, 2, nullptr, 0, "F130", 0),
    Row<Archive, Archive>(1, 24, 2, nullptr, 0, "F140", 0),
    Row<Archive, Archive>(1, 22, 1, "F150", 278, "F150", 0),
    Row<Archive, Archive>(1, 162, 2, nullptr, 0, "F160", 0),
    Row<Archive, Archive>(1, 174, 2, nullptr, 0, "F170", 0),
    Row<Archive, Archive>(1, 134, 1, "F180", 390, "F180", 1),
    Row<Archive, Archive>(1, 249, 1, "F250", 505, "F250", 1),
    Row<Archive, Archive>(1, 28, 0, "F260", 284, "F260", 0),
    Row<Archive, Archive>(1, 252, 0, "F270", 501, "F270", 0),
    {1, 30, 2, nullptr, 0, ClE010Proc::GetThisClass(), 0},
    {1, 31, 2, nullptr, 0, ClE020Proc::GetThisClass(), 0},
    {1, 32, 2, nullptr, 0, ClE030Proc::GetThisClass(), 0},
    {1, 33, 2, nullptr, 0, ClE040Proc::GetThisClass(), 0},
    Row<Genesis, Genesis>(1, 40, 1, "I010", 296, "I010", 1),
    Row<Genesis, Archive>(1, 41, 0, "I020", 297, "I020", 0),
    Row<Genesis, Genesis>(1, 42, 0, "I030", 298, "I030", 0),
    Row<Genesis, Genesis>(1, 43, 0, "I040", 299, "I040", 0),
    Row<Genesis, Genesis>(1, 44, 0, "I050", 300, "I050", 0),
    Row<Genesis, Genesis>(1, 175, 0, "I090", 431, "I090", 0),
    Row<Genesis, Genesis>(1, 176, 0, "I100", 432, "I100", 0),
    Row<Genesis, Genesis>(1, 189, 0, "I130", 445, "I130", 0),
    Row<Genesis, Genesis>(1, 190, 0, "I140", 446, "I140", 0),
    Row<Genesis, Genesis>(1, 192, 0, "I150", 448, "I150", 0),
    Row<Genesis, Genesis>(1, 193, 0, "I160", 449, "I160", 0),
    Row<Genesis, Genesis>(1, 194, 0, "I170", 450, "I170", 0),
    Row<Genesis, Genesis>(1, 88, 1, "I180", 344, "I180", 1),
    Row<Genesis, Genesis>(1, 218, 0, "I190", 474, "I190", 0),
    Row<Genesis, Genesis>(1, 220, 1, "I200", 476, "I200", 1),
    Row<Genesis, Archive>(1, 224, 1, "I210", 480, "I210", 1),
    Row<Genesis, Genesis>(1, 254, 0, "I220", 510, "I220", 0),
    Row<Books, Books>(1, 52, 0, "B010", 308, "B010", 0),
    Row<Books, Books>(1, 56, 0, "B080", 312, "B080", 0),
    Row<Books, Books>(1, 57, 0, "B090", 313, "B090", 0),
    Row<Books, Books>(1, 177, 0, "B100", 433, "B100", 0),
    Row<Books, Books>(1, 178, 0, "B110", 434, "B110", 0),
    Row<Books, Books>(1, 179, 0, "B120", 435, "B120", 0),
    Row<Books, Books>(1, 180, 0, "B130", 436, "B130", 0),
    Row<Books, Books>(1, 181, 0, "B140", 437, "B140", 0),
    Row<Books, Books>(1, 182, 1, "B150", 438, "B150", 1),
    Row<Books, Books>(1, 183, 0, "B160", 439, "B160", 0),
    Row<Books, Books>(1, 58, 1, "B170", 314, "B170", 1),
    Row<Books, Books>(1, 195, 0, "B180", 451, "B180", 0),
    Row<Books, Books>(1, 208, 0, "B190", 464, "B190", 0),
    Row<Books, Books>(1, 247, 2, nullptr, 0, "B200", 0),
    Row<Books, Books>(1, 35, 0, "B210", 291, "B210", 0),
    Row<Books, Books>(1, 36, 0, "B220", 292, "B220", 0),
    Row<Books, Books>(1, 45, 0, "B230", 301, "B230", 0),
    Row<Books, Books>(1, 46, 0, "B240", 302, "B240", 0),
    Row<Books, Books>(1, 48, 0, "B250", 304, "B250", 0),
    Row<Books, Books>(1, 230, 0, "B260", 486, "B260", 0),
    Row<Books, Books>(1, 231, 0, "B270", 487, "B270", 0),
    Row<Books, Books>(1, 217, 0, "B280", 473, "B280", 1),
    Row<Books, Books>(1, 219, 0, "B280", 475, "B280", 1),
    Row<Bench, Bench>(1, 251, 1, "T160", 507, "T160", 1),
    Row<Books, Books>(1, 225, 0, "B280", 481, "B280", 1),
    Row<Books, Books>(1, 187, 0, "B290", 443, "B290", 0),
    Row<Books, Books>(1, 226, 0, "B290", 482, "B290", 0),
    Row<Steward, Steward>(1, 60, 0, "M040", 316, "M040", 0),
    Row<Steward, Steward>(1, 186, 0, "M060", 442, "M060", 0),
    Row<Steward, Steward>(1, 188, 0, "M070", 444, "M070", 0),
    Row<Steward, Steward>(1, 184, 0, "M080", 440, "M080", 0),
    Row<Steward, Steward>(1, 185, 0, "M090", 441, "M090", 0),
    Row<Steward, Steward>(1, 62, 0, "M510", 318, "M510", 0),
    Row<Steward, Steward>(1, 63, 0, "M520", 319, "M520", 0),
    Row<Steward, Steward>(1, 64, 0, "M530", 320, "M530", 0),
    Row<Steward, Steward>(1, 65, 0, "M540", 321, "M540", 0),
    Row<Tally, Tally>(1, 70, 0, "S010", 326, "S010", 0),
    Row<Tally, Tally>(1, 71, 0, "S020", 327, "S020", 0),
    Row<Tally, Tally>(1, 72, 0, "S030", 328, "S030", 0),
    Row<Tally, Tally>(1, 73, 0, "S040", 329, "S040", 0),
    Row<Tally, Tally>(1, 74, 0, "S050", 330, "S050", 0),
    Row<Tally, Tally>(1, 75, 0, "S060", 331, "S060", 0),
    Row<Tally, Tally>(1, 76, 0, "S070", 332, "S070", 0),
    Row<Tally, Tally>(1, 196, 0, "S080", 452, "S080", 0),
    Row<Tally, Tally>(1, 197, 0, "S090", 453, "S090", 0),
    Row<Tally, Tally>(1, 39, 0, "S100", 295, "S100", 0),
    Row<Tally, Tally>(1, 77, 0, "S110", 333, "S110", 0),
    Row<Close, Close>(1, 80, 0, "C010", 336, "C010", 0),
    Row<Close, Close>(1, 81, 1, "C020", 337, "C020", 0),
    Row<Close, Close>(1, 87, 1, "C040", 343, "C040", 1),
    Row<Close, Close>(1, 37, 1, "C050", 338, "C050", 0),
    Row<Close, Close>(1, 83, 0, "C120", 339, "C120", 0),
    Row<Close, Close>(1, 84, 0, "C250", 340, "C250", 0),
    Row<Close, Close>(1, 198, 2, nullptr, 0, "C130", 0),
    Row<Close, Close>(1, 200, 1, "C150", 456, "C150", 0),
    Row<Close, Close>(1, 201, 1, "C160", 457, "C160", 0),
    Row<Close, Close>(1, 216, 1, "C230", 472, "C230", 0),
    Row<Close, Close>(1, 202, 1, "C170", 458, "C170", 0),
    Row<Close, Close>(1, 203, 1, "C180", 459, "C180", 0),
    Row<Close, Close>(1, 204, 1, "C190", 460, "C190", 0),
    Row<Close, Close>(1, 205, 1, "C200", 461, "C200", 0),
    Row<Close, Close>(1, 206, 1, "C210", 462, "C210", 1),
    Row<Close, Close>(1, 199, 0, "C140", 455, "C140", 0),
    Row<Close, Close>(1, 207, 2, nullptr, 0, "C220", 0),
    Row<Close, Close>(1, 253, 0, "C240", 509, "C240", 0),
    Row<Levy, Levy>(1, 90, 0, "X010", 346, "X010", 0),
    Row<Levy, Levy>(1, 91, 0, "X020", 347, "X020", 0),
    Row<Levy, Tally>(1, 92, 0, "X030", 348, "X030", 0),
    Row<Levy, Levy>(1, 93, 0, "X040", 349, "X040", 0),
    Row<Levy, Levy>(1, 94, 0, "X050", 350, "X050", 0),
    Row<Levy, Levy>(1, 95, 2, nullptr, 0, "X060", 0),
    Row<Levy, Levy>(1, 96, 2, nullptr, 0, "X070", 0),
    Row<Levy, Levy>(1, 97, 1, "X080", 273, "X080", 1),
    Row<Levy, Levy>(1, 250, 1, "X090", 274, "X090", 0),
    Row<Bench, Archive>(1, 130, 1, "T030", 386, "T030", 1),
    Row<Bench, Archive>(1, 136, 1, "T040", 392, "T040", 0),
    Row<Bench, Bench>(1, 133, 1, "T050", 389, "T050", 1),
    Row<Bench, Bench>(1, 131, 1, "T020", 387, "T020", 1),
    Row<Bench, Bench>(1, 166, 1, "T130", 422, "T130", 1),
    Row<Bench, Bench>(1, 132, 1, "T080", 388, "T080", 0),
    Row<Bench, Bench>(1, 135, 0, "T070", 391, "T070", 0),
    Row<Bench, Bench>(1, 163, 1, "T100", 419, "T100", 0),
    Row<Bench, Bench>(1, 164, 1, "T110", 420, "T110", 1),
    Row<Bench, Bench>(1, 165, 1, "T120", 421, "T120", 1),
    Row<Bench, Bench>(1, 47, 1, "T140", 303, "T140", 1),
    Row<Bench, Bench>(1, 209, 1, "T150", 2400, "T150", 0),
    Row<Bench, Bench>(1, 25, 1, "T170", 281, "T170", 1),
    Row<Bench, Bench>(1, 26, 1, "T180", 282, "T180", 1),
    Row<Bench, Bench>(1, 27, 1, "T190", 283, "T190", 0),
    Row<Bench, Bench>(1, 29, 0, "T200", 285, "T200", 0),
    Row<Bench, Bench>(1, 34, 0, "T210", 290, "T210", 0),
    Row<Bench, Bench>(1, 221, 1, "T220", 477, "T220", 1),
    Row<Bench, InsightFour>(1, 222, 0, "T230", 478, "T230", 0),
    Row<Bench, InsightFour>(1, 223, 0, "T230", 479, "T230", 0),
    {1, 140, 2, nullptr, 0, ClW010Proc::GetThisClass(), 0},
    {1, 141, 2, nullptr, 0, ClW020Proc::GetThisClass(), 0},
    {1, 142, 2, nullptr, 0, ClW030Proc::GetThisClass(), 0},
    {1, 143, 2, nullptr, 0, ClW040Proc::GetThisClass(), 0},
    {1, 150, 2, nullptr, 0, ClH010Proc::GetThisClass(), 0},
    {1, 151, 2, nullptr, 0, ClH020Proc::GetThisClass(), 0},
    {1, 152, 2, nullptr, 0, ClH030Proc::GetThisClass(), 0},
    {1, 153, 2, nullptr, 0, ClH040Proc::GetThisClass(), 0},
    {1, 154, 2, nullptr, 0, ClH050Proc::GetThisClass(), 0},
    {1, 155, 1, ClH060Wnd::GetThisClass(), 411, ClH060Proc::GetThisClass(), 0},
    {1, 167, 2, nullptr, 0, ClH070Proc::GetThisClass(), 0},
    {1, 168, 2, nullptr, 0, ClH080Proc::GetThisClass(), 0},
    {1, 191, 2, nullptr, 0, ClH100Proc::GetThisClass(), 1},
    {1, 156, 2, nullptr, 0, ClH110Proc::GetThisClass(), 0},
    {1, 38, 2, nullptr, 0, ClH120Proc::GetThisClass(), 0},
    {1, 157, 2, nullptr, 0, ClH130Proc::GetThisClass(), 0},
    {1, 255, 2, nullptr, 0, ClH140Proc::GetThisClass(), 0},
    {1, 158, 2, nullptr, 0, ClH150Proc::GetThisClass(), 0},
    {1, 159, 2, nullptr, 0, ClH160Proc::GetThisClass(), 0},
    {},
};

// Resource ids here are 512 + task, that is 256 × 2 + task, so task 8 gives 520 and task 5 gives
// 517. CloseOne supplies tasks 5 to 8 and InsightOne tasks 9 and 10, and the rows are not in task
// order.
const StTCB kGroup2[] = {
    Row<CloseOne, CloseOne>(2, 8, 0, "C030", 520, "C030", 0),
    Row<CloseOne, CloseOne>(2, 7, 0, "C080", 519, "C080", 0),
    Row<CloseOne, CloseOne>(2, 5, 0, "C100", 517, "C100", 0),
    Row<CloseOne, CloseOne>(2, 6, 0, "C110", 518, "C110", 0),
    Row<InsightOne, InsightOne>(2, 9, 0, "A070", 521, "A070", 0),
    Row<InsightOne, InsightOne>(2, 10, 0, "A180", 522, "A180", 0),
    {},
};

// Tasks 8 and 9 have each other's command-id numbers as resource ids.
const StTCB kGroup3[] = {
    Row<StewardTwo, StewardTwo>(3, 1, 0, "M310", 769, "M310", 0),
    Row<StewardTwo, StewardTwo>(3, 5, 0, "M311", 773, "M311", 0),
    Row<StewardTwo, StewardTwo>(3, 2, 1, "M320", 770, "M320", 1),
    Row<StewardTwo, StewardTwo>(3, 3, 0, "M330", 771, "M330", 0),
    Row<StewardTwo, StewardTwo>(3, 4, 0, "M340", 772, "M340", 0),
    Row<StewardTwo, StewardTwo>(3, 6, 0, "M350", 774, "M350", 0),
    Row<StewardTwo, StewardTwo>(3, 7, 0, "M351", 775, "M351", 0),
    Row<StewardTwo, StewardTwo>(3, 8, 0, "M353", 777, "M353", 0),
    Row<StewardTwo, StewardTwo>(3, 9, 0, "M352", 776, "M352", 0),
    {},
};

// Resource ids are 1024 + task, so task 6 gives 1030. Task 7 is the exception: a kind 1 row with
// its own M424 window that reuses task 2's resource 1026 and M420 command class.
const StTCB kGroup4[] = {
    Row<StewardThree, StewardThree>(4, 1, 0, "M410", 1025, "M410", 0),
    Row<StewardThree, StewardThree>(4, 2, 0, "M420", 1026, "M420", 0),
    Row<StewardThree, StewardThree>(4, 7, 1, "M424", 1026, "M420", 0),
    Row<StewardThree, StewardThree>(4, 3, 0, "M430", 1027, "M430", 0),
    Row<StewardThree, StewardThree>(4, 4, 0, "M440", 1028, "M440", 0),
    Row<StewardThree, StewardThree>(4, 5, 0, "M450", 1029, "M450", 0),
    Row<StewardThree, StewardThree>(4, 6, 0, "M460", 1030, "M460", 0),
    {},
};

// Resource ids are 1280 + task, so task 11 gives 1291 and task 252 gives 1532. Task 5 takes its
// A040 command class from the Archive library and its window from InsightFour.
const StTCB kGroup5[] = {
    Row<InsightFour, InsightFour>(5, 1, 1, "A190", 1281, "A190", 0),
    Row<InsightFour, InsightFour>(5, 2, 0, "A010", 1282, "A010", 0),
    Row<InsightFour, InsightFour>(5, 3, 0, "A020", 1283, "A020", 0),
    Row<InsightFour, InsightFour>(5, 4, 0, "A030", 1284, "A030", 0),
    Row<InsightFour, Archive>(5, 5, 0, "A040", 1285, "A040", 0),
    Row<InsightFour, InsightFour>(5, 6, 0, "A050", 1286, "A050", 0),
    Row<InsightFour, InsightFour>(5, 7, 0, "A060", 1287, "A060", 0),
    Row<InsightFour, InsightFour>(5, 8, 0, "A090", 1288, "A090", 0),
    Row<InsightFour, InsightFour>(5, 9, 0, "A150", 1289, "A150", 1),
    Row<InsightFour, InsightFour>(5, 10, 0, "A011", 1290, "A011", 0),
    Row<InsightFour, InsightFour>(5, 252, 1, "A200", 1532, "A200", 0),
    Row<InsightFour, InsightFour>(5, 253, 1, "A210", 1533, "A210", 0),
    Row<InsightFour, InsightFour>(5, 254, 1, "A220", 1534, "A220", 0),
    Row<InsightFour, InsightFour>(5, 255, 1, "A230", 1535, "A230", 0),
    Row<InsightFour, InsightFour>(5, 11, 1, "A240", 1291, "A240", 0),
    Row<InsightFour, InsightFour>(5, 248, 1, "A250", 1528, "A250", 1),
    {},
};

// Tasks 35 and 45 repeat the task numbers and the resource ids 291 and 301 of group 1's B210 and
// B230 rows, with the OldB210 and OldB230 classes instead. Task numbers repeat across groups, so a
// task is found by its group and its task number together.
const StTCB kGroup6[] = {
    {6, 66, 2, nullptr, 0, ClQ010Proc::GetThisClass(), 1},
    {6, 67, 2, nullptr, 0, ClQ020Proc::GetThisClass(), 0},
    Row<Books, Books>(6, 35, 0, "OldB210", 291, "OldB210", 0),
    Row<Books, Books>(6, 45, 0, "OldB230", 301, "OldB230", 0),
    {},
};

// The only table using the CloseEight library. Its single row has 2305 = 256 × 9 + 1, the same
// group-times-256 rule as groups 1 to 5.
const StTCB kGroup9[] = {
    Row<CloseEight, CloseEight>(9, 1, 0, "C090", 2305, "C090", 0),
    {},
};

// The tasks a B-mode copy runs: the classes and resources of the reports
// of groups 1, 2 and 5; kinds and flags may differ from those rows.
const StTCB kGroup10[] = {
    Row<Bench, InsightFour>(10, 222, 2, nullptr, 0, "T230", 0),
    Row<Books, Books>(10, 181, 0, "B140", 437, "B140", 0),
    Row<Tally, Tally>(10, 71, 0, "S020", 327, "S020", 0),
    Row<InsightFour, InsightFour>(10, 2, 0, "A010", 1282, "A010", 0),
    Row<Close, Close>(10, 81, 1, "C020", 337, "C020", 0),
    Row<CloseOne, CloseOne>(10, 8, 0, "C030", 520, "C030", 0),
    Row<Close, Close>(10, 202, 1, "C170", 458, "C170", 0),
    Row<Close, Close>(10, 205, 1, "C200", 461, "C200", 0),
    Row<Levy, Levy>(10, 91, 0, "X020", 347, "X020", 0),
    Row<Levy, Tally>(10, 92, 0, "X030", 348, "X030", 0),
    Row<InsightFour, InsightFour>(10, 11, 1, "A240", 1291, "A240", 0),
    Row<Close, Close>(10, 206, 1, "C210", 462, "C210", 0),
    Row<Books, Books>(10, 179, 1, "B120", 435, "B120", 0),
    Row<Tally, Tally>(10, 74, 1, "S050", 330, "S050", 0),
    {},
};

// Indexed by group number. The lambda sets the nine groups that have tables, and every other
// entry, 7 and 8 among them, stays null.
const std::array<const StTCB*, kTaskGroupCount> kTables = [] {
    // Value-initialization makes every pointer null before the assignments below.
    std::array<const StTCB*, kTaskGroupCount> tables{};
    // Each table sits at the index equal to the group field of its rows, so a row reached through
    // the array carries the group used to reach it.
    tables[0] = kGroup0;
    // Group 1 lists its rows out of task order, with 210 to 215 between 13 and 14, so a search by
    // task number has to scan the whole table. One window code can serve several tasks: B280 for
    // 217, 219 and 225 with resources 473, 475 and 481, and T230 for 222 and 223. Resource ids
    // otherwise follow 256 + task, so 212 gives 468 and 249 gives 505. The E, W and H rows name
    // this program's classes directly, with kind 2 and no window, except H060, which has its own
    // window and resource 411.
    tables[1] = kGroup1;
    tables[2] = kGroup2;
    // Group 3 resource ids are 768 + task for tasks 1 to 7, so task 5 gives 773, although its row
    // is listed second.
    tables[3] = kGroup3;
    tables[4] = kGroup4;
    tables[5] = kGroup5;
    // Group 6 mixes two of this program's command classes, Q010 for task 66 with flag 1 and Q020
    // for task 67, with two library rows.
    tables[6] = kGroup6;
    tables[9] = kGroup9;
    // Group 10 rows keep the resource ids of the groups their classes come from, not 256 × 10 +
    // task: A010 task 2 keeps 1282 from group 5 and C030 task 8 keeps 520 from group 2. Task 222
    // is kind 2 with no window where group 1 has kind 0 with T230. Tasks 179 and 74 are kind 1,
    // and task 206 has flag 0 where group 1 has 1.
    tables[10] = kGroup10;
    // The lambda runs once, when kTables is initialized, and the array is const from then on.
    return tables;
}();

}  // namespace

// Returns the first of kTaskGroupCount table pointers. Index it by a group number below
// kTaskGroupCount, treat null as a group with no tasks, and walk a non-null table up to its
// all-zero row.
const StTCB* const* TaskTables()
{
    // The array lives at namespace scope, so once kTables is initialized the pointer stays valid
    // for the whole run.
    return kTables.data();
}
