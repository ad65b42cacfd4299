// The window and command classes of the fourteen screen libraries, for
// which this build has no screens: each library's classes are stand-ins
// made from one table (screen_table.cpp) by one template.
//
// Classes: Cl<code>Wnd is an MDI child window captioned with its task's
// name and holding one line that says the screen is not part of this
// version; Cl<code>Proc is a command that, for a task without a window,
// shows that line in a message box and answers 1 (for a window task it
// does nothing and answers 0). Two commands do their work: ClF140Proc
// closes the main window (終了) and ClF130Proc opens or closes task (0, 1),
// the direct menu.
// Libraries: ScreenLibrary<"ledgerbooks">::Wnd("B120") is the record of
// ClB120Wnd of that library; null when the table does not give the class to
// that library. Each library is its own static library (built from
// screen_library.cpp.in), which holds its records.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include <mfc/runtime_class.h>

namespace screens {

// A library name as a template argument.
template <size_t N>
struct LibraryName {
    char text[N];
    constexpr LibraryName(const char (&name)[N])
    {
        for (size_t i = 0; i < N; ++i) text[i] = name[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <LibraryName Library>
struct ScreenLibrary {
    static CRuntimeClass* Wnd(const char* code);
    static CRuntimeClass* Proc(const char* code);
};

// Which library supplies each class: one row per class code.
struct ScreenClassRow {
    const char* code;
    const char* windowLibrary;   // null: no window class of this code
    const char* commandLibrary;  // null: no command class of this code
};

// The table, and its row of a code (null when none).
std::span<const ScreenClassRow> ScreenClassTable();
const ScreenClassRow* FindScreenClass(std::string_view code);

// The record of class "Cl<code>Wnd" (window) or "Cl<code>Proc" of a library,
// made on first use and registered by name; null when the table does not
// give that class to the library. The template above calls these.
CRuntimeClass* StubClass(std::string_view library, std::string_view code, bool window);

// "「<name>」（<library> の <class>、タスク g-t）はこの版には含まれていません。"
std::string StubText(std::string_view name, std::string_view library, std::string_view className, int group,
                     int task);

// The fields of a task's parameter block as its stand-in window shows them
// below its line ("パラメータ +0=181 +8=0 +60=5 +68=0": each int32 field by
// byte offset); empty without a block or for a task whose block format the
// stand-ins do not know.
std::string BlockText(int group, int task, const void* block);

// The name of a task: the second part of the string of its command id (the
// first when there is one part only), else of its resource id; empty when
// neither has one.
std::string TaskName(int group, int task, int sub, int extra, int resourceId);

// The library and class of a stand-in's record (its name "Cl<code>Wnd").
struct StubIdentity {
    std::string library;
    std::string code;
    std::string className;
    bool window = false;
};
const StubIdentity* IdentityOf(const CRuntimeClass* record);

}  // namespace screens
