/*
 * Keeps drawn pictures on disk, one file per name, in a folder named after a hash of the stamp.
 * Store writes a header, the full key, the frame sizes, the pixels and a closing checksum; Load
 * reads the file back and Decode accepts it only if each of these agrees. A file that fails is
 * removed and counts as a miss, so the caller draws the picture again. The first Store that gets
 * that far makes the folder and clears those of other stamps, and a folder or write failure turns
 * off later stores for this object.
 */
#include "engine/render/ArtDiskCache.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

namespace engine {

namespace {

// The length is given because the text ends in a zero byte, which a plain conversion from a C
// string would drop.
constexpr std::string_view kMagic{"ORLXART\0", 8};
// Far above any picture the game draws, low enough that a damaged size never asks for much memory.
constexpr std::uint32_t kMaxSide = 4096;
// Store refuses more frames than this, and Decode checks the count against it before reserving
// memory.
constexpr std::uint32_t kMaxFrames = 256;
constexpr std::uint32_t kMaxKey = 4096;
// 64 MiB, applied on both sides: Load reads no more than this, and Store does not write a file
// that Load would refuse.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Lowest byte first whatever the machine: 0x01020304 is written as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFFu));
    }
}

std::uint32_t Crc(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Reads the file's fields in order; any read past the end marks it short.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}
    bool Short() const { return m_Short; }
    std::size_t Left() const { return m_Bytes.size() - m_At; }
    // A read that does not fit returns an empty view and leaves the position alone. m_Short stays
    // set from then on, so a caller can make several reads and check once.
    std::string_view Take(std::size_t n) {
        if (n > Left()) {
            m_Short = true;
            return {};
        }
        const std::string_view part = m_Bytes.substr(m_At, n);
        m_At += n;
        return part;
    }
    // Gives 0 when the bytes run out, which is also a valid value; check Short() where the
    // difference matters.
    std::uint32_t U32() {
        const std::string_view b = Take(4);
        if (b.size() != 4) {
            return 0;
        }
        std::uint32_t v = 0;
        // Starts from the last byte because PutU32 put the highest one there.
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
        }
        return v;
    }

private:
    std::string_view m_Bytes;
    std::size_t m_At = 0;
    bool m_Short = false;
};

// Pixels are kept in the machine's own byte order: only the build that wrote a file (its stamp
// names the build) ever reads it.
void CopyPixels(std::string_view from, std::vector<std::uint32_t>& to) {
    if (!to.empty()) {  // an empty frame has no buffer to copy into
        // Decode takes exactly the bytes this buffer holds. They may lie at an odd offset in the
        // file, so they are copied rather than read in place as 32-bit values.
        std::memcpy(to.data(), from.data(), from.size());
    }
}

void PutPixels(std::string& out, const std::vector<std::uint32_t>& pixels) {
    if (pixels.empty()) {
        return;
    }
    out.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(std::uint32_t));
}

// The frames the bytes hold for `key`, or the reason they do not.
std::optional<std::vector<Bitmap>> Decode(std::string_view bytes, const std::string& key, std::string& why) {
    // The length test must come first: the subtraction of 4 below is unsigned and would wrap on a
    // tiny file.
    if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic) {
        why = "not an art cache file";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(bytes.size() - 4));
    // Covers everything before the last four bytes, so damage is found before any length field is
    // used.
    if (Crc(body) != tail.U32()) {
        why = "checksum does not match (truncated or damaged)";
        return std::nullopt;
    }
    Reader r(body);
    r.Take(kMagic.size());
    if (r.U32() != ArtDiskCache::kFormat) {
        why = "another file format";
        return std::nullopt;
    }
    const std::uint32_t keyLength = r.U32();
    // The file name is only a hash, so the whole key is compared: two names that share a hash
    // cannot get each other's picture. A short read gives an empty view, which fails too, since a
    // key holds at least its newline.
    if (keyLength > kMaxKey || r.Take(keyLength) != key) {
        why = "holds another picture";
        return std::nullopt;
    }
    const std::uint32_t count = r.U32();
    if (r.Short() || count > kMaxFrames) {
        why = "bad frame count";
        return std::nullopt;
    }
    std::vector<Bitmap> frames;
    frames.reserve(count);
    std::size_t pixelBytes = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t w = r.U32();
        const std::uint32_t h = r.U32();
        if (r.Short() || w > kMaxSide || h > kMaxSide) {
            why = "bad frame size";
            return std::nullopt;
        }
        // Widened before multiplying, so the product is not cut to 32 bits. A 2 by 3 frame adds 24
        // bytes.
        pixelBytes += std::size_t{w} * h * 4;
        frames.emplace_back(static_cast<int>(w), static_cast<int>(h));
    }
    // Must match exactly, so leftover bytes are refused as well as missing ones, and the reads
    // below cannot run short.
    if (r.Left() != pixelBytes) {
        why = "pixels do not match the frame sizes";
        return std::nullopt;
    }
    for (Bitmap& b : frames) {
        CopyPixels(r.Take(b.pixels.size() * 4), b.pixels);
    }
    return frames;
}

}  // namespace

// Nothing on disk is touched yet. The hash needs `stamp` before it is moved from, so m_Folder has
// to be declared ahead of m_Stamp.
ArtDiskCache::ArtDiskCache(const std::filesystem::path& folder, std::string stamp)
    : m_Root(folder), m_Folder(folder / platform::crypto::Md5Hex(stamp)), m_Stamp(std::move(stamp)) {}

void ArtDiskCache::PruneOtherStamps() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_Root, ec)) {
        const std::string name = entry.path().filename().string();
        // Only names shaped like an MD5 in hex are candidates, so other things kept under the root
        // survive.
        const bool isStampFolder =
            name.size() == 32 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
        if (isStampFolder && entry.path() != m_Folder) {
            // Errors are dropped: a folder that cannot be removed costs disk space but does not
            // stop the store.
            std::error_code removeError;
            std::filesystem::remove_all(entry.path(), removeError);
        }
    }
}

// The newline keeps stamp and name apart: "ab" with "c" and "a" with "bc" would otherwise give the
// same key.
std::string ArtDiskCache::KeyOf(const std::string& name) const {
    return m_Stamp + '\n' + name;
}

// Hashing gives a short file name of fixed length, whatever characters the picture's name
// contains.
std::filesystem::path ArtDiskCache::FileFor(const std::string& name) const {
    return m_Folder / (platform::crypto::Md5Hex(KeyOf(name)) + ".art");
}

std::optional<std::vector<Bitmap>> ArtDiskCache::Load(const std::string& name) const {
    const std::filesystem::path file = FileFor(name);
    platform::ReadFailure failure{};
    const auto bytes = platform::ReadWholeFile(file, &failure, platform::RealFileOps(), kMaxFileBytes);
    if (!bytes) {
        // Nothing there (or no folder to hold it) is a plain miss; Store reports an unusable folder.
        std::error_code ec;
        if (failure != platform::ReadFailure::Missing && std::filesystem::exists(file, ec)) {
            platform::LogWarning("Art cache: cannot read " + file.string() + " (" + bytes.error() +
                                 "); drawing '" + name + "' again");
        }
        return std::nullopt;
    }
    std::string why;
    auto frames = Decode(*bytes, KeyOf(name), why);
    if (!frames) {
        platform::LogWarning("Art cache: " + file.string() + " " + why + "; drawing '" + name + "' again");
        std::error_code ec;
        // Removed so the next start does not read and warn about it again; a failure to remove is
        // ignored.
        std::filesystem::remove(file, ec);
    }
    return frames;
}

bool ArtDiskCache::Store(const std::string& name, const std::vector<Bitmap>& frames) {
    // After one write failure each later call ends here, before any bytes are built.
    if (m_WriteFailed.load() || frames.size() > kMaxFrames) {
        return false;
    }
    std::string out;
    std::size_t pixels = 0;
    for (const Bitmap& b : frames) {
        // The pixel count must equal width times height, because Decode works out each frame's
        // bytes from its size alone. Refusing such a picture does not turn the cache off for
        // others.
        if (b.width < 0 || b.height < 0 || static_cast<std::uint32_t>(b.width) > kMaxSide ||
            static_cast<std::uint32_t>(b.height) > kMaxSide ||
            b.pixels.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height)) {
            return false;  // nothing a reader would take back
        }
        pixels += b.pixels.size();
    }
    const std::string key = KeyOf(name);
    // The 16 is four 32-bit fields: format, key length, frame count and checksum. Each frame adds
    // 8 for its width and height.
    out.reserve(kMagic.size() + 16 + key.size() + frames.size() * 8 + pixels * 4);
    out.append(kMagic);
    PutU32(out, kFormat);
    PutU32(out, static_cast<std::uint32_t>(key.size()));
    out.append(key);
    PutU32(out, static_cast<std::uint32_t>(frames.size()));
    for (const Bitmap& b : frames) {
        PutU32(out, static_cast<std::uint32_t>(b.width));
        PutU32(out, static_cast<std::uint32_t>(b.height));
    }
    for (const Bitmap& b : frames) {
        PutPixels(out, b.pixels);
    }
    // The checksum is computed before PutU32 appends it, so it covers all but itself; nothing may
    // be appended after this.
    PutU32(out, Crc(out));
    if (out.size() > kMaxFileBytes) {
        return false;
    }

    const auto fail = [this](const std::string& what) {
        // The exchange lets one caller log even if several threads fail together.
        if (!m_WriteFailed.exchange(true)) {
            platform::LogWarning("Art cache: " + what + "; pictures are drawn at every start");
        }
        return false;
    };
    // Concurrent callers wait here until the folder is ready. An error is kept in m_FolderError
    // rather than thrown, so the attempt counts as done and is not repeated.
    std::call_once(m_Prepared, [this] {
        std::error_code ec;
        std::filesystem::create_directories(m_Folder, ec);
        if (ec) {
            m_FolderError = "cannot make " + m_Folder.string() + ": " + ec.message();
            return;
        }
        PruneOtherStamps();
    });
    if (!m_FolderError.empty()) {
        return fail(m_FolderError);
    }
    // No flush to the device: a file cut short by a power cut fails its checksum and is drawn again.
    if (const auto written = platform::ReplaceFileUnflushed(FileFor(name), out); !written) {
        return fail(written.error());
    }
    return true;
}

}  // namespace engine
