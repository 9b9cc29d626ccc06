/*
 * Spreads numbered jobs over forked children that claim work through one atomic counter in shared
 * memory. Each child writes its answers as frames into its own pipe, while the parent polls all
 * the pipes and collects the raw bytes. Only when every pipe has ended does the parent reap the
 * children and cut the bytes into answers, placed by job number. That order matters: waiting for a
 * child before draining its pipe could block both sides for good.
 */
#include "app/cli/ProcessPool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileOps.h"

namespace Orlix::cli {

namespace {

// A child's answers travel as frames: the job number and the answer's length (native 32- and 64-bit
// integers, both ends being the same program), then the answer's bytes.
struct FrameHeader {
    // Index into the answers. Any padding between the two fields travels too, as both ends copy
    // sizeof the whole struct.
    std::uint32_t job;
    std::uint64_t size;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
    int err = 0;
    return platform::WriteAll(platform::RealFileOps(), fd, data, size, err);
}

// Never returns, since a child that did would carry on with the parent's fork loop. With 3 jobs
// and 2 children the counter hands out 0, 1 and 2, then 3 and 4, which end the two loops.
[[noreturn]] void RunChild(std::atomic<int>& next, int jobs, int fd, const std::function<std::string(int)>& run) {
    int code = 0;
    for (int job = next.fetch_add(1); job < jobs; job = next.fetch_add(1)) {
        std::string answer;
        try {
            answer = run(job);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "job %d stopped on an unexpected error: %s\n", job, e.what());
            // The job's answer stays empty and the exit code reports it, but this child goes on to
            // take further jobs.
            code = 1;
            continue;
        }
        const FrameHeader header{static_cast<std::uint32_t>(job), answer.size()};
        if (!WriteAll(fd, &header, sizeof header) ||
            !WriteAll(fd, answer.data(), answer.size())) {
            code = 1;
            break;
        }
    }
    ::close(fd);
    std::fflush(nullptr);
    // Exiting here leaves the stack objects copied from the parent undestroyed.
    std::exit(code);
}

// Splits one child's bytes into answers; false when the bytes end inside a frame.
bool ReadFrames(const std::string& bytes, int jobs, std::vector<std::optional<std::string>>& answers) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        FrameHeader header{};
        // The offset never passes the end, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < sizeof header) {
            return false;
        }
        // Copied out because a frame can start at an unaligned offset: after a 16-byte header and
        // a 5-byte answer the next one starts at 21.
        std::memcpy(&header, bytes.data() + at, sizeof header);
        at += sizeof header;
        // Comparing with the bytes left, rather than adding size to the offset, avoids overflow on
        // a huge size.
        if (header.job >= static_cast<std::uint32_t>(jobs) || bytes.size() - at < header.size) {
            return false;
        }
        answers[header.job] = bytes.substr(at, header.size);
        at += header.size;
    }
    return true;
}

}  // namespace

ProcessPoolResult RunInProcesses(int jobs, int workers, const std::function<std::string(int job)>& run) {
    ProcessPoolResult result;
    jobs = std::max(jobs, 0);
    result.answers.resize(static_cast<std::size_t>(jobs));
    // 20 workers for 3 jobs become 3; with no jobs this gives 1, and the loop below does nothing.
    workers = std::clamp(workers, 1, std::max(jobs, 1));
    if (workers == 1) {
        for (int job = 0; job < jobs; ++job) {
            // An exception from run reaches the caller here, whereas a child catches it and moves
            // on.
            result.answers[static_cast<std::size_t>(job)] = run(job);
        }
        return result;
    }

    struct Child {
        pid_t pid = -1;
        int fd = -1;
        std::string bytes;
    };
    // The next job not yet taken, shared by every child: a child that finishes early takes more.
    static_assert(std::atomic<int>::is_always_lock_free, "the job counter is shared between processes");
    // MAP_SHARED keeps this one counter common to all after fork; ordinary memory would give each
    // child its own copy, and every job would run in each of them.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        result.failure = std::string("cannot share the job counter: ") + std::strerror(errno);
        return result;
    }
    auto* next = new (shared) std::atomic<int>(0);
    std::vector<Child> children;
    // What is buffered now would otherwise be written once more by every child.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            result.failure = std::string("cannot open a pipe to a worker: ") + std::strerror(errno);
            // Children already started still work through all the jobs, so the answers can be
            // complete although failure is set.
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            result.failure = std::string("cannot start a worker: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherited the read ends of its earlier siblings' pipes; held open, they
            // would keep a sibling from noticing that the parent had closed its end.
            for (const Child& earlier : children) {
                ::close(earlier.fd);
            }
            RunChild(*next, jobs, fds[1], run);
        }
        ::close(fds[1]);
        // With the parent's write end closed, the pipe reports its end once the child is gone.
        children.push_back({pid, fds[0], {}});
    }

    // Every child's pipe is drained as it fills, so no child waits on a full pipe.
    std::vector<pollfd> open;
    // Entry i here belongs to children[i]; the loops below rely on the matching indices.
    for (const Child& c : children) {
        open.push_back({c.fd, POLLIN, 0});
    }
    std::size_t remaining = open.size();
    char buffer[1 << 16];
    while (remaining > 0) {
        if (::poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.failure = std::string("cannot wait for the workers: ") + std::strerror(errno);
            break;
        }
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i].fd < 0 || open[i].revents == 0) {
                continue;
            }
            const ssize_t n = ::read(open[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n > 0) {
                children[i].bytes.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            ::close(open[i].fd);
            // poll ignores negative descriptors, so the entry can stay in place and the indices
            // still match.
            open[i].fd = -1;
            --remaining;
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Still open only after poll failed; closing it makes a child's further writes fail
        // instead of blocking the wait below.
        if (open[i].fd >= 0) {
            ::close(open[i].fd);
        }
        int status = 0;
        while (::waitpid(children[i].pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::string trouble;
        if (WIFSIGNALED(status)) {
            trouble = "was stopped by signal " + std::to_string(WTERMSIG(status));
        } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            trouble = "exited with code " + std::to_string(WEXITSTATUS(status));
        }
        // Parsing comes first in the condition so that it runs even for a crashed child, keeping
        // the answers it finished.
        if (!ReadFrames(children[i].bytes, jobs, result.answers) && trouble.empty()) {
            trouble = "sent a broken answer";
        }
        // Only the first failure is kept, so an earlier pipe, fork or poll error wins over a
        // worker's.
        if (!trouble.empty() && result.failure.empty()) {
            result.failure = "worker " + std::to_string(i + 1) + " " + trouble;
        }
    }
    ::munmap(shared, sizeof(std::atomic<int>));
    return result;
}

}  // namespace Orlix::cli
