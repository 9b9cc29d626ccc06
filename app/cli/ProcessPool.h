// Runs numbered jobs side by side in child processes, for tools whose jobs each build a whole game
// (the game keeps process-wide registries, so two games cannot share one process at once).
//
// RunInProcesses forks `workers` children (at most one per job); each takes the next job nobody has
// taken yet, until none is left, and sends back what each job answers. The caller gets the
// answers in job order, each empty (nullopt) when its child stopped before answering it, with the
// reason in `failure` (a signal, an exit code, or a fork that failed). With one worker, or one job,
// the jobs run in this process instead. The calling process must not have started threads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orlix::cli {

struct ProcessPoolResult {
    std::vector<std::optional<std::string>> answers;  // one per job, in job order
    std::string failure;                              // empty when every child ended well
};

ProcessPoolResult RunInProcesses(int jobs, int workers, const std::function<std::string(int job)>& run);

}  // namespace Orlix::cli
