// The version information, task (1, 155): the window ClH060Wnd shows the
// version dialog ClH060Dlg (dialog 103) modally as it is made and closes
// itself (a posted WM_CLOSE) when the dialog ends, which ends the task.
#pragma once

#include <cstdint>
#include <string>

#include <sharedground/base_wnd.h>
#include <sharedground/type1_view.h>
#include <windowkit/hyper_link.h>

#include "commands/own_proc.h"

inline constexpr UINT IDD_VERSION = 103;
inline constexpr int IDC_VERSION_PICTURE = 100;  // shows bitmap kVersionBitmap
inline constexpr UINT kVersionBitmap = 104;
inline constexpr int IDC_VERSION_PRODUCT = 101;
inline constexpr int IDC_VERSION_COPYRIGHT = 107;
inline constexpr int IDC_VERSION_NUMBER = 114;
inline constexpr int IDC_VERSION_SERVICEPACK = 116;
inline constexpr int IDC_VERSION_TERMS = 129;

// Texts: the product line is the package name (up to 100 bytes) with
// " LANパック" for package sub-types 0 and 1; the version up to 20 bytes; the
// service-pack text of Support.inf. The terms link: in application type 5
// "利用規約を表示", 87 wide, to the terms page; otherwise the template's text,
// 123 wide, to "products_terms.pdf" in the support-files folder; its right
// edge, top and bottom stay where the template puts them.
class ClH060Dlg : public ClType1View {
public:
    explicit ClH060Dlg(CWnd* parent);

    BOOL OnInitDialog() override;
    // For the terms link: 10565 owned by the dialog and 0; -1 for any
    // other control.
    LRESULT OnExecBrowserError(WPARAM controlId, LPARAM);

    const ClHyperLink& TermsLink() const { return termsLink_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    ClHyperLink termsLink_;
};

class ClH060Wnd : public ClType1Wnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    ~ClH060Wnd() override;

    int OnCreate(LPCREATESTRUCT create) override;
    void OnDestroy() override;

private:
    ClH060Dlg* dialog_ = nullptr;
};

// The command class of the version row; the window does the work.
class ClH060Proc : public OwnProc<ClH060Proc> {
public:
    static constexpr const char* kClassName = "ClH060Proc";
};

// The product line of static 101.
std::string VersionProductText();
