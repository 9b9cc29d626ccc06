/*
 * Connects the HTTP endpoints to the code store, the geolocation table and the rate limiter. The
 * constructor fills in defaults, sets the server's limits and registers the handlers; a successful
 * Bind followed by Run then serves requests. A request meets the size checks first, then its
 * route, then the access-log handler. Routes run on pool threads and share this object's members,
 * so whatever they call must bear concurrent calls.
 */
#include "server/ApiServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

namespace server {
namespace {

constexpr std::size_t kMaxTargetLength = 2048;
constexpr std::size_t kMaxHeaderCount = 64;
constexpr std::size_t kMaxPayload = 1024;

// Pool threads may call this at the same moment; the lock lets one line through at a time.
void WriteToStderr(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The limiter reads m_Options, not the moved-from parameter, so m_Options must stay declared
// before m_Limiter in the class. The store is kept by reference and has to outlive the server.
ApiServer::ApiServer(CodeStore& store, GeoTable geo, ApiServerOptions options)
    : m_Store(store),
      m_Geo(std::move(geo)),
      m_Options(std::move(options)),
      m_Limiter(m_Options.rateLimitPerMinute, m_Options.rateLimitBurst),
      m_Http(std::make_unique<httplib::Server>()) {
    // Calling an empty std::function throws, and the handlers call both of these without testing
    // them.
    if (!m_Options.accessLog) {
        m_Options.accessLog = WriteToStderr;
    }
    if (!m_Options.now) {
        m_Options.now = SystemNow;
    }
    const int threads = m_Options.threads > 0 ? m_Options.threads : 1;
    // httplib takes ownership of the queue and deletes it when listening ends, hence the bare new.
    m_Http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // The routes are GET requests that read no body, so a small limit is enough.
    m_Http->set_payload_max_length(kMaxPayload);
    m_Http->set_read_timeout(5, 0);
    m_Http->set_write_timeout(5, 0);
    // Answers are a few bytes: send them at once instead of waiting to fill a segment.
    m_Http->set_tcp_nodelay(true);
    m_Http->set_keep_alive_max_count(1000);
    // A kept-alive connection occupies a pool thread, so this bounds how long a silent client can
    // hold one.
    m_Http->set_keep_alive_timeout(5);
    Routes();
}

// Defined here because unique_ptr needs the complete httplib::Server to delete it, and the header
// only forward-declares that class.
ApiServer::~ApiServer() = default;

void ApiServer::Routes() {
    // Runs before a route is chosen, so an oversized request never reaches the store. The limits
    // are inclusive: a target of 2048 characters passes and one of 2049 gets 414.
    m_Http->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.target.size() > kMaxTargetLength) {
            res.status = 414;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.headers.size() > kMaxHeaderCount) {
            res.status = 431;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Written just before the answer goes out (not after, as a logger would), so a client that waits
    // for each answer finds its requests' lines in order, whichever threads served them.
    m_Http->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The path only: the query holds the code, which must not reach the log.
        m_Options.accessLog(req.remote_addr + " " + req.method + " " + req.path + " " +
                            std::to_string(res.status) + " " + std::to_string(res.body.size()));
    });
    // Turns whatever a route throws, such as a CodeStoreError, into a 500. The cause goes to the
    // log, while the client gets a fixed text.
    m_Http->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            // Kept when the thrown object is not a std::exception.
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            m_Options.accessLog("error on " + req.path + ": " + what);
            res.status = 500;
            res.set_content("server error", "text/plain");
        });

    m_Http->Get("/helper/get_time_utc", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::to_string(m_Options.now()), "text/plain");
    });
    m_Http->Get("/helper/check_giftcode", [this](const httplib::Request& req, httplib::Response& res) {
        // The token is taken before the code is looked at, so a malformed or wrong code costs as
        // much as a good one.
        if (!m_Limiter.Allow(req.remote_addr)) {
            res.status = 429;
            res.set_content("too many requests", "text/plain");
            return;
        }
        res.set_content(CheckAnswer(req.get_param_value("code")), "application/json");
    });
    m_Http->Get("/helper/use_giftcode", [this](const httplib::Request& req, httplib::Response& res) {
        if (!m_Limiter.Allow(req.remote_addr)) {
            res.status = 429;
            res.set_content("too many requests", "text/plain");
            return;
        }
        const std::string code = req.get_param_value("code");
        // The length tests come first and && stops at them, so an empty or overlong code causes no
        // database call. With the default limit of 64, a code of 65 characters answers false.
        const bool used =
            !code.empty() && code.size() <= m_Options.maxCodeLength && m_Store.Use(code, m_Options.now());
        res.set_content(used ? R"({"used":true})" : R"({"used":false})", "application/json");
    });
    m_Http->Get("/json/", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_content(m_Geo.AnswerFor(req.remote_addr), "application/json");
    });
}

// A bad length and a refusal by the store give the same null, so the caller cannot tell an unknown
// code from an expired or used-up one.
std::string ApiServer::CheckAnswer(const std::string& code) {
    if (code.empty() || code.size() > m_Options.maxCodeLength) {
        return "null";
    }
    const std::optional<Grant> grant = m_Store.Check(code, m_Options.now());
    if (!grant) {
        return "null";
    }
    return nlohmann::json{{"gold", grant->gold}, {"level", grant->level}}.dump();
}

int ApiServer::Bind() {
    // bind_to_any_port returns the port it chose or -1, but bind_to_port returns only a bool, so
    // the configured port is given back in its place.
    if (m_Options.port == 0) {
        return m_Http->bind_to_any_port(m_Options.listen);
    }
    return m_Http->bind_to_port(m_Options.listen, m_Options.port) ? m_Options.port : -1;
}

bool ApiServer::Run() {
    return m_Http->listen_after_bind();
}

void ApiServer::Stop() {
    m_Http->stop();
}

}  // namespace server
