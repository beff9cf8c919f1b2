/*
 * Copies the settings into the check boxes when the dialog opens and back into the caller's object
 * only on OK.
 */
#include "saver/dlg_setup.h"

namespace {

constexpr int IDC_STRETCH = 1004;
constexpr int IDC_USE_HW_ACC = 1005;

}  // namespace

CDlgSetup::CDlgSetup(SaverSettings& settings, CWnd* pParentWnd) : CDialog(IDD, pParentWnd), m_settings(settings)
{
}

void CDlgSetup::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_STRETCH, m_bStretch);
    DDX_Check(pDX, IDC_USE_HW_ACC, m_bUseHWAcc);
}

BOOL CDlgSetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bUseHWAcc = m_settings.useHardwareAcceleration ? 1 : 0;
    m_bStretch = m_settings.stretch;
    // FALSE moves the members into the boxes, so both must be set before.
    UpdateData(FALSE);
    return TRUE;
}

void CDlgSetup::OnOK()
{
    // TRUE reads the boxes into the members first.
    UpdateData(TRUE);
    m_settings.stretch = m_bStretch;
    m_settings.useHardwareAcceleration = m_bUseHWAcc != 0;
    CDialog::OnOK();
}
