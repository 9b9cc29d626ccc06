// Pictures drawn by code, kept on disk between runs so that a start shows them without drawing them
// again (the game's cache folder, $XDG_CACHE_HOME/orlix-pour/art).
//
// One folder a stamp (the program's build and the data the pictures are drawn from), named by its
// digest, and in it one file a picture, named by a digest of its key (the stamp and the picture's
// name), so a new build or changed art data never reads an old picture. The first picture a stamp
// keeps removes the folders of every other stamp, so old builds' pictures do not pile up. A file holds a header with the whole key, the frames' sizes, their pixels and
// a CRC-32 over all of it; anything else (truncated, damaged, another key, absurd sizes) is a miss,
// logged and removed, and the picture is drawn and stored again. A folder that cannot be made or
// written is logged once; the pictures are then drawn as if there were no cache. Files are written
// to a temporary name and renamed, so a reader never sees half a file.
//
// Load and Store may be called from several threads at once.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class ArtDiskCache {
public:
    // Bumped when the file layout changes.
    static constexpr std::uint32_t kFormat = 1;

    // `folder` holds one subfolder a stamp.
    ArtDiskCache(const std::filesystem::path& folder, std::string stamp);

    // The frames stored for `name` under this stamp, or nullopt.
    std::optional<std::vector<Bitmap>> Load(const std::string& name) const;
    // Keeps `frames` for `name`; false when they could not be written.
    bool Store(const std::string& name, const std::vector<Bitmap>& frames);

    // The file that holds `name`.
    std::filesystem::path FileFor(const std::string& name) const;
    // The folder of this stamp's pictures.
    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::filesystem::path m_Root;
    std::filesystem::path m_Folder;
    std::string m_Stamp;
    std::atomic<bool> m_WriteFailed{false};
    // The first store makes the folder and clears other builds' pictures; what went wrong, if anything.
    std::once_flag m_Prepared;
    std::string m_FolderError;
    void PruneOtherStamps();
    std::string KeyOf(const std::string& name) const;
};

}  // namespace engine
