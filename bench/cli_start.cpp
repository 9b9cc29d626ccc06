// What one call of the tool's light commands costs from process start to exit, beside a process
// that only initialises SDL's video (bench_sdl_video_start). Run from the build's bin folder, where
// orlix-pour-cli and bench_sdl_video_start sit beside this benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::filesystem::path Sibling(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// Runs the program with its output thrown away; false when it could not start or did not exit 0.
bool RunOnce(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string path = program.string();
    argv.push_back(path.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Spawned(benchmark::State& state, const std::string& program, const std::vector<std::string>& args) {
    const std::filesystem::path path = Sibling(program);
    for (auto _ : state) {
        if (!RunOnce(path, args)) {
            state.SkipWithError((path.string() + " did not run").c_str());
            break;
        }
    }
}

void BM_SdlVideoStart(benchmark::State& state) {
    Spawned(state, "bench_sdl_video_start", {});
}
void BM_CliDeal(benchmark::State& state) {
    Spawned(state, "orlix-pour-cli", {"deal", "--seed", "1", "--colors", "5", "--size", "4"});
}
void BM_CliSolveHint(benchmark::State& state) {
    Spawned(state, "orlix-pour-cli", {"solve", "--counter", "50", "--hint", "--final-flags"});
}
// A command that needs the whole game: handed over to orlix-pour-cli-full.
void BM_CliFullCommand(benchmark::State& state) {
    Spawned(state, "orlix-pour-cli", {"inspect-save", "--data-dir", "/nonexistent-orlix-pour-bench"});
}

}  // namespace

BENCHMARK(BM_SdlVideoStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliDeal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliSolveHint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliFullCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
