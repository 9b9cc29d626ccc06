#include <gtest/gtest.h>

#include <cerrno>

#include "platform/FileOps.h"
#include "platform/FileSettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::FileSettingsStore;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

enum class Call { CreateTemp, Write, Flush, Close, Rename, OpenFolder, FlushFolder, OpenRead };

// Real file calls, except that the k-th call of one kind fails with `err` (k counts from 1).
class FailingFileOps final : public platform::FileOps {
public:
    FailingFileOps(Call kind, int k, int err = EIO) : m_Kind(kind), m_K(k), m_Err(err) {}

    bool Fired() const { return m_Fired; }
    // Counting starts here, so that the calls of loading the store are not counted.
    void Arm() { m_Armed = true; }

    int CreateTemp(char* pattern) override {
        return Fail(Call::CreateTemp) ? -1 : Real().CreateTemp(pattern);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fail(Call::Write) ? -1 : Real().Write(fd, data, size);
    }
    int Flush(int fd) override { return Fail(Call::Flush) ? -1 : Real().Flush(fd); }
    int Close(int fd) override {
        // A failed close still releases the descriptor, as close(2) does.
        if (Fail(Call::Close)) {
            Real().Close(fd);
            return -1;
        }
        return Real().Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        return Fail(Call::Rename) ? -1 : Real().Rename(from, to);
    }
    int OpenFolder(const char* path) override {
        return Fail(Call::OpenFolder) ? -1 : Real().OpenFolder(path);
    }
    int FlushFolder(int fd) override { return Fail(Call::FlushFolder) ? -1 : Real().FlushFolder(fd); }
    int Unlink(const char* path) override { return Real().Unlink(path); }
    int OpenRead(const char* path) override { return Fail(Call::OpenRead) ? -1 : Real().OpenRead(path); }
    ssize_t Read(int fd, void* buffer, std::size_t size) override { return Real().Read(fd, buffer, size); }

private:
    static platform::FileOps& Real() { return platform::RealFileOps(); }
    bool Fail(Call kind) {
        if (!m_Armed || kind != m_Kind || ++m_Count != m_K) {
            return false;
        }
        m_Fired = true;
        errno = m_Err;
        return true;
    }

    Call m_Kind;
    int m_K;
    int m_Err;
    int m_Count = 0;
    bool m_Fired = false;
    bool m_Armed = false;
};

int ReadCounter(const std::filesystem::path& file) {
    FileSettingsStore store(file);
    EXPECT_EQ(store.LastLoad(), FileSettingsStore::LoadResult::Loaded) << store.LoadError();
    return store.GetInt("counter", -1);
}

}  // namespace

// Every call a save makes, failed in turn at every position it occurs in a save: the settings file is
// always a whole generation (the old one or the new one), the failure is logged, and the values stay
// in memory for the next save, which works.
TEST(SaveFaultInjection, EveryFailedCallOfASaveLeavesAWholeFileAndIsLogged) {
    const Call kinds[] = {Call::CreateTemp, Call::Write,      Call::Flush,      Call::Close,
                          Call::Rename,     Call::OpenFolder, Call::FlushFolder};
    for (const Call kind : kinds) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE("call kind " + std::to_string(static_cast<int>(kind)) + ", occurrence " +
                         std::to_string(k));
            TempDir dir;
            const auto file = dir / "settings.json";
            {
                FileSettingsStore first(file);
                first.SetInt("counter", 1);
                ASSERT_TRUE(first.Save());
            }
            FailingFileOps ops(kind, k);
            FileSettingsStore store(file, ops);
            store.SetInt("counter", 2);
            store.SetString("payload", std::string(100000, 'x'));
            ops.Arm();
            LogCapture log;
            const bool saved = store.Save();
            if (!ops.Fired()) {
                // The save makes fewer calls of this kind than k: every position has been tried.
                EXPECT_TRUE(saved);
                break;
            }
            const int onDisk = ReadCounter(file);
            EXPECT_TRUE(onDisk == 1 || onDisk == 2) << onDisk;
            EXPECT_EQ(onDisk == 2, saved)
                << "a save is reported as written exactly when the new file is in place";
            EXPECT_FALSE(log.Lines().empty()) << "the failure is logged";
            EXPECT_EQ(store.GetInt("counter"), 2);
            // Play goes on: the next save writes the new values.
            EXPECT_TRUE(store.Save());
            EXPECT_EQ(ReadCounter(file), 2);
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(name == "settings.json" || name == "settings.json.bak")
                    << "left behind: " << name;
            }
        }
    }
}

TEST(SaveFaultInjection, APermissionErrorIsNotDamage) {
    TempDir dir;
    const auto file = dir / "settings.json";
    {
        FileSettingsStore first(file);
        first.SetInt("level", 9);
        ASSERT_TRUE(first.Save());
    }
    FailingFileOps denied(Call::OpenRead, 2, EACCES);  // the backup is read first, then the file
    denied.Arm();
    LogCapture log;
    FileSettingsStore store(file, denied);
    EXPECT_EQ(store.LastLoad(), FileSettingsStore::LoadResult::Denied);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("permission denied"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(log.Errors()[0].find("unreadable"), std::string::npos) << "not reported as damage";

    store.SetInt("level", 0);
    EXPECT_FALSE(store.Save()) << "a file that could not be read is never overwritten";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "nothing renamed";
    EXPECT_EQ(FileSettingsStore(file).GetInt("level"), 9);
}
