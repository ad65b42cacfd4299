// The dialog templates of every deliverable, for the layout checks and the
// screenshot tool: a component's resources join by one row here.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <mfc/resources.h>

namespace pictures {

// What a picture shows in place of the program's own values (the template
// alone has empty fields): a control's text, check or bar position, or with
// control id 0 the caption.
struct Sample {
    unsigned templateId;
    int controlId;
    const char* text = nullptr;
    int check = -1;
    int position = -1;
    int high = 0;
};

struct DeliverableDialogs {
    std::string name;      // file-name prefix of its pictures
    std::string programs;  // the deliverables that register this table
    std::span<const layer::StringResource> (*strings)();
    std::span<const layer::DialogResource> (*dialogs)();
    std::span<const Sample> samples;
    // False for a program whose dialogs are drawn from its own classes (the
    // main program's, over its frame): its templates get the layout checks
    // only.
    bool drawnFromTemplates = true;
};

const std::vector<DeliverableDialogs>& AllDeliverables();

}  // namespace pictures
