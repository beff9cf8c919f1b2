#include "framework/system_parameters.h"

#include "framework/x11/work_area.h"

BOOL SystemParametersInfoA(UINT uiAction, UINT, void* pvParam, UINT)
{
    if (uiAction == SPI_GETWORKAREA) {
        return x11::GetWorkArea(static_cast<RECT*>(pvParam)) ? TRUE : FALSE;
    }
    return TRUE;
}
