#include "saver/orvendi_app.h"

#include "framework/dc.h"
#include "framework/termination_signals.h"
#include "saver/dlg_setup.h"
#include "show/payload_locator.h"
#include "show/payload_offset_record.h"
#include "show/show_file_reader.h"

#include <cstdio>

namespace {

constexpr UINT IDR_MAINFRAME = 128;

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
    overlays.overlaysEnabled = false;
    overlaySurface = std::make_unique<OverlaySurface>(10, 10);
    measureSurface = std::make_unique<OffscreenSurface>(400, 400);
    overlays.overlaySurface = overlaySurface.get();
    overlays.measureDC = measureSurface->dc.get();
    payloadReader = std::make_unique<PayloadReader>();

    if (!LoadShow(m_command.showPath)) {
        return Fail("no show can be read");
    }

    switch (m_command.mode) {
        case SaverMode::Settings: {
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
    int64_t offset = 0;
    if (showPath.empty()) {
        if (GetModuleFileNameA(nullptr, modulePath, sizeof modulePath) == 0) {
            return false;
        }
        offset = g_payloadOffsetRecord.offset;
    } else {
        offset = LocatePayload(showPath.c_str());
        if (offset < 0) {
            return false;
        }
    }
    if (!payloadReader->Open(showPath.empty() ? modulePath : showPath.c_str())) {
        return false;
    }
    payloadReader->Seek(offset, SEEK_SET);
    return ShowFileReader().ReadShow(*payloadReader, show, nullptr);
}

bool COrvendiApp::OpenSaverWindow(const SaverCommand& command)
{
    CWnd* parent = nullptr;
    RECT rect{0, 0, screenWidth, screenHeight};
    previewMode = command.mode == SaverMode::Preview;
    const bool borrowed = command.mode == SaverMode::Borrowed;
    if (previewMode || borrowed) {
        // A borrowed window of 0 is the root window.
        parent = command.number != 0 ? CWnd::FromHandle(HWND(command.number))
                 : borrowed          ? CWnd::GetDesktopWindow()
                                     : nullptr;
        if (parent == nullptr) {
            return Fail(previewMode ? "the preview window id names no window" : "the window id names no window");
        }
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
    m_pSaverWnd = std::make_unique<CSaverWnd>(m_playback, display, borrowed);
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

BOOL COrvendiApp::Fail(const std::string& reason)
{
    std::fprintf(stderr, "orvendi: %s\n", reason.c_str());
    m_nFailure = 1;
    return FALSE;
}

int COrvendiApp::ExitInstance()
{
    WriteSaverSettings(*this, settings);
    for (auto& image : show.images) {
        image.reset();
    }
    rasters.preparedSource.reset();
    rasters.preparedTarget.reset();
    show.framePicture.reset();
    show.frameMask.reset();
    overlays.frameOverlay.reset();
    overlays.overlaySurface = nullptr;
    overlays.measureDC = nullptr;
    overlaySurface.reset();
    measureSurface.reset();
    for (int32_t i = 0; i < show.stepCount; ++i) {
        show.steps[i].reset();
    }
    if (payloadReader) {
        payloadReader->Close();
        payloadReader.reset();
    }
    // The saver window object, whether or not its window still exists.
    m_pMainWnd = nullptr;
    saverWindow = nullptr;
    m_pSaverWnd.reset();
    const int result = CWinApp::ExitInstance();
    return m_nFailure != 0 ? m_nFailure : result;
}
