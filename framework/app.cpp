/*
 * Keeps a pointer to the application object, runs that object from start to exit and reads and
 * writes its integer settings. The constructor registers the object, so it must exist before
 * AfxWinMain is called. Whether InitInstance succeeds or not, the default path ends in
 * EndInstance, which gathers the writes made during ExitInstance; at other times a write goes to
 * the file at once.
 */
#include "framework/app.h"

#include "framework/icon_file.h"
#include "framework/message_loop.h"
#include "framework/native/module_path.h"
#include "framework/native/profile_file.h"
#include "framework/profile.h"

#include <algorithm>

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(const char* lpszAppName) : m_appName(lpszAppName ? lpszAppName : "")
{
    // Points into m_appName, so that string must not change afterwards without this being set
    // again.
    m_pszAppName = m_appName.c_str();
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return m_exitCode;
}

int CWinApp::Run()
{
    m_exitCode = framework::RunMessageLoop();
    return EndInstance();
}

int CWinApp::EndInstance()
{
    // Only writes made inside ExitInstance are gathered: three of them become one WriteInts call,
    // none leaves the file alone. GetProfileInt still reads the file meanwhile, so it does not see
    // them.
    m_bCollectSettings = true;
    const int exitCode = ExitInstance();
    m_bCollectSettings = false;
    if (!m_collectedSettings.empty()) {
        profile::WriteInts(ProfilePath(), m_collectedSettings);
        m_collectedSettings.clear();
    }
    return exitCode;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    m_registryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_registryKey.c_str();
}

std::string CWinApp::ProfilePath() const
{
    return profile::FilePath(m_registryKey, m_appName);
}

UINT CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault)
{
    if (!lpszSection || !lpszEntry) {
        return UINT(nDefault);
    }
    std::string path = ProfilePath();
    if (path.empty()) {
        return UINT(nDefault);
    }
    return UINT(profile::ReadInt(path, lpszSection, lpszEntry, nDefault));
}

BOOL CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue)
{
    if (!lpszSection || !lpszEntry) {
        return FALSE;
    }
    const profile::Setting setting{lpszSection, lpszEntry, nValue};
    if (m_bCollectSettings) {
        m_collectedSettings.push_back(setting);
        return TRUE;
    }
    return profile::WriteInts(ProfilePath(), {setting}) ? TRUE : FALSE;
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursorResource(nIDResource);
}

HCURSOR CWinApp::LoadStandardCursor(int id) const
{
    // The leading :: reaches the free function; without it the method would call itself.
    return ::LoadStandardCursor(id);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIconResource(nIDResource);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app) {
        return 1;
    }
    if (!app->InitInstance()) {
        return app->EndInstance();
    }
    return app->Run();
}

DWORD GetModuleFileNameA(void*, char* buffer, DWORD size)
{
    if (!buffer || size == 0) {
        return 0;
    }
    // A path longer than the buffer is cut to fit, as the caller can tell.
    const std::string path = native::ModulePath();
    // One byte is kept for the terminator, which copy does not write: a path of 25 characters in a
    // buffer of 10 gives 9 characters and returns 9.
    const size_t length = std::min<size_t>(path.size(), size - 1);
    path.copy(buffer, length);
    buffer[length] = '\0';
    return DWORD(length);
}
