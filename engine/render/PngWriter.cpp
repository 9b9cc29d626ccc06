/*
 * Encodes packed ARGB pixels as a PNG through libpng, one row at a time. WriteArgbPng checks the
 * input and owns the file and the row buffer, while Encode handles only libpng's structures and
 * borrowed pointers. A libpng error goes through OnPngError, which stores the message in the
 * caller's string and jumps back into Encode.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// unique_ptr calls this only for a non-null handle, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message != nullptr ? message : "PNG error";
    // libpng does not allow an error handler to return, so control goes back to the setjmp in
    // Encode.
    std::longjmp(png_jmpbuf(png), 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Everything that libpng may jump out of; no object with a destructor lives in here.
bool Encode(std::FILE* file, const std::uint32_t* pixels, int width, int height, int pitch, std::uint8_t* row,
            std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (png == nullptr) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first called and nonzero after a jump, so this block cleans up both a
    // failed allocation and any later libpng error. Both pointers are set before it and stay
    // unchanged until cleanup, so they are still valid after the jump.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        if (error.empty()) {
            error = "out of memory";
        }
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Pitch may exceed width, and widening before the multiplication keeps large pictures from
        // overflowing int.
        const std::uint32_t* in = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        std::uint8_t* out = row;
        for (int x = 0; x < width; ++x) {
            // Shifts give R, G, B, A on any byte order: 0x80FF4020 becomes FF 40 20 80.
            const std::uint32_t p = in[x];
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
            *out++ = static_cast<std::uint8_t>(p >> 24);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteArgbPng(const std::filesystem::path& path, const std::uint32_t* pixels, int width, int height,
                  int pitch, std::string& error) {
    error.clear();
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width) {
        error = "no picture";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "wb"));
    if (!file) {
        error = std::system_category().message(errno);
        return false;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4u);
    bool ok = Encode(file.get(), pixels, width, height, pitch, row.data(), error);
    // The flush stands first so that it runs even after a failed encode; a failed flush turns
    // success into failure.
    ok = std::fflush(file.get()) == 0 && ok;
    if (!ok && error.empty()) {
        error = std::system_category().message(errno);
    }
    // Closed before the removal below, because some systems refuse to delete an open file.
    file.reset();
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return ok;
}

}  // namespace engine
