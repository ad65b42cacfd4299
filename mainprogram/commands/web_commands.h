// The Help commands that open a web page, and the cloud data bank's login
// page. Each answers 0, or shows 10565 and answers 1 when the page cannot
// be opened.
#pragma once

#include <cstdint>
#include <string>

#include "own_proc.h"

// The data bank's login address from application file 22 ([URL]
// LOGINPAGE, "about:blank" when absent, at most 511 bytes).
std::string CloudLoginAddress();

class ClH040Proc : public OwnProc<ClH040Proc> {
public:
    static constexpr const char* kClassName = "ClH040Proc";
    int32_t Execute() override;
};

class ClH070Proc : public OwnProc<ClH070Proc> {
public:
    static constexpr const char* kClassName = "ClH070Proc";
    int32_t Execute() override;
};

class ClH080Proc : public OwnProc<ClH080Proc> {
public:
    static constexpr const char* kClassName = "ClH080Proc";
    int32_t Execute() override;
};

class ClH120Proc : public OwnProc<ClH120Proc> {
public:
    static constexpr const char* kClassName = "ClH120Proc";
    int32_t Execute() override;
};

class ClH140Proc : public OwnProc<ClH140Proc> {
public:
    static constexpr const char* kClassName = "ClH140Proc";
    int32_t Execute() override;
};

class ClH150Proc : public OwnProc<ClH150Proc> {
public:
    static constexpr const char* kClassName = "ClH150Proc";
    int32_t Execute() override;
};

// The login page: 10567 and 1 in package style 1. The address comes from a
// file another program may write, so only an https:// address or
// "about:blank" is opened; anything else is refused with 10565 and 1.
class ClH130Proc : public OwnProc<ClH130Proc> {
public:
    static constexpr const char* kClassName = "ClH130Proc";
    int32_t Execute() override;
};
