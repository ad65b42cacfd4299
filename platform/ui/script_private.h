// What the script reader's files share: script.cpp splits lines into words,
// script_verbs.cpp turns the words of one line into a step.
#pragma once

#include <string>
#include <vector>

#include <ui/script.h>

namespace ui {

struct Token {
    std::string text;
    bool quoted = false;
};

// Fills `step` from the words of one line (the verb first); an error text
// when they make no step.
std::string MakeStep(const std::vector<Token>& words, Step& step);

// Fills the key of a "key" step: modifiers joined by "+" before the key name.
bool ParseKey(std::string_view keyText, Step& step);

}  // namespace ui
