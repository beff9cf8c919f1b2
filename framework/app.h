#pragma once

#include "framework/cursor.h"
#include "framework/profile.h"
#include "framework/wnd.h"
#include "framework/wnd_class.h"

#include <string>
#include <vector>

// The application object. The framework's main runs InitInstance, the
// message loop when it returned true, then ExitInstance, whose result is the
// exit code. The settings that ExitInstance writes are stored together, in
// one replacement of the file once it returns, so that a program killed
// while it ends leaves them all old or all new.
class CWinApp {
public:
    explicit CWinApp(const char* lpszAppName);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; returns the exit code of WM_QUIT.
    virtual int Run();

    // Settings live in $XDG_CONFIG_HOME/<key>/<application title>.ini.
    // While the program ends, a write is collected and answers TRUE.
    void SetRegistryKey(const char* lpszRegistryKey);
    UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
    BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);

    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(int id) const;
    HICON LoadIcon(UINT nIDResource) const;

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName = nullptr;
    const char* m_pszRegistryKey = nullptr;

private:
    friend int AfxWinMain();

    // ExitInstance, then the settings it wrote stored together.
    int EndInstance();
    std::string ProfilePath() const;

    std::string m_appName;
    std::string m_registryKey;
    int m_exitCode = 0;
    // The writes collected while the program ends.
    bool m_bCollectSettings = false;
    std::vector<profile::Setting> m_collectedSettings;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The framework's entry: runs the one application object.
int AfxWinMain();
// The full path of the running program; returns its length (0 on failure).
DWORD GetModuleFileNameA(void* hModule, char* buffer, DWORD size);
