/*
 * Points this raster's owning pixel pointer at rows the photo owns, then releases it in the
 * destructor so the base class never frees them.
 */
#include "tools/editor/model/shared_photo_raster.h"

#include <cstring>

SharedPhotoRaster::SharedPhotoRaster(std::shared_ptr<const Raster> photo) : Raster(0, 0), m_photo(std::move(photo))
{
    std::memcpy(name, m_photo->name, sizeof name);
    width = m_photo->width;
    height = m_photo->height;
    stride = m_photo->stride;
    pixels.reset(m_photo->pixels.get());
}

SharedPhotoRaster::~SharedPhotoRaster()
{
    // The rows are the photo's, freed with it.
    static_cast<void>(pixels.release());
}
