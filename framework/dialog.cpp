/*
 * Shows a modal dialog whose controls are not windows of their own but entries in m_controls,
 * which this class draws, hit-tests and drives from the keyboard. DoModal prepares the font and
 * pixel layout, creates the window, lets OnInitDialog fill the controls, then runs a loop until
 * EndDialog sets m_ended or the window is gone. Clicks and keys become WM_COMMAND messages, of
 * which OnCommand turns two into OnOK and OnCancel. DoDataExchange carries values both ways
 * between variables and controls.
 */
#include "framework/dialog.h"

#include "framework/cursor.h"
#include "framework/dc.h"
#include "framework/message_loop.h"
#include "framework/native/native_window.h"
#include "framework/native_conversions.h"
#include "framework/wnd_class.h"

#include <cstring>

namespace {

// Pixels per point at the screen's 96 dots per inch.
int PointsToPixels(int points)
{
    // Adding half of 72 rounds to the nearest pixel: 8 points give 804 / 72, so 11 (10.67
    // exactly).
    return (points * 96 + 36) / 72;
}

bool Focusable(const DialogControl& c)
{
    return c.kind == DialogControl::Kind::PushButton || c.kind == DialogControl::Kind::CheckBox;
}

}  // namespace

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    // True reads the control into value, false shows value in the control, so one DoDataExchange
    // serves both filling and saving.
    if (pDX->m_bSaveAndValidate) {
        value = int(pDX->m_pDlgWnd->IsDlgButtonChecked(nIDC));
    } else {
        pDX->m_pDlgWnd->CheckDlgButton(nIDC, value ? BST_CHECKED : BST_UNCHECKED);
    }
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    m_haveTemplate = LoadDialogTemplate(nIDTemplate, &m_template);
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
    : m_template(dialogTemplate), m_haveTemplate(true), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

// Makes the font and places the controls in pixels; dialog units follow the
// font's average character width and height as on the original platform.
bool CDialog::Prepare()
{
    LOGFONTA lf;
    lf.lfHeight = -PointsToPixels(m_template.pointSize);
    lf.lfWeight = m_template.weight;
    lf.lfCharSet = uint8_t(m_template.charSet);
    std::strncpy(lf.lfFaceName, m_template.face.c_str(), sizeof lf.lfFaceName - 1);
    if (!m_font.CreateFontIndirect(&lf)) {
        return false;
    }
    int baseX = 4;
    int baseY = 8;
    if (!m_template.inPixels) {
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        int width = 0;
        for (const char* p = alphabet; *p; ++p) {
            width += text::GetGlyph(m_font, char32_t(*p)).advance;
        }
        // The alphabet has 52 letters, so width / 26 is twice their average, and the rest halves
        // it with rounding: 340 gives 13, then 14 / 2 = 7.
        baseX = (width / 26 + 1) / 2;
        baseY = text::GetMetrics(m_font).height;
    }
    // Four horizontal units make one average character width, eight vertical ones the font's
    // height: with baseX 7, 50 units are 350 / 4 = 87 pixels.
    auto x = [baseX](int v) { return v * baseX / 4; };
    auto y = [baseY](int v) { return v * baseY / 8; };
    m_controls.clear();
    for (const DialogControl& item : m_template.controls) {
        Control control;
        control.item = item;
        control.rect = RECT{x(item.rect.left), y(item.rect.top), x(item.rect.right), y(item.rect.bottom)};
        m_controls.push_back(control);
    }
    m_template.cx = x(m_template.cx);
    m_template.cy = y(m_template.cy);
    m_template.inPixels = true;
    return true;
}

intptr_t CDialog::DoModal()
{
    if (!m_haveTemplate || !Prepare()) {
        return -1;
    }
    int screenX = 0;
    int screenY = 0;
    if (!native::GetScreenSize(&screenX, &screenY)) {
        return -1;
    }
    RECT rect{(screenX - m_template.cx) / 2, (screenY - m_template.cy) / 2, 0, 0};
    rect.right = rect.left + m_template.cx;
    rect.bottom = rect.top + m_template.cy;
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    m_ended = false;
    // This answer stands unless EndDialog replaces it, as when the window is destroyed some other
    // way.
    m_result = IDCANCEL;
    if (!CreateEx(0, cls, m_template.caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, rect, m_pParentWnd, 0)) {
        return -1;
    }
    // A dialog is not resized: the window manager draws no resize handle
    // along its bottom edge.
    native::SetFixedSize(m_hWnd, m_template.cx, m_template.cy);
    // Coming from no focus, the step lands on the first control that can take it, before
    // OnInitDialog runs.
    m_focus = -1;
    MoveFocus(1);
    if (OnInitDialog() && m_hWnd) {
        ShowWindow(SW_SHOW);
        SetFocus();
    }
    // OnInitDialog may already have ended the dialog or destroyed the window; the loop is then
    // skipped.
    if (m_hWnd && !m_ended) {
        ShowWindow(SW_SHOW);
        framework::RunModalLoop([this] { return m_ended || !m_hWnd; });
    }
    if (m_hWnd) {
        DestroyWindow();
    }
    return m_result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnOK()
{
    // Values are fetched first, so that the variables are up to date when DoModal returns.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Just records the outcome. DoModal destroys the window after its loop sees the flag, so a handler
// that calls this can still use the controls afterwards.
void CDialog::EndDialog(int nResult)
{
    m_result = nResult;
    m_ended = true;
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    int index = ControlById(nIDButton);
    return index >= 0 && m_controls[size_t(index)].checked ? BST_CHECKED : BST_UNCHECKED;
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck)
{
    int index = ControlById(nIDButton);
    if (index < 0) {
        return;
    }
    m_controls[size_t(index)].checked = nCheck != BST_UNCHECKED;
    Invalidate(FALSE);
}

BOOL CDialog::GetDlgItemRect(int nID, RECT* rect) const
{
    int index = ControlById(nID);
    if (index < 0 || !rect) {
        return FALSE;
    }
    *rect = m_controls[size_t(index)].rect;
    return TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    int id = LOWORD(wParam);
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::OnClose()
{
    // Closing takes the same route as the Cancel button and the Escape key, through OnCommand to
    // OnCancel.
    SendMessage(WM_COMMAND, IDCANCEL);
}

BOOL CDialog::OnEraseBkgnd(CDC*)
{
    // Reports the background as done: OnPaint covers the whole client area, and erasing it first
    // would flicker.
    return TRUE;
}

int CDialog::ControlAt(CPoint point) const
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (Focusable(m_controls[i].item) && CRect(m_controls[i].rect).PtInRect(point)) {
            return int(i);
        }
    }
    return -1;
}

int CDialog::ControlById(int id) const
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].item.id == id && id != -1) {
            return int(i);
        }
    }
    return -1;
}

// A click or Space on a control: check boxes toggle, buttons send their command.
void CDialog::Activate(int index)
{
    Control& control = m_controls[size_t(index)];
    if (control.item.kind == DialogControl::Kind::CheckBox) {
        // Toggled before the command is sent, so that its handler reads the new state.
        control.checked = !control.checked;
    }
    Invalidate(FALSE);
    SendMessage(WM_COMMAND, MAKEWPARAM(control.item.id, BN_CLICKED));
}

void CDialog::MoveFocus(int step)
{
    int count = int(m_controls.size());
    int start = m_focus >= 0 ? m_focus : (step > 0 ? count - 1 : 0);
    for (int n = 1; n <= count; ++n) {
        // Adding count keeps the index from going negative, as % keeps the sign in C++: among 4
        // controls, one step back from 0 gives -1 + 4 = 3. The last round returns to the start, so
        // a lone focusable control keeps the focus.
        int index = ((start + step * n) % count + count) % count;
        if (Focusable(m_controls[size_t(index)].item)) {
            m_focus = index;
            Invalidate(FALSE);
            return;
        }
    }
}

void CDialog::OnLButtonDown(UINT, CPoint point)
{
    m_pressed = ControlAt(point);
    if (m_pressed >= 0) {
        m_focus = m_pressed;
    }
    Invalidate(FALSE);
}

void CDialog::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The window class asks for double clicks, so the second press of a quick pair arrives here.
    // Handled as a plain press, it lets a check box toggle twice.
    OnLButtonDown(nFlags, point);
}

void CDialog::OnLButtonUp(UINT, CPoint point)
{
    int pressed = m_pressed;
    // Cleared before Activate, whose command handler may do anything, even end the dialog. A
    // release away from the pressed control cancels the click.
    m_pressed = -1;
    Invalidate(FALSE);
    if (pressed >= 0 && ControlAt(point) == pressed) {
        Activate(pressed);
    }
}

void CDialog::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
        case VK_RETURN: {
            // The focused push button, else the default one.
            int target = -1;
            if (m_focus >= 0 && m_controls[size_t(m_focus)].item.kind == DialogControl::Kind::PushButton) {
                target = m_focus;
            }
            for (size_t i = 0; i < m_controls.size() && target < 0; ++i) {
                if (m_controls[i].item.defaultButton) {
                    target = int(i);
                }
            }
            if (target >= 0) {
                SendMessage(WM_COMMAND, MAKEWPARAM(m_controls[size_t(target)].item.id, BN_CLICKED));
            } else {
                // Without a default button, Return counts as OK.
                SendMessage(WM_COMMAND, IDOK);
            }
            break;
        }
        case VK_ESCAPE:
            SendMessage(WM_COMMAND, IDCANCEL);
            break;
        case VK_SPACE:
            if (m_focus >= 0) {
                Activate(m_focus);
            }
            break;
        case VK_TAB:
        case VK_DOWN:
        case VK_RIGHT:
            MoveFocus(1);
            break;
        case VK_UP:
        case VK_LEFT:
            MoveFocus(-1);
            break;
        default:
            break;
    }
}

void CDialog::OnPaint()
{
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    // Compose the whole dialog in memory, then copy it out at once.
    BITMAPINFO info{};
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = client.bottom;
    info.bmiHeader.biBitCount = 24;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    if (!bitmap) {
        // EndPaint still runs here, from the destructor of paint.
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(bitmap);
    memory.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    memory.SelectObject(HFONT(m_font));
    memory.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < m_controls.size(); ++i) {
        DrawControl(memory, m_controls[i], int(i));
    }
    paint.BitBlt(0, 0, client.right, client.bottom, &memory, 0, 0, SRCCOPY);
    // The context must let go of the bitmap before it is freed. The cast picks the bitmap
    // overload, since a bare nullptr would fit all three.
    memory.SelectObject(static_cast<HBITMAP>(nullptr));
    DeleteObject(bitmap);
}
