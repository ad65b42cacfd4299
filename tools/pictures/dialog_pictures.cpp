// Each template of a deliverable made into a dialog under the Qt host.
#include "dialog_pictures.h"

#include <cstdlib>

#include <mfc/afx.h>
#include <ui/scripted_host.h>

namespace pictures {
namespace {

void Fill(HWND dialog, const Sample& sample)
{
    // Control id 0 means the dialog itself, so only its caption can change, and nothing else in
    // the row is used.
    if (sample.controlId == 0) {
        if (sample.text) SetWindowTextA(dialog, sample.text);
        return;
    }
    HWND control = GetDlgItem(dialog, sample.controlId);
    if (sample.text) SetWindowTextA(control, sample.text);
    if (sample.check >= 0) SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(sample.check), 0);
    // The range is set before the position so the position falls inside it. For example, the range
    // 0..10000 is set first, then 4200.
    if (sample.position >= 0) {
        SendMessageA(control, PBM_SETRANGE32, 0, sample.high);
        SendMessageA(control, PBM_SETPOS, static_cast<WPARAM>(sample.position), 0);
    }
}

}  // namespace

void ForEachDialog(const DeliverableDialogs& deliverable, bool withSamples,
                   const std::function<void(ui::qt::QtHost&, const layer::DialogResource&, HWND)>& visit)
{
    // The last argument 0 keeps any platform the caller already chose and sets offscreen only when
    // none is set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Registering the deliverable's resources for this scope is what lets CDialog find each
    // template by its id.
    layer::ResourceRegistration resources(deliverable.strings(), deliverable.dialogs());
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    for (const layer::DialogResource& resource : deliverable.dialogs()) {
        CDialog dialog(resource.id);
        // A template that does not create is skipped, and the remaining templates are still
        // visited.
        if (!dialog.Create(resource.id, nullptr)) continue;
        if (withSamples)
            for (const Sample& sample : deliverable.samples)
                if (sample.templateId == resource.id) Fill(dialog.m_hWnd, sample);
        dialog.ShowWindow(SW_SHOW);
        visit(*host, resource, dialog.m_hWnd);
        // Each dialog is destroyed before the next is made, so `visit` must finish its work with
        // the handle during the call.
        dialog.DestroyWindow();
    }
}

}  // namespace pictures
