// A record of the calls the in-house stand-ins receive, in order, so that
// tests can compare the order in which a program initiates and releases the
// managers ("ClTaskMgr::SetTCBGrp", "ClMsgMgr::Release", ...). Recording is
// cheap and always on; the record is kept in memory only.
#pragma once

#include <string>
#include <vector>

namespace layer {

void RecordCall(std::string call);
std::vector<std::string> RecordedCalls();
void ClearRecordedCalls();

}  // namespace layer
