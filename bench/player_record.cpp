// One player-record save (serialise, encrypt, atomic write of the settings file) and one load (read
// the file, decrypt, check, parse), with a record of a long-playing player. Goal: under 2 ms each.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/FileSettingsStore.h"
#include "platform/MemorySettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerSecret.h"
#include "player/SecurePlayerPrefsModule.h"

using namespace Orlix;

namespace {

Orlix::PlayerSecret LongPlayedRecord() {
    Orlix::PlayerSecret record;
    record.AfterInit();
    record.lastVersion = "1.4.2";
    record.money = 123456;
    record.level = 1500;
    record.highestLevel = 1500;
    for (int i = 1; i < 30; ++i) {
        record.unlockedBall->push_back(i);
        record.unlockedTube->push_back(i);
    }
    for (int t = 100; t <= 119; ++t) {
        record.unlockedTheme->push_back(static_cast<ThemeType>(t));
    }
    record.listHintSkill = std::vector<HintSkillData>{{HintSkillType::Undo, 4},
                                                      {HintSkillType::Hint, 2},
                                                      {HintSkillType::AddTube, 1},
                                                      {HintSkillType::Restart, 9}};
    LevelData board{15, {}};
    for (int t = 0; t < 13; ++t) {
        board.tubes.push_back(TubeData{{t, (t + 1) % 13, (t + 2) % 13, (t + 3) % 13}});
    }
    record.lastLevelHintData = board;
    record.currentLanguage = platform::SystemLanguage::French;
    record.currentInterShowDate = platform::DateTime::Today();
    return record;
}

std::filesystem::path BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orlix-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

void BM_PlayerRecordSave(benchmark::State& state) {
    const auto folder = BenchFolder();
    platform::FileSettingsStore store(folder / "settings.json");
    for (int i = 0; i < 20; ++i) {
        store.SetInt("Counter." + std::to_string(i), i);  // the plain counters that share the file
    }
    JsonModule json;
    SecurePlayerPrefsModule secure(store, json);
    const Orlix::PlayerSecret record = LongPlayedRecord();
    for (auto _ : state) {
        secure.SetObject("PlayerData", record);
        secure.Save();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerRecordSave)->Unit(benchmark::kMillisecond);

// The same save without the disk: serialise and encrypt into the in-memory map only. The difference to
// BM_PlayerRecordSave is the atomic write, mostly the two fsyncs, which the device's disk decides.
void BM_PlayerRecordSerialiseEncrypt(benchmark::State& state) {
    platform::MemorySettingsStore store;
    JsonModule json;
    SecurePlayerPrefsModule secure(store, json);
    const Orlix::PlayerSecret record = LongPlayedRecord();
    for (auto _ : state) {
        secure.SetObject("PlayerData", record);
    }
}
BENCHMARK(BM_PlayerRecordSerialiseEncrypt)->Unit(benchmark::kMillisecond);

void BM_PlayerRecordLoad(benchmark::State& state) {
    const auto folder = BenchFolder();
    {
        platform::FileSettingsStore store(folder / "settings.json");
        JsonModule json;
        SecurePlayerPrefsModule secure(store, json);
        secure.SetObject("PlayerData", LongPlayedRecord());
        secure.Save();
    }
    JsonModule json;
    for (auto _ : state) {
        platform::FileSettingsStore store(folder / "settings.json");
        SecurePlayerPrefsModule secure(store, json);
        auto record = secure.GetObject("PlayerData", Orlix::PlayerSecret{});
        benchmark::DoNotOptimize(record);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerRecordLoad)->Unit(benchmark::kMillisecond);

}  // namespace
