// A fresh folder under the system's temporary folder for one test, removed with everything in it when
// the object goes away.
#pragma once

#include <filesystem>

namespace testing_support {

class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_Path / relative; }

private:
    std::filesystem::path m_Path;
};

}  // namespace testing_support
