// The query routine of the frame's SQL-server panes: runs `query` on the
// database object with one binding and fetches the first row into `buffer`
// (1024 bytes). 0, or -5000 (execution) / -5001 (fetch), always also the
// last error.
#pragma once

#include <cstdint>
#include <string>

#include <tablewarden/column_binding.h>
#include <win32/types.h>

class ILgrDatabase;

int32_t UtyExecuteQuery(ILgrDatabase* database, const char* query, const ColumnBinding* binding,
                        ULONG bindingBytes, void* buffer);

// The version text as the version pane shows it: cut before its first "-",
// then before its first "(", followed by the product level in brackets.
std::string ServerVersionPane(const std::string& version, const std::string& level);
