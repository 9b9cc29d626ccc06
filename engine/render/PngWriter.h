// Writes 32-bit ARGB pixels as an RGBA PNG file.
//
// Screenshots are written at the first frame of a run, so the file favours speed over size:
// zlib's fastest level with the Sub filter, which decodes to the same pixels as any other setting.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// `pitch` is in pixels. On failure returns false and puts the reason in `error`; a partly written
// file is removed.
bool WriteArgbPng(const std::filesystem::path& path, const std::uint32_t* pixels, int width, int height,
                  int pitch, std::string& error);

}  // namespace engine
