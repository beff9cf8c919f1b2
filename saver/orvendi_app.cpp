#include "saver/orvendi_app.h"

#include "framework/dc.h"
#include "saver/dlg_setup.h"
#include "show/payload_locator.h"
#include "show/payload_offset_record.h"
#include "show/show_file_reader.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT IDR_MAINFRAME = 128;

const char kUsage[] =
    "usage: orvendi [--show FILE] [SWITCH]\n"
    "Plays the morph show appended to this program as a screen saver.\n"
    "  (nothing), /c     the settings dialog\n"
    "  /s                full screen, until a key, a click or a movement of the mouse\n"
    "  /p ID             inside the window ID (decimal or 0x-hexadecimal), as a preview\n"
    "  --show FILE       the show of FILE instead of our own\n"
    "  --help            this text\n";

}  // namespace

COrvendiApp::COrvendiApp() : CWinApp(kSaverTitle)
{
}

COrvendiApp::~COrvendiApp() = default;

BOOL COrvendiApp::InitInstance()
{
    SetRegistryKey(kSaverRegistryKey);
    settings = ReadSaverSettings(*this);
    const SaverCommand command = ReadSaverCommand(GetCommandLineA(), std::getenv("XSCREENSAVER_WINDOW"));
    if (command.mode == SaverMode::Help) {
        std::fputs(kUsage, stdout);
        return FALSE;
    }
    screenWidth = GetSystemMetrics(SM_CXSCREEN);
    screenHeight = GetSystemMetrics(SM_CYSCREEN);

    show.loop = 1;
    overlays.overlaysEnabled = false;
    overlaySurface = std::make_unique<OverlaySurface>(10, 10);
    measureSurface = std::make_unique<OffscreenSurface>(400, 400);
    overlays.overlaySurface = overlaySurface.get();
    overlays.measureDC = measureSurface->dc.get();
    payloadReader = std::make_unique<PayloadReader>();

    if (!LoadShow(command.showPath)) {
        return Fail("no show can be read");
    }

    switch (command.mode) {
        case SaverMode::Settings: {
            CDlgSetup dialog(settings);
            if (dialog.DoModal() == -1) {
                return Fail("the settings dialog cannot be shown");
            }
            return FALSE;
        }
        case SaverMode::Preview:
        case SaverMode::FullScreen:
            return OpenSaverWindow(command);
        case SaverMode::PasswordChange:
            return FALSE;
        case SaverMode::Borrowed:
            return Fail("drawing into another program's window is not offered yet");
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
    if (previewMode) {
        parent = command.number != 0 ? CWnd::FromHandle(HWND(command.number)) : nullptr;
        if (parent == nullptr) {
            return Fail("the preview window id names no window");
        }
        parent->GetClientRect(&rect);
    }
    const char* windowClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, GetStockObject(BLACK_BRUSH), LoadIcon(IDR_MAINFRAME));
    m_pSaverWnd =
        std::make_unique<CSaverWnd>(m_playback, SaverDisplay{settings.stretch, previewMode, screenWidth, screenHeight});
    saverWindow = m_pSaverWnd.get();
    m_pMainWnd = saverWindow;
    const BOOL created =
        previewMode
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
