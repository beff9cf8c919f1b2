#pragma once

#include "base/win_types.h"

#include <functional>

// The program's one message loop: posted messages, paint and timer messages
// generated when the queue is empty, and X input turned into messages.
namespace framework {

void PostToQueue(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs until WM_QUIT arrives; returns its exit code.
int RunMessageLoop();

// Runs the loop for a modal window until done() holds. A WM_QUIT that
// arrives meanwhile ends it too and is posted again for the outer loop.
void RunModalLoop(const std::function<bool()>& done);

UINT_PTR AddTimer(HWND hWnd, UINT_PTR id, UINT elapseMs);
bool RemoveTimer(HWND hWnd, UINT_PTR id);

// Drops the timers and the posted messages of a window that is gone.
void ForgetWindow(HWND hWnd);

}  // namespace framework
