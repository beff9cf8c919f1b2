#pragma once

#include "framework/app.h"
#include "playback/playback_bundle.h"
#include "saver/command_line.h"
#include "saver/saver_settings.h"
#include "saver/saver_wnd.h"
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
    // The objects that play the show; they live while the saver window does.
    std::unique_ptr<PlaybackBundle> playback;
    std::unique_ptr<PayloadReader> payloadReader;

private:
    // Reads the show appended to this program, or the one in showPath.
    bool LoadShow(const std::string& showPath);
    // Creates the saver window in the preview pane or over the screen.
    bool OpenSaverWindow(const SaverCommand& command);
    // Ends start-up with a non-zero exit status and one line on standard error.
    BOOL Fail(const std::string& reason);

    const SaverCommand m_command;
    std::unique_ptr<CSaverWnd> m_pSaverWnd;
    int m_nFailure = 0;
};
