// The parts of the direct-menu caption, from the selected data set's record
// (null: none selected).
#pragma once

#include <string>

#include <ledgerheart/set_records.h>

// "yyyy/mm/dd ～ yyyy/mm/dd" (date style 1) or the era texts (style 2);
// empty for a data set without period (number 0) or another style.
std::string DirectMenuPeriodText(const StDATAINFO* data);
// "[name] " or "[code name] " of the cloud login, from application file 40;
// empty when the name is not shown, in an S-mode copy, or not found.
std::string DirectMenuLoginPrefix();
// The data name, after "nnnn-nnnn " (the company's numbers) when
// "F0900003" asks for them.
std::string DirectMenuDataText(const StDATAINFO* data);
