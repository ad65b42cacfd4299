// The version dialog's template (dialog 103), registered for the program's
// lifetime beside the program's other resources.
#include <mfc/resources.h>
#include <win32/controls.h>
#include <win32/window.h>

#include "h060_wnd.h"

namespace {

// The picture (bitmap 104), the product, version and service-pack lines in a group
// frame labelled "Version", the copyright line, the terms link (a flat
// button: a click opens its address) and OK.
const layer::DialogControlResource kVersionControls[] = {
    {IDC_VERSION_PICTURE, "Static", "#104", SS_BITMAP, 7, 7, 48, 48},
    {-1, "Button", "Version", BS_GROUPBOX, 62, 4, 200, 62},
    {IDC_VERSION_PRODUCT, "Static", "", SS_LEFT, 68, 16, 188, 10},
    {IDC_VERSION_NUMBER, "Static", "", SS_LEFT, 68, 30, 188, 10},
    {IDC_VERSION_SERVICEPACK, "Static", "", SS_LEFT, 68, 44, 188, 18},
    {IDC_VERSION_COPYRIGHT, "Static", "", SS_LEFT, 7, 72, 255, 10},
    {IDC_VERSION_TERMS, "Button", "使用許諾契約書を表示", BS_PUSHBUTTON | WS_TABSTOP, 139, 88, 123, 12},
    {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 212, 104, 50, 14},
};

const layer::DialogResource kVersionDialogs[] = {
    {IDD_VERSION, "バージョン情報", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     "ＭＳ Ｐゴシック", 9, 0, 0, 269, 125, kVersionControls},
};

// The product's picture.
const layer::BitmapResource kVersionBitmaps[] = {
    {kVersionBitmap, "Version.bmp"},
};

const layer::ResourceRegistration kVersionRegistration({}, kVersionDialogs, kVersionBitmaps);

}  // namespace
