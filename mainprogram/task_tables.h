// The task tables of the main program: one table of rows (StTCB) per
// group, each ended by a row of zeros, handed to the task manager as an
// array of 200 table pointers indexed by group (groups 0 to 6, 9 and 10
// have tables).
#pragma once

#include <sharedground/task_mgr.h>

// The array; the tables are filled while the program's static data is
// initialised and never change.
const StTCB* const* TaskTables();
