#pragma once

#include "framework/app.h"
#include "morph/step_preparation.h"
#include "playback/overlay_layer.h"
#include "playback/playback_context.h"
#include "saver/command_line.h"
#include "saver/saver_settings.h"
#include "saver/saver_wnd.h"
#include "show/offscreen_surface.h"
#include "show/overlay_surface.h"
#include "show/payload_reader.h"
#include "show/show.h"

#include <cstdint>
#include <memory>
#include <string>

// The screen saver's application object: reads the settings and its show,
// then by the command it is given runs the settings dialog or opens the saver
// window full screen or in the preview pane. Every failure ends the program
// with a non-zero exit status and no message box.
class COrvendiApp : public CWinApp {
public:
    explicit COrvendiApp(const SaverCommand& command);
    ~COrvendiApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    SaverSettings settings;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    bool previewMode = false;
    // Also the framework's main window; owned by the application.
    CSaverWnd* saverWindow = nullptr;

    Show show;
    StepRasters rasters;
    std::unique_ptr<OverlaySurface> overlaySurface;
    OverlayLayer overlays;
    std::unique_ptr<OffscreenSurface> measureSurface;
    std::unique_ptr<PayloadReader> payloadReader;
    char modulePath[260] = {};

private:
    // Reads the show appended to this program, or the one in showPath.
    bool LoadShow(const std::string& showPath);
    // Creates the saver window in the preview pane or over the screen.
    bool OpenSaverWindow(const SaverCommand& command);
    // Ends start-up with a non-zero exit status and one line on standard error.
    BOOL Fail(const std::string& reason);

    const SaverCommand m_command;
    PlaybackContext m_playback{show, rasters, overlays, settings.useHardwareAcceleration};
    std::unique_ptr<CSaverWnd> m_pSaverWnd;
    int m_nFailure = 0;
};
