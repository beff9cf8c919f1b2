#include "playback/playback_bundle.h"

PlaybackBundle::PlaybackBundle(Show& show) : context{show, rasters, overlays, useHardwareAcceleration}
{
    overlays.overlaySurface = &layer;
    overlays.measureDC = measureSurface.dc.get();
}
