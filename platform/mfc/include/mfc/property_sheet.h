// CPropertySheet and CPropertyPage: a modal sheet of pages shown through the
// dialog host.
//
// Pages get their windows when first activated; activating a page asks the
// active one (OnKillActive, which saves its data) and then calls the new
// one's OnSetActive. The sheet has the standard buttons OK (1), Cancel (2)
// and Apply (12321) so that GetDlgItem finds them; a program may hide them.
// DoModal answers the value given to EndDialog; OK and Cancel end the sheet
// with IDOK and IDCANCEL after the pages' OnOK / OnCancel. Keys go through
// the page's PreTranslateMessage, then the sheet's, whose default handles
// Enter, Esc and Tab for the sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <mfc/dialog.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    UINT PageTemplateId() const { return DialogTemplateId(); }
    // The tab's text: the page's caption, else its caption string or template's.
    std::string PageCaption() const;

private:
    friend class CPropertySheet;
    BOOL CreatePage(CPropertySheet& sheet);
    UINT captionId_;
    bool firstSetActive_ = true;
};

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const;
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    int GetPageIndex(CPropertyPage* page) const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCSTR caption);

    virtual int DoModal();
    virtual BOOL OnInitDialog();
    void EndDialog(int result);
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    class Session;
    friend class CPropertyPage;

    std::string caption_;
    CWnd* parent_ = nullptr;
    int startPage_ = 0;
    int active_ = -1;
    std::vector<CPropertyPage*> pages_;
    bool ended_ = false;
    int result_ = -1;
    Session* session_ = nullptr;
};

inline constexpr int ID_APPLY_NOW = 12321;
