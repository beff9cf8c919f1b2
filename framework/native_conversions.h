#pragma once

#include "base/win_types.h"
#include "framework/dib_section.h"
#include "framework/native/native_types.h"
#include "framework/wnd_class.h"

// The framework's window types as the backend's plain ones, and back.
inline native::Rect ToNative(const RECT& r)
{
    return native::Rect{r.left, r.top, r.right, r.bottom};
}

inline RECT FromNative(const native::Rect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

inline native::Point ToNative(const POINT& p)
{
    return native::Point{p.x, p.y};
}

inline POINT FromNative(const native::Point& p)
{
    return POINT{p.x, p.y};
}

// The icon's image; no pixels for no icon.
inline native::ArgbImage ImageOf(HICON icon)
{
    if (!icon || icon->argb.empty()) {
        return native::ArgbImage{};
    }
    return native::ArgbImage{icon->width, icon->height, icon->argb.data()};
}

inline native::BitmapView ViewOf(const DibSection& bitmap)
{
    return native::BitmapView{bitmap.width, bitmap.height, bitmap.bitCount, bitmap.stride, bitmap.bits.get()};
}
