#pragma once

#include "show/raster.h"

#include <memory>

// A slot's picture that shows the rows of one decoded photo, shared with
// every other slot that names it: a name and a size of its own, the pixels
// the photo's, kept alive as long as any slot shows them. The editor's
// shows only read their pictures' pixels; a copy of one is a plain Raster.
class SharedPhotoRaster : public Raster {
public:
    explicit SharedPhotoRaster(std::shared_ptr<const Raster> photo);
    ~SharedPhotoRaster() override;
    SharedPhotoRaster(const SharedPhotoRaster&) = delete;
    SharedPhotoRaster& operator=(const SharedPhotoRaster&) = delete;

private:
    std::shared_ptr<const Raster> m_photo;
};
