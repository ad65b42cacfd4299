// The help manager: shows a topic of a help file. There is no help viewer
// here: each call is recorded ("ClHelpMgr::DispTopic FILE TOPIC", the
// topic "-" when none) and answers 0 unless a test or a run scripts another
// answer ("ClHelpMgr::DispTopic", sharedground/answers.h).
#pragma once

#include <cstdint>

class ClHelpMgr {
public:
    static ClHelpMgr* Inst();
    static int32_t DispTopic(const char* helpFile, const char* topic);
};
