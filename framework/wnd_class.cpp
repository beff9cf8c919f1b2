/*
 * Keeps the program's window classes in one list and hands out the fixed brushes for their
 * backgrounds. AfxRegisterWndClass finds or adds an entry by its attributes, FindWndClass turns a
 * name back into that entry, and SetClassLong changes an entry and pushes the new cursor or icon
 * to its windows. Entries are never removed, so names and pointers given out last as long as the
 * list.
 */
#include "framework/wnd_class.h"

#include "framework/cursor.h"
#include "framework/native/native_window.h"
#include "framework/native_conversions.h"
#include "framework/window_internals.h"

#include <memory>
#include <vector>

namespace {

// Held by pointer so that growth of the vector moves no WndClass; callers keep its address and its
// name's characters.
std::vector<std::unique_ptr<WndClass>> g_classes;

const BrushObject g_black{RGB(0, 0, 0)};
const BrushObject g_white{RGB(255, 255, 255)};
const BrushObject g_face{RGB(240, 240, 240)};

}  // namespace

HBRUSH GetStockObject(int brush)
{
    return brush == BLACK_BRUSH ? &g_black : brush == WHITE_BRUSH ? &g_white : nullptr;
}

HBRUSH GetSysColorBrush(int index)
{
    return index == COLOR_BTNFACE ? &g_face : index == COLOR_WINDOW ? &g_white : nullptr;
}

COLORREF GetSysColor(int index)
{
    HBRUSH brush = GetSysColorBrush(index);
    // An index without a brush gives 0, the same value as black.
    return brush ? brush->color : 0;
}

const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // Handles match by address, so equal colours in two brush objects make two classes.
    for (const auto& cls : g_classes) {
        if (cls->style == nClassStyle && cls->cursor == hCursor && cls->background == hbrBackground &&
            cls->icon == hIcon) {
            return cls->name.c_str();
        }
    }
    auto cls = std::make_unique<WndClass>();
    // The size before the insertion is the number: the first class is FrameworkClass0.
    cls->name = "FrameworkClass" + std::to_string(g_classes.size());
    cls->style = nClassStyle;
    cls->cursor = hCursor;
    cls->background = hbrBackground;
    cls->icon = hIcon;
    g_classes.push_back(std::move(cls));
    // cls is empty after the move, hence back().
    return g_classes.back()->name.c_str();
}

WndClass* FindWndClass(const char* name)
{
    if (!name) {
        return nullptr;
    }
    for (const auto& cls : g_classes) {
        if (cls->name == name) {
            return cls.get();
        }
    }
    return nullptr;
}

uintptr_t SetClassLong(HWND hWnd, int nIndex, uintptr_t value)
{
    CWnd* wnd = WindowInternals::Find(hWnd);
    if (!wnd || !wnd->GetWndClass()) {
        return 0;
    }
    // Windows share a class object; only the framework may change it.
    auto* cls = const_cast<WndClass*>(wnd->GetWndClass());
    // Stays 0 for any other index, as it does when the old handle was null.
    uintptr_t previous = 0;
    if (nIndex == GCL_HCURSOR) {
        previous = reinterpret_cast<uintptr_t>(cls->cursor);
        cls->cursor = reinterpret_cast<HCURSOR>(value);
        for (CWnd* w : WindowInternals::All()) {
            if (w->GetWndClass() == cls) {
                native::SetCursor(w->m_hWnd, NativeCursor(cls->cursor));
            }
        }
    } else if (nIndex == GCL_HICON) {
        previous = reinterpret_cast<uintptr_t>(cls->icon);
        cls->icon = reinterpret_cast<HICON>(value);
        for (CWnd* w : WindowInternals::All()) {
            if (w->GetWndClass() == cls && !(w->GetStyle() & WS_CHILD)) {
                native::SetIcon(w->m_hWnd, ImageOf(cls->icon));
            }
        }
    }
    return previous;
}
