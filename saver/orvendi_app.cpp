/*
 * Starts the screen saver and takes it down again. InitInstance reads the settings, builds the
 * playback objects and loads the show; then the requested mode leads to the dialog, the saver
 * window or a message on standard error. TRUE means a saver window exists, FALSE ends the program.
 * Fail records a failure, which ExitInstance turns into the exit status while it releases the
 * objects in a fixed order.
 */
#include "saver/orvendi_app.h"

#include "framework/dc.h"
#include "framework/native/termination_signals.h"
#include "saver/dlg_setup.h"
#include "show/show_opening.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT IDR_MAINFRAME = 128;

// The modes that open a window.
bool NeedsDisplay(SaverMode mode)
{
    // BadWindow is listed although it opens nothing: a missing display is then reported before the
    // bad id.
    switch (mode) {
        case SaverMode::Settings:
        case SaverMode::Preview:
        case SaverMode::FullScreen:
        case SaverMode::Borrowed:
        case SaverMode::BadWindow:
            return true;
        default:
            return false;
    }
}

std::string NoDisplay()
{
    const char* name = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset; a value of :7 gives "cannot open display :7".
    if (name == nullptr || *name == '\0') {
        return "cannot open display (DISPLAY is not set)";
    }
    return std::string("cannot open display ") + name;
}

}  // namespace

COrvendiApp::COrvendiApp(const SaverCommand& command) : CWinApp(kSaverTitle), m_command(command)
{
}

COrvendiApp::~COrvendiApp() = default;

BOOL COrvendiApp::InitInstance()
{
    // xscreensaver ends its programs with SIGTERM: leave through ExitInstance.
    framework::QuitOnTerminationSignals();
    SetRegistryKey(kSaverRegistryKey);
    settings = ReadSaverSettings(*this);
    screenWidth = GetSystemMetrics(SM_CXSCREEN);
    screenHeight = GetSystemMetrics(SM_CYSCREEN);

    show.loop = 1;
    playback = std::make_unique<PlaybackBundle>(show, settings.useHardwareAcceleration);
    payloadReader = std::make_unique<PayloadReader>();

    // The show is read before the mode is looked at, so even the settings dialog needs a readable
    // show.
    if (!LoadShow(m_command.showPath)) {
        return FALSE;
    }

    if (NeedsDisplay(m_command.mode) && screenWidth <= 0) {
        return Fail(NoDisplay());
    }
    switch (m_command.mode) {
        case SaverMode::Settings: {
            // The dialog holds a reference to settings, so accepted changes are in memory when
            // ExitInstance writes the profile. The FALSE below ends the program without recording
            // a failure.
            CDlgSetup dialog(settings);
            if (dialog.DoModal() == -1) {
                return Fail("the settings dialog cannot be shown");
            }
            return FALSE;
        }
        case SaverMode::Preview:
        case SaverMode::FullScreen:
        case SaverMode::Borrowed:
            return OpenSaverWindow(m_command);
        case SaverMode::PasswordChange:
            return FALSE;
        case SaverMode::BadWindow:
            return Fail("the window id names no window");
        default:
            return Fail("unknown switch (see --help)");
    }
}

bool COrvendiApp::LoadShow(const std::string& showPath)
{
    char modulePath[4096] = {};
    if (showPath.empty() && GetModuleFileNameA(nullptr, modulePath, sizeof modulePath) == 0) {
        return false;
    }
    const char* path = showPath.empty() ? modulePath : showPath.c_str();
    const OpenedShow opened = OpenShow(*payloadReader, path, showPath.empty(), show, nullptr);
    if (opened.outcome != ShowOpening::Read) {
        Fail("no show can be read: " + opened.reason);
        return false;
    }
    return true;
}

bool COrvendiApp::OpenSaverWindow(const SaverCommand& command)
{
    // Pictures need true colour; with a palette the show would stay black.
    CClientDC screen(nullptr);
    const int bitsPerPixel = screen.GetDeviceCaps(BITSPIXEL);
    if (bitsPerPixel <= 8) {
        return Fail("the display has " + std::to_string(bitsPerPixel) +
                    " bits per pixel; the saver needs true colour (15 bits or more)");
    }
    CWnd* parent = nullptr;
    RECT rect{0, 0, screenWidth, screenHeight};
    previewMode = command.mode == SaverMode::Preview;
    const bool borrowed = command.mode == SaverMode::Borrowed;
    // Number 0 depends on the mode: borrowed, it selects the desktop window; in a preview, parent
    // stays null and start-up fails.
    if (previewMode || borrowed) {
        // A borrowed window of 0 is the root window.
        parent = command.number != 0 ? CWnd::FromHandle(HWND(command.number))
                 : borrowed          ? CWnd::GetDesktopWindow()
                                     : nullptr;
        if (parent == nullptr) {
            return Fail(previewMode ? "the preview window id names no window" : "the window id names no window");
        }
        // A client rectangle starts at 0,0, so its right and bottom are the width and height used
        // below.
        parent->GetClientRect(&rect);
    }
    SaverDisplay display{settings.stretch, previewMode, screenWidth, screenHeight};
    if (borrowed) {
        // The lent window stands in for the screen.
        display.screenWidth = rect.right;
        display.screenHeight = rect.bottom;
    }
    const char* windowClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, GetStockObject(BLACK_BRUSH), LoadIcon(IDR_MAINFRAME));
    // The window keeps a reference to the bundle, so playback must outlive it; ExitInstance resets
    // them in that order.
    m_pSaverWnd = std::make_unique<CSaverWnd>(*playback, display, borrowed);
    saverWindow = m_pSaverWnd.get();
    m_pMainWnd = saverWindow;
    const BOOL created =
        previewMode || borrowed
            ? saverWindow->CreateEx(0, windowClass, kSaverTitle, WS_CHILD | WS_VISIBLE, rect, parent, 0)
            : saverWindow->CreateEx(WS_EX_TOPMOST, windowClass, kSaverTitle, WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
    if (!created) {
        return Fail("the saver window cannot be created");
    }
    return TRUE;
}

// Returns FALSE so that InitInstance and OpenSaverWindow can report and leave in one statement.
BOOL COrvendiApp::Fail(const std::string& reason)
{
    std::fprintf(stderr, "orvendi: %s\n", reason.c_str());
    m_nFailure = 1;
    return FALSE;
}

int COrvendiApp::ExitInstance()
{
    // Failed starts come through here too and write back the settings they read.
    WriteSaverSettings(*this, settings);
    // The saver window object first, whether or not its window still exists:
    // its host stops the worker that reads the show's pictures.
    m_pMainWnd = nullptr;
    saverWindow = nullptr;
    m_pSaverWnd.reset();
    playback.reset();
    // Emptied once the bundle that plays it is gone, and before the reader closes.
    show = Show();
    if (payloadReader) {
        payloadReader->Close();
        payloadReader.reset();
    }
    const int result = CWinApp::ExitInstance();
    // A recorded failure wins: after Fail the status is 1, whatever the base class returns.
    return m_nFailure != 0 ? m_nFailure : result;
}
