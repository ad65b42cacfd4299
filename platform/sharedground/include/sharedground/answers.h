// Answers of the in-house stand-ins that a test or a run scripts: the
// start-up step that may ask for an update (3011), the look manager, the
// owner of a copy instance, and the like. Each scriptable call has a name
// ("ClInitiator::ExecuteBeforeMakeMainFrame") and takes its answers in
// order; when they are used up, or none were given, the stand-in's own
// answer holds.
// Sources: a test's ScriptAnswers, else LEDGORA_ANSWERS in the form
// "Call=1,2,3;Other=0" (read once; a part that does not read is noted on
// stderr and left out).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace layer {

void ScriptAnswers(std::string_view call, std::vector<int32_t> answers);
// Forgets every scripted answer (and the environment's, until read again).
void ClearScriptedAnswers();
// The next scripted answer of `call`, else `fallback`.
int32_t NextAnswer(std::string_view call, int32_t fallback);
// The same, recorded with the answer given ("ClDataMgr::GetDBState 5").
int32_t RecordedAnswer(const std::string& call, int32_t fallback);

}  // namespace layer
