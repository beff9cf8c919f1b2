#pragma once

#include "framework/app.h"
#include "player/frame_placement.h"
#include "player/main_frame.h"
#include "player/player_state.h"
#include "show/payload_reader.h"

#include <memory>
#include <string>

// The player's application object: reads the settings, refuses displays
// without true colour, loads the show, opens the frame, and at the end
// releases everything and stores the settings.
class CTessavinApp : public CWinApp {
public:
    // showFile: another file whose show to play; empty for the program's own.
    // playAtStart: playback starts once the show is on view.
    CTessavinApp(std::string showFile, bool playAtStart);
    ~CTessavinApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The shared objects and the frame object while they exist.
    PlayerState* State() const { return m_state.get(); }
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

private:
    // Opens the file, finds the payload and reads the show; false after
    // telling the user, or silently when the file cannot be opened.
    bool LoadShow();
    // The frame's stored corner and its size from the canvas, fitted to the
    // screen's work area: the whole frame opens on view.
    FramePlacement PlaceOnScreen(FrameSize size) const;

    std::unique_ptr<PlayerState> m_state;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<PayloadReader> m_payloadReader;
    std::string m_modulePath;
    std::string m_showFile;
    bool m_bPlayAtStart;
    // The settings are written back only when start-up read them.
    bool m_bSettingsRead = false;
    bool m_bStarted = false;
};
