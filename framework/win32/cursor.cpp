/*
 * Makes a cursor handle: the system arrow for a standard shape, otherwise one built from its
 * image.
 */
#include "framework/native/cursor.h"

#include "framework/win32/argb_icon.h"

namespace native {

Cursor CreateCursor(const CursorImage& shape)
{
    if (shape.standard) {
        return Cursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    return Cursor(win32::CreateArgbCursor(shape.image, shape.hotSpot));
}

}  // namespace native
