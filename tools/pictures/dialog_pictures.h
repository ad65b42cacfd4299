// Each template of a deliverable made into a dialog under the Qt host
// (offscreen), for its layout checks and its picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <ui/qt_host.h>

#include "deliverable_dialogs.h"

namespace pictures {

// Calls `visit` with every template of `deliverable` shown as a dialog,
// the samples filled in when `withSamples`.
void ForEachDialog(const DeliverableDialogs& deliverable, bool withSamples,
                   const std::function<void(ui::qt::QtHost&, const layer::DialogResource&, HWND)>& visit);

}  // namespace pictures
