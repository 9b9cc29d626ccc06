/*
 * Answers what version the running program is and which build it came from. The version is text
 * fixed at compile time. The build identity is worked out on the first call and kept in a static:
 * it comes from the ELF notes mapped into the process, and from the program file's size and time
 * when there is no such note.
 */
#include "platform/AppVersion.h"

#ifndef ORLIX_VERSION
#error "ORLIX_VERSION is set by the build from the project version"
#endif

#include <elf.h>
#include <link.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/Crypto.h"

namespace platform {

namespace {

// The main program's NT_GNU_BUILD_ID note; empty when it has none.
std::string BuildIdNote() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) {
                    continue;
                }
                const auto* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                const char* end = at + ph.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const char* name = at + sizeof note;
                    // Name and descriptor are each padded to four bytes: a length of 5 takes up 8,
                    // a length of 20 stays 20. Without the rounding the next header would be read
                    // from the wrong place.
                    const char* desc = name + ((note.n_namesz + 3) & ~3u);
                    const char* next = desc + ((note.n_descsz + 3) & ~3u);
                    // Lengths that run past the segment end its walk before the name or descriptor
                    // is read.
                    if (next > end) {
                        break;
                    }
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        *static_cast<std::string*>(out) = crypto::HexEncode(std::string_view(desc, note.n_descsz));
                        return 1;
                    }
                    at = next;
                }
            }
            return 1;  // the first object is the main program: look no further
        },
        &id);
    return id;
}

}  // namespace

const std::string& AppVersion() {
    static const std::string version = ORLIX_VERSION;
    return version;
}

const std::string& ProgramBuildId() {
    static const std::string id = [] {
        if (std::string note = BuildIdNote(); !note.empty()) {
            return note;
        }
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const auto size = std::filesystem::file_size(self, ec);
        const auto time = std::filesystem::last_write_time(self, ec).time_since_epoch();
        // The leading word keeps this form from ever equalling a hex id.
        return "file " + std::to_string(size) + " " +
               std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count());
    }();
    return id;
}

}  // namespace platform
