// The Window commands: the MDI client (the main window's first child)
// cascades, tiles or lines up its children; close all ends every task.
// Each answers 0 whatever the call answered.
#pragma once

#include <cstdint>

#include "own_proc.h"

class ClW010Proc : public OwnProc<ClW010Proc> {
public:
    static constexpr const char* kClassName = "ClW010Proc";
    int32_t Execute() override;
};

class ClW020Proc : public OwnProc<ClW020Proc> {
public:
    static constexpr const char* kClassName = "ClW020Proc";
    int32_t Execute() override;
};

class ClW030Proc : public OwnProc<ClW030Proc> {
public:
    static constexpr const char* kClassName = "ClW030Proc";
    int32_t Execute() override;
};

class ClW040Proc : public OwnProc<ClW040Proc> {
public:
    static constexpr const char* kClassName = "ClW040Proc";
    int32_t Execute() override;
};
