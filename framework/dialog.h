#pragma once

#include "framework/dialog_template.h"
#include "framework/font.h"
#include "framework/wnd.h"

#include <memory>
#include <vector>

class CDialog;
class CDC;

// Direction of a data exchange between a dialog's controls and its fields.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate;  // TRUE: controls to fields
    CDialog* m_pDlgWnd;
};

// Check box exchange: 0 unchecked, 1 checked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr int BN_CLICKED = 0;

// A modal dialog made from a template held as data and drawn by the
// framework: push buttons, check boxes, static text and icons. Enter presses
// the default button, Escape and the close box cancel, Space and clicks
// toggle check boxes, Tab moves between them.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // A dialog from a template built in code (the message box).
    CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd);
    ~CDialog() override;

    // IDOK or IDCANCEL (or what EndDialog gave); -1 when the dialog cannot
    // be shown (no template, no display).
    virtual intptr_t DoModal();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void EndDialog(int nResult);

    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    // Where a control lies in the dialog's client area; false for an unknown one.
    BOOL GetDlgItemRect(int nID, RECT* rect) const;

protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnClose() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    struct Control {
        DialogControl item;
        RECT rect{};  // pixels
        bool checked = false;
    };

    bool Prepare();
    int ControlAt(CPoint point) const;
    int ControlById(int id) const;
    void Activate(int index);
    void MoveFocus(int step);
    void DrawControl(CDC& dc, const Control& control, int index) const;

    DialogTemplate m_template;
    bool m_haveTemplate = false;
    CWnd* m_pParentWnd = nullptr;
    CFont m_font;
    std::vector<Control> m_controls;
    int m_focus = -1;
    int m_pressed = -1;
    bool m_ended = false;
    int m_result = IDCANCEL;
};
