/*
 * Runs HTTP GETs with libcurl on one worker thread and hands each outcome to the main-thread
 * queue. Get puts a request in a mutex-guarded list and wakes the worker. Run takes that list,
 * Start gives each request an easy handle on the shared multi handle, Write gathers the body, and
 * Finish posts the response. The transfer map belongs to the worker's loop, so it needs no lock.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

void GlobalInit() {
    static std::once_flag once;
    // Must come before other libcurl use; the client's constructor and EscapeQueryValue both call
    // it, in either order and possibly on different threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Worker {
    struct Request {
        std::string url;
        Callback done;
    };
    // Held through a unique_ptr because libcurl keeps raw pointers to it and to its error buffer,
    // so its address must not change while the map grows.
    struct Transfer {
        Callback done;
        std::string body;
        bool isOversized = false;
        std::size_t maxBody = 0;
        char error[CURL_ERROR_SIZE] = {};
        std::chrono::steady_clock::time_point started;
    };

    MainThreadQueue& queue;
    HttpLimits limits;
    // Weak, so an answer still queued after the client is gone finds no token and is dropped.
    std::weak_ptr<bool> isAlive;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<Request> pending;
    std::atomic<bool> isStopping{false};
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::thread thread;

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Tested before appending, so the body never passes the cap: with a cap of 65536 and 65000
        // bytes held, 536 more still fit and 537 are refused.
        if (transfer->body.size() + bytes > transfer->maxBody) {
            transfer->isOversized = true;
            return 0;  // aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    void Start(Request request) {
        CURL* easy = curl_easy_init();
        auto transfer = std::make_unique<Transfer>();
        transfer->done = std::move(request.done);
        transfer->maxBody = limits.maxBodyBytes;
        transfer->started = std::chrono::steady_clock::now();
        if (easy == nullptr) {
            // With no handle there will be no completion message, so the failure is reported here.
            Finish(*transfer, CURLE_OUT_OF_MEMORY, 0);
            return;
        }
        // libcurl copies the string, so the request may end with this call.
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Keeps libcurl from using signals for timeouts, which do not mix with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_multi_add_handle(multi, easy);
        transfers.emplace(easy, std::move(transfer));
    }

    void Finish(Transfer& transfer, CURLcode code, long status) {
        HttpResponse response;
        response.status = status;
        response.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - transfer.started).count();
        // Comes first because the aborted write also ends with an error code, whose text would
        // hide the real cause.
        if (transfer.isOversized) {
            response.error = "answer larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // The buffer can stay empty on failure; the code's general text then stands in.
            response.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
        } else if (status >= 400) {
            response.error = "HTTP/1.1 " + std::to_string(status);
            response.body = std::move(transfer.body);
        } else {
            response.isOk = true;
            response.body = std::move(transfer.body);
        }
        // The token is checked when the task runs, not when it is posted, so a client destroyed in
        // between silences the callback.
        queue.Post([alive = isAlive, done = std::move(transfer.done), response = std::move(response)] {
            const std::shared_ptr<bool> token = alive.lock();
            if (token && *token && done) {
                done(response);
            }
        });
    }

    void Run() {
        while (!isStopping.load()) {
            std::deque<Request> taken;
            {
                std::lock_guard lock(mutex);
                // Swapping keeps the lock short: Get never waits for network work, and requests
                // added meanwhile are taken on the next round.
                taken.swap(pending);
            }
            for (Request& request : taken) {
                Start(std::move(request));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                // The message is no longer valid once its handle is removed from the multi handle,
                // so handle and result are copied out first.
                CURL* easy = message->easy_handle;
                const CURLcode code = message->data.result;
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                curl_multi_remove_handle(multi, easy);
                auto found = transfers.find(easy);
                if (found != transfers.end()) {
                    // Finish moves the callback and body out of the transfer, so it has to run
                    // before the erase.
                    Finish(*found->second, code, status);
                    transfers.erase(found);
                }
                curl_easy_cleanup(easy);
            }
            // Sleeps until a socket is ready, a timeout is due, or Get/stop wakes it.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Cancels what is left without calling Finish, so these callbacks never run. Each handle
        // leaves the multi handle before it is freed.
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        transfers.clear();
    }
};

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue, HttpLimits limits)
    : m_Worker(std::make_unique<Worker>(queue)), m_IsAlive(std::make_shared<bool>(true)) {
    GlobalInit();
    m_Worker->limits = limits;
    m_Worker->isAlive = m_IsAlive;
    m_Worker->multi = curl_multi_init();
    // Started last: the worker reads the limits, token and multi handle without a lock, so they
    // must be set by now.
    m_Worker->thread = std::thread([worker = m_Worker.get()] { worker->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    *m_IsAlive = false;
    // The flag is set before the wakeup, so the woken loop sees it. The multi handle is freed only
    // after the join, because Run uses it until it returns.
    m_Worker->isStopping.store(true);
    curl_multi_wakeup(m_Worker->multi);
    m_Worker->thread.join();
    curl_multi_cleanup(m_Worker->multi);
}

void CurlHttpClient::Get(const std::string& url, Callback done) {
    {
        std::lock_guard lock(m_Worker->mutex);
        m_Worker->pending.push_back({url, std::move(done)});
    }
    // A wakeup sent before the worker reaches its poll still ends that poll at once, so a new
    // request does not wait out the 1000 ms.
    curl_multi_wakeup(m_Worker->multi);
}

namespace {

std::atomic<IHttpClient*> g_override{nullptr};

}  // namespace

IHttpClient& Http() {
    if (IHttpClient* client = g_override.load()) {
        return *client;
    }
    // The queue is built before the client that refers to it, so at exit it is destroyed after the
    // client.
    static CurlHttpClient client(MainThread());
    return client;
}

void SetHttpClient(IHttpClient* client) {
    g_override.store(client);
}

std::string EscapeQueryValue(std::string_view value) {
    GlobalInit();
    char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
    if (escaped == nullptr) {
        return {};
    }
    // The text belongs to libcurl, so it is copied and then released with curl_free.
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

}  // namespace platform
