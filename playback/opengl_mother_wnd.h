#pragma once

#include "framework/wnd.h"
#include "playback/ahead_preparation.h"
#include "playback/model/playback_model.h"
#include "playback/opengl_bitmap.h"
#include "playback/opengl_wnd.h"
#include "playback/playback_context.h"
#include "playback/playback_mouse_hooks.h"
#include "playback/presenter.h"

#include <cstdint>
#include <memory>

// The window a show plays in: a view of the playback model. It keeps the
// playback timer, which ticks the model, and the two presenters, of which
// one is active and draws each entry the model moves to.
class COpenGLMotherWnd : public CWnd, private PlaybackListener {
public:
    static constexpr UINT_PTR kTimerId = 672;
    static constexpr UINT kTimerPeriod = 32;
    // The host's child window id in its owner, the window presenter's in the
    // host, and the text of both windows.
    static constexpr UINT kHostId = 122;
    static constexpr UINT kPresenterId = 123;
    static constexpr const char* kWindowText = "Morph Control";

    COpenGLMotherWnd(PlaybackContext& context, PlaybackModel& model);
    ~COpenGLMotherWnd() override;

    // Creates the window as a hidden child of `owner`, at (0, 0, 10, 10).
    BOOL CreateHost(CWnd* owner);
    // The owner's reaction to the mouse over the playback; unset, the mouse does nothing here.
    void SetMouseHooks(PlaybackMouseHooks* mouse) { m_pMouse = mouse; }

    void ShowPlayback(bool show);
    void SetFrameSize(int cx, int cy);
    void UseSoftwareRendering();
    void UseHardwareRendering();

    // The software path (the bitmap presenter) is the active one.
    bool SoftwareActive() const { return m_pPresenter != nullptr && m_pPresenter == m_pBitmap.get(); }
    // OpenGL on a window could be set up: the hardware path may be chosen.
    bool HardwareUsable() const { return m_bHardwareUsable; }
    // The client size last reported by the window system.
    int ClientWidth() const { return m_cxClient; }
    int ClientHeight() const { return m_cyClient; }
    // The presenters; the window is null when OpenGL on a window is not usable.
    COpenGLBitmap* Bitmap() const { return m_pBitmap.get(); }
    COpenGLwnd* GLWindow() const { return m_pGLWnd.get(); }
    UINT_PTR TimerId() const { return m_nTimerId; }
    // The preparation of the step that playback reaches next.
    AheadPreparation& Ahead() { return m_ahead; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnClose() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMButtonDown(UINT nFlags, CPoint point) override;

private:
    // PlaybackListener
    void OnPlaylistBuilt(int32_t entries) override;
    void OnEntryChanged(int32_t current) override;

    // Has the active presenter draw the model's entry, handing it the step
    // prepared ahead, then asks for the step that playback reaches next.
    void DrawCurrent();
    // Puts the bitmap's frame onto the window, or has the window presenter repaint.
    void PresentFrame();
    void ButtonDown();

    PlaybackContext& m_context;
    PlaybackModel& m_model;
    bool m_bHardwareUsable = false;
    int m_cxClient = 0;
    int m_cyClient = 0;
    int m_cxFrame = 10;
    int m_cyFrame = 10;
    UINT_PTR m_nTimerId = 0;
    std::unique_ptr<COpenGLwnd> m_pGLWnd;
    std::unique_ptr<COpenGLBitmap> m_pBitmap;
    // The one of the two that draws: the bitmap on the software path, the window otherwise.
    Presenter* m_pPresenter = nullptr;
    AheadPreparation m_ahead{m_context.show};
    PlaybackMouseHooks* m_pMouse = nullptr;
};
