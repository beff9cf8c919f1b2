#pragma once

#include "framework/dialog.h"
#include "saver/saver_settings.h"

// The settings dialog: hardware acceleration and stretching, edited in
// memory; OK keeps the boxes' states, Escape and the close box change nothing.
class CDlgSetup : public CDialog {
public:
    static constexpr UINT IDD = 130;

    explicit CDlgSetup(SaverSettings& settings, CWnd* pParentWnd = nullptr);

    int m_bStretch = 0;
    int m_bUseHWAcc = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SaverSettings& m_settings;
};
