/*
 * Creates empty square OpenGL textures and fills a corner of one with a picture, repeating the
 * picture's last column and top row in the neighbouring texels where there is room. A texture
 * needs its storage from AllocateTexture before UploadFrameRaster can write into it.
 */
#include "playback/frame_texture.h"

void AllocateTexture(GLuint texture, int32_t edge, GLint internalFormat, GLenum format)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 gets storage, while OpenGL's default minifying filter expects mipmaps and would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, edge, edge, 0, format, GL_UNSIGNED_BYTE, nullptr);
}

void UploadFrameRaster(GLuint texture, const Raster& frameRaster, int32_t textureEdge)
{
    const int32_t width = frameRaster.width;
    const int32_t height = frameRaster.height;
    const uint8_t* pixels = frameRaster.pixels.get();
    const uint8_t* lastColumn = pixels + 3 * static_cast<ptrdiff_t>(width - 1);
    const uint8_t* topRow = frameRaster.StoredRow(height - 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Raster rows are padded to 4 bytes, the default unpack alignment.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    if (height < textureEdge) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height, width, 1, GL_RGB, GL_UNSIGNED_BYTE, topRow);
    }
    if (width < textureEdge) {
        // The last column, one texel of each row: rows are `width` pixels apart.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
        // A raster 5 pixels wide has rows of 15 bytes padded to 16; without the row length, a
        // one-texel-wide upload would advance only 4 bytes per row.
        glTexSubImage2D(GL_TEXTURE_2D, 0, width, 0, 1, height, GL_RGB, GL_UNSIGNED_BYTE, lastColumn);
        // The setting outlives this call, and the full upload above relies on 0.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        if (height < textureEdge) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, width, height, 1, 1, GL_RGB, GL_UNSIGNED_BYTE,
                            topRow + 3 * static_cast<ptrdiff_t>(width - 1));
        }
    }
}
