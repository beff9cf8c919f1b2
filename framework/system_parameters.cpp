/*
 * Answers the work area query from the native screen layer; other actions report success and leave
 * pvParam alone.
 */
#include "framework/system_parameters.h"

#include "framework/native/work_area.h"
#include "framework/native_conversions.h"

BOOL SystemParametersInfoA(UINT uiAction, UINT, void* pvParam, UINT)
{
    if (uiAction == SPI_GETWORKAREA) {
        native::Rect area;
        if (!pvParam || !native::GetWorkArea(&area)) {
            return FALSE;
        }
        *static_cast<RECT*>(pvParam) = FromNative(area);
        return TRUE;
    }
    return TRUE;
}
