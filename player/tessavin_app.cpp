#include "player/tessavin_app.h"

#include "framework/dc.h"
#include "framework/message_box.h"
#include "framework/native/termination_signals.h"
#include "framework/system_parameters.h"
#include "player/frame_placement.h"
#include "player/panel_layout.h"
#include "player/panel_skin.h"
#include "show/show_opening.h"

#include <cstdio>

namespace {

constexpr const char* kSection = "Preferences";

// The full path of the running program, however long; empty when it cannot be taken.
std::string ModulePath()
{
    std::string buffer(260, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size() - 1) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The caption font: 22 pixels, bold Verdana.
LOGFONTA DefaultCaptionFont()
{
    LOGFONTA font;
    font.lfHeight = -22;
    font.lfWeight = 700;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = 4;
    font.lfClipPrecision = 2;
    font.lfQuality = 2;
    font.lfPitchAndFamily = 0x22;
    const char face[] = "Verdana";
    for (size_t i = 0; i < sizeof face; ++i) {
        font.lfFaceName[i] = face[i];
    }
    return font;
}

}  // namespace

CTessavinApp::CTessavinApp(std::string showFile, bool playAtStart)
    : CWinApp("Tessavin"), m_showFile(std::move(showFile)), m_bPlayAtStart(playAtStart)
{
}

CTessavinApp::~CTessavinApp() = default;

BOOL CTessavinApp::InitInstance()
{
    // Logging out ends the program with SIGTERM or SIGHUP: leave through ExitInstance.
    framework::QuitOnTerminationSignals();
    SetRegistryKey("Harnobel");

    CClientDC screen(nullptr);
    if (screen.GetDeviceCaps(BITSPIXEL) <= 8) {
        MessageBoxA(0, "Tessavin requires true color windows system to run.", "Sorry.", MB_ICONWARNING);
        return FALSE;
    }

    m_state = std::make_unique<PlayerState>();
    PlayerState& state = *m_state;
    state.useHardwareAcceleration = false;
    state.handCursor = LoadCursor(kHandCursor);
    state.arrowCursor = LoadStandardCursor(IDC_ARROW);
    state.currentCursor = state.arrowCursor;
    state.MakePanelSurfaces(400, 400);
    state.show.loop = 1;
    state.defaultCaptionFont = DefaultCaptionFont();
    state.skin.Load();
    state.canvas.skin = &state.skin;
    state.canvas.style = &state.panelStyle;
    state.panelBackgroundDirty = true;

    m_payloadReader = std::make_unique<PayloadReader>();
    state.frameLeft = 10;
    state.frameTop = 10;
    state.frameMaximized = false;
    state.useHardwareAcceleration = GetProfileInt(kSection, "UseHWAcceleration", state.useHardwareAcceleration) != 0;
    state.frameLeft = int32_t(GetProfileInt(kSection, "FAMLeft", state.frameLeft));
    state.frameTop = int32_t(GetProfileInt(kSection, "FAMTop", state.frameTop));
    state.frameMaximized = GetProfileInt(kSection, "Maximized", state.frameMaximized) != 0;
    m_bSettingsRead = true;

    if (!LoadShow()) {
        return FALSE;
    }

    // The panel records its own size in frameWidth and frameHeight once it exists.
    const FrameSize size = FrameSizeForCanvas(state.show.canvasWidth, state.show.canvasHeight);
    state.frameWidth = size.cx;
    state.frameHeight = size.cy;
    if (m_bPlayAtStart) {
        state.controller.PlayWhenShown();
    }

    m_pMainFrame = std::make_unique<CMainFrame>(state);
    m_pMainWnd = m_pMainFrame.get();
    // Without its frame the program has nothing to run.
    if (!m_pMainFrame->Create(nullptr, "Tessavin", WS_OVERLAPPEDWINDOW, RECT{100, 100, 700, 500})) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    const FramePlacement placement = PlaceOnScreen(size);
    state.frameLeft = placement.left;
    state.frameTop = placement.top;
    m_pMainFrame->SetWindowPos(nullptr, placement.left, placement.top, placement.size.cx, placement.size.cy,
                               SWP_NOOWNERZORDER);
    m_pMainFrame->ShowWindow(state.frameMaximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    m_pMainFrame->UpdateWindow();
    m_bStarted = true;
    return TRUE;
}

FramePlacement CTessavinApp::PlaceOnScreen(FrameSize size) const
{
    const PlayerState& state = *m_state;
    RECT workArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    RECT outer{0, 0, size.cx, size.cy};
    m_pMainFrame->CalcWindowRect(&outer);
    const SIZE decoration{(outer.right - outer.left) - size.cx, (outer.bottom - outer.top) - size.cy};
    return PlaceFrame(state.frameLeft, state.frameTop, size, decoration, workArea);
}

bool CTessavinApp::LoadShow()
{
    m_modulePath = ModulePath();
    const std::string& path = m_showFile.empty() ? m_modulePath : m_showFile;
    PlayerState& state = *m_state;
    const OpenedShow opened =
        OpenShow(*m_payloadReader, path.c_str(), m_showFile.empty(), state.show, &state.panelStyle);
    if (opened.outcome == ShowOpening::Read) {
        return true;
    }
    // The message box keeps its one text; standard error says which file and why.
    std::fprintf(stderr, "tessavin: %s\n", opened.reason.c_str());
    if (opened.outcome == ShowOpening::NotAShow) {
        MessageBoxA(0, "File format error.", "Tessavin", MB_ICONWARNING);
    }
    return false;
}

int CTessavinApp::ExitInstance()
{
    m_pMainWnd = nullptr;
    // Ended by a signal, the frame is still open: it closes as its close box
    // closes it, recording its placement.
    if (m_pMainFrame && m_pMainFrame->m_hWnd) {
        m_pMainFrame->SendMessage(WM_CLOSE);
    }
    m_pMainFrame.reset();
    // A start refused before the settings were read leaves the stored ones alone.
    if (m_bSettingsRead) {
        const PlayerState& state = *m_state;
        WriteProfileInt(kSection, "UseHWAcceleration", state.useHardwareAcceleration);
        WriteProfileInt(kSection, "FAMLeft", state.frameLeft);
        WriteProfileInt(kSection, "FAMTop", state.frameTop);
        WriteProfileInt(kSection, "Maximized", state.frameMaximized);
    }
    m_state.reset();
    m_payloadReader.reset();
    const int exitCode = CWinApp::ExitInstance();
    // A refused start ends the program with a failure.
    return m_bStarted ? exitCode : 1;
}
