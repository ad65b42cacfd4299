// The Help commands that start something local: the help file, the readme
// in Notepad, the support tool, and the floating search box; (1, 152) has
// nothing to do.
#pragma once

#include <cstdint>
#include <string>

#include "own_proc.h"

// The file the readme command opens: the support-files folder followed by
// "ReadmeSS.txt" for edition type 1, else "Readme.txt".
std::string ReadmeFilePath();
// The support tool's server text: for database type 0 the main window's
// status-bar panes 2 and 3 joined by ","; empty for any other type, and
// empty when the text holds a double quote (it goes between quotes).
std::string SupportServerText();
// The support tool's command line: the program (edition type 1:
// "SupportSS.exe", else "Support.exe", in the support-files folder) and
// application folder 5 quoted, then -s with the server text and -q "".
std::string SupportCommandLine(const std::string& program, const std::string& serverText);
std::string SupportProgramPath();

class ClH010Proc : public OwnProc<ClH010Proc> {
public:
    static constexpr const char* kClassName = "ClH010Proc";
    // Shows the help file; 0 whatever the help manager answers.
    int32_t Execute() override;
};

class ClH020Proc : public OwnProc<ClH020Proc> {
public:
    static constexpr const char* kClassName = "ClH020Proc";
    // 24550 and 1 for a missing file, 24551 and 1 when Notepad does not start.
    int32_t Execute() override;
};

class ClH030Proc : public OwnProc<ClH030Proc> {
public:
    static constexpr const char* kClassName = "ClH030Proc";
    int32_t Execute() override { return 0; }
};

class ClH050Proc : public OwnProc<ClH050Proc> {
public:
    static constexpr const char* kClassName = "ClH050Proc";
    // 24750 and 1 when the tool does not start.
    int32_t Execute() override;
};

class ClH110Proc : public OwnProc<ClH110Proc> {
public:
    static constexpr const char* kClassName = "ClH110Proc";
    // Shows or hides the search box; 0.
    int32_t Execute() override;
};
