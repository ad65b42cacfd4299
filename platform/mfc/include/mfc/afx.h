// The MFC subset in one include, as the system's sources include it.
#pragma once

#include <mfc/app.h>
#include <mfc/array.h>
#include <mfc/controls.h>
#include <mfc/cstring.h>
#include <mfc/ddx.h>
#include <mfc/dialog.h>
#include <mfc/file.h>
#include <mfc/file_dialog.h>
#include <mfc/frame.h>
#include <mfc/menu.h>
#include <mfc/property_sheet.h>
#include <mfc/resources.h>
#include <mfc/runtime_class.h>
#include <mfc/wnd.h>
