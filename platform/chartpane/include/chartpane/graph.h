// chartpane: the graph library. The main program initialises it with the
// address of an application member (kept for the program's life); here the
// call is recorded (win32/call_record.h).
#pragma once

#include <cstdint>

int32_t InitCGraphDLL(void* member);
