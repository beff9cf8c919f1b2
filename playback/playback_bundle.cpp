/*
 * Points the overlay layer at a drawing surface and a measuring DC that the bundle owns and
 * destroys later.
 */
#include "playback/playback_bundle.h"

PlaybackBundle::PlaybackBundle(Show& show, bool& useHardwareAcceleration)
    : context{show, rasters, overlays, useHardwareAcceleration}, model(show)
{
    overlays.overlaySurface = &layer;
    overlays.measureDC = measureSurface.dc.get();
}

PlaybackBundle::PlaybackBundle(Show& show) : PlaybackBundle(show, useHardwareAcceleration)
{
}
