// The progress window of the balance list's layout (template 131, bars 1016
// and 1017), for the tests that open one.
#pragma once

#include <mfc/resources.h>
#include <win32/window.h>

namespace linktest {

inline const layer::DialogControlResource kProgressBars[] = {
    {1016, "msctls_progress32", "", WS_BORDER, 5, 6, 211, 22},
    {1017, "msctls_progress32", "", WS_BORDER, 5, 29, 211, 10},
};
inline const layer::DialogResource kProgressDialogs[] = {
    {131, "集計中", WS_POPUP | WS_CAPTION, "", 9, 0, 0, 221, 44, kProgressBars}};

}  // namespace linktest
