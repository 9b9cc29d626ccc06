/*
 * Serves a few fixed GET and HEAD paths through libmicrohttpd, with the listening socket opened
 * here and the polling threads left to the library. Bind makes the socket, Run hands it to the
 * daemon and then sleeps on a condition variable until Stop sets a flag. For each request the
 * library calls Begin with the raw target, Dispatch to build and queue the answer, then Completed;
 * a Request object owned by the connection carries state between them. Dispatch settles who the
 * client is and refuses oversized requests, and Route fills an Answer from the clock, the
 * geolocation table or the code store. The routes run on several polling threads at once, so
 * whatever they share must stand concurrent calls.
 */
#include "server/ApiServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

namespace server {
namespace {

// Compared with the raw target, query included: 2048 bytes pass, 2049 get 414.
constexpr std::size_t kMaxTargetLength = 2048;
// 64 header lines pass, 65 get 431.
constexpr std::size_t kMaxHeaderCount = 64;
// Room for one request's line and headers; beyond it the library answers 414 or 431 itself.
constexpr std::size_t kConnectionMemory = 32 * 1024;
// Connections the kernel may hold complete but not yet accepted; the system can cap it lower.
constexpr int kListenBacklog = 1024;

// The mutex is static because several polling threads log through this function at once; the
// newline is added here, so callers pass the bare line.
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

// NI_NUMERICHOST keeps this a pure formatting step: without it getnameinfo could ask a name server
// and stall a polling thread. Families other than AF_INET6 are measured as IPv4.
std::string NumericAddress(const sockaddr* address) {
    if (address == nullptr) {
        return "unknown";
    }
    const socklen_t length = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    char host[NI_MAXHOST] = {};
    if (getnameinfo(address, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) {
        return "unknown";
    }
    return host;
}

std::string PeerAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return NumericAddress(info != nullptr ? info->client_addr : nullptr);
}

// The address in `text` written the canonical way, or empty when it is no address: whatever a
// header says is parsed, never passed on as text.
std::string CanonicalAddress(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // inet_pton needs a terminated string, which a view into the middle of a header does not give.
    const std::string copy(text);
    char out[INET6_ADDRSTRLEN] = {};
    in6_addr v6{};
    in_addr v4{};
    if (inet_pton(AF_INET, copy.c_str(), &v4) == 1) {
        return inet_ntop(AF_INET, &v4, out, sizeof out) != nullptr ? out : "";
    }
    // Parsing and printing again turns different spellings of one IPv6 address (upper-case digits,
    // leading zeros) into one text, so a client keeps one rate-limit bucket. An entry with a port
    // or a host name parses as neither family and comes back empty.
    if (inet_pton(AF_INET6, copy.c_str(), &v6) == 1) {
        return inet_ntop(AF_INET6, &v6, out, sizeof out) != nullptr ? out : "";
    }
    return "";
}

// The method as the log names it: one of a fixed few, so that no request text reaches the log.
const char* MethodWord(std::string_view method) {
    // The match is case-sensitive, as HTTP methods are, so "get" is logged as "other". The word
    // returned is the literal from this list, not the caller's text.
    for (const char* known : {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        if (method == known) {
            return known;
        }
    }
    return "other";
}

// Used only for requests Dispatch never answered. The default also takes in a normal completion,
// which here means the library sent an error reply of its own.
const char* TerminationWord(int reason) {
    switch (reason) {
        case MHD_REQUEST_TERMINATED_TIMEOUT_REACHED:
            return "timeout";
        case MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN:
            return "shutdown";
        case MHD_REQUEST_TERMINATED_CLIENT_ABORT:
        case MHD_REQUEST_TERMINATED_READ_ERROR:
            return "aborted";
        default:
            return "refused";
    }
}

}  // namespace

// The defaults describe an unknown path with no body, apart from the status, which Route sets to
// 404. contentType and route are bare pointers that are never freed, so they must point at string
// literals or other static text.
struct ApiServer::Answer {
    int status = 200;
    std::string body;
    const char* contentType = "text/plain";
    const char* route = "unmatched";
};

// One connection's state, kept by the connection's polling thread: the request under way (the raw
// target's length, whether it was answered) and whether any request was seen, so that a
// connection that closes without an answer still leaves its address in the log.
struct ApiServer::Request {
    // Recorded in Begin because Dispatch receives the url without its query and could not measure
    // the whole target.
    std::size_t targetLength = 0;
    bool sawRequest = false;
    bool pending = false;
    bool answered = false;
};

struct ApiServer::Callbacks {
    // A request's line arrived: what the library hands back to Dispatch and Completed.
    static void* Begin(void* /*self*/, const char* uri, MHD_Connection* connection) {
        // The socket context is the Request made by ConnectionEvent. On a kept-alive connection
        // the same object serves one request after another, so the per-request fields are reset
        // here while sawRequest stays set.
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        auto* request = info != nullptr ? static_cast<Request*>(info->socket_context) : nullptr;
        if (request != nullptr) {
            request->targetLength = uri != nullptr ? std::strlen(uri) : 0;
            request->sawRequest = true;
            request->pending = true;
            request->answered = false;
        }
        return request;
    }

    static MHD_Result Dispatch(void* self, MHD_Connection* connection, const char* url, const char* method,
                               const char* /*version*/, const char* /*upload*/, std::size_t* uploadSize,
                               void** context) {
        auto& api = *static_cast<ApiServer*>(self);
        auto* request = static_cast<Request*>(*context);
        // Without the connection's state nothing can be tracked; MHD_NO makes the library close
        // the connection.
        if (request == nullptr) {
            return MHD_NO;
        }
        // The library calls this function again for the same request when a body follows. The flag
        // makes the routes run once, so a gift code cannot lose a second use to one request.
        if (request->answered) {
            *uploadSize = 0;  // a body after the answer is read and dropped
            return MHD_YES;
        }
        request->answered = true;
        const std::string peer = PeerAddress(connection);
        std::string client = peer;
        // The header counts only when the peer is the configured proxy, since any other peer could
        // write what it likes there. The comparison is textual, so trustedProxy must be spelled
        // exactly as NumericAddress prints it.
        if (!api.m_Options.trustedProxy.empty() && peer == api.m_Options.trustedProxy) {
            const char* forwarded = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "X-Forwarded-For");
            if (forwarded != nullptr) {
                const std::string_view list = forwarded;
                // Only the last entry is taken, the one the proxy itself appended; earlier ones
                // may come from the client. "A, B" yields " B", which is trimmed and parsed. If it
                // is no address, the client stays the proxy's own address.
                const std::size_t comma = list.rfind(',');
                const std::string named =
                    CanonicalAddress(comma == std::string_view::npos ? list : list.substr(comma + 1));
                if (!named.empty()) {
                    client = named;
                }
            }
        }
        Answer answer;
        const std::string_view verb = method != nullptr ? method : "";
        if (request->targetLength > kMaxTargetLength) {
            answer.status = MHD_HTTP_URI_TOO_LONG;
            // With a null iterator the call just counts the headers.
            answer.route = "too-long";
        } else if (MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr) >
                   static_cast<int>(kMaxHeaderCount)) {
            answer.status = MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE;
            answer.route = "too-many-headers";
        } else if (verb != "GET" && verb != "HEAD") {
            answer.status = MHD_HTTP_NOT_FOUND;
        } else {
            // An exception must not unwind into the C library that called this function. A store
            // failure in the middle of a route ends here as a 500; the route was set before the
            // work began, so both log lines still name it, and any half-made body is replaced.
            try {
                api.Route(connection, url != nullptr ? url : "", client, answer);
            } catch (const std::exception& error) {
                api.Log("error on " + std::string(answer.route) + ": " + error.what());
                answer.status = MHD_HTTP_INTERNAL_SERVER_ERROR;
                answer.body = "server error";
                answer.contentType = "text/plain";
            }
        }
        // Written just before the answer goes out, so a client that waits for each answer finds its
        // requests' lines in order, whichever threads served them.
        api.Log(client + " " + MethodWord(verb) + " " + answer.route + " " + std::to_string(answer.status) +
                " " + std::to_string(answer.body.size()));
        // The library may still be sending after this function returns, when answer is gone, so it
        // must take its own copy of the body.
        MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), answer.body.data(),
                                                                 MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) {
            return MHD_NO;
        }
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType);
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
        // Drops only this function's reference; the queued response keeps its own until it has
        // been sent.
        MHD_destroy_response(response);
        return queued;
    }

    static void Completed(void* self, MHD_Connection* connection, void** context,
                          MHD_RequestTerminationCode reason) {
        auto* request = static_cast<Request*>(*context);
        // Answered requests already have their line from Dispatch, so only the others are logged
        // here. Clearing pending afterwards keeps ConnectionEvent from logging the same request
        // again when the connection closes.
        if (request != nullptr && request->pending && !request->answered) {
            // The library answered it (malformed, too large) or the client went first.
            static_cast<ApiServer*>(self)->Log(PeerAddress(connection) + " - " + TerminationWord(reason));
        }
        if (request != nullptr) {
            request->pending = false;
        }
        *context = nullptr;
    }

    static void ConnectionEvent(void* self, MHD_Connection* connection, void** context,
                                MHD_ConnectionNotificationCode event) {
        if (event == MHD_CONNECTION_NOTIFY_STARTED) {
            *context = new Request;
            return;
        }
        auto* request = static_cast<Request*>(*context);
        // True for a connection that never sent a request line, or whose request was begun but
        // neither answered nor completed.
        if (request != nullptr && (!request->sawRequest || (request->pending && !request->answered))) {
            static_cast<ApiServer*>(self)->Log(PeerAddress(connection) + " - " +
                                               (request->sawRequest ? "unanswered" : "closed-without-request"));
        }
        delete request;
        *context = nullptr;
    }

    static void LibraryLog(void* /*self*/, const char* format, va_list args) {
        // Longer messages are cut to 511 characters. Trailing newlines go because WriteToStderr
        // adds one.
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        std::string line = text;
        while (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        WriteToStderr("orlix-pour-server: " + line);
    }
};

// The store is held by reference and must outlive the server. The limiter reads m_Options, not the
// parameter, which has been moved from by then; this relies on m_Options being declared before
// m_Limiter.
ApiServer::ApiServer(CodeStore& store, GeoTable geo, ApiServerOptions options)
    : m_Store(store),
      m_Geo(std::move(geo)),
      m_Options(std::move(options)),
      m_Limiter(m_Options.rateLimitPerMinute, m_Options.rateLimitBurst) {
    if (!m_Options.accessLog) {
        m_Options.accessLog = WriteToStderr;
    }
    if (!m_Options.now) {
        m_Options.now = SystemNow;
    }
}

// Closes the socket only when Bind succeeded and Run never passed it to a daemon; after that
// m_Socket is -1.
ApiServer::~ApiServer() {
    if (m_Socket >= 0) {
        close(m_Socket);
    }
}

// Paths must match exactly. The time and country answers return before the rate limit, which
// guards only the two gift-code paths.
void ApiServer::Route(MHD_Connection* connection, std::string_view path, const std::string& client,
                      Answer& answer) {
    if (path == "/helper/get_time_utc") {
        answer.route = "/helper/get_time_utc";
        answer.body = std::to_string(m_Options.now());
        return;
    }
    if (path == "/json/") {
        answer.route = "/json/";
        answer.body = m_Geo.AnswerFor(client);
        answer.contentType = "application/json";
        return;
    }
    const bool isCheck = path == "/helper/check_giftcode";
    if (!isCheck && path != "/helper/use_giftcode") {
        answer.status = MHD_HTTP_NOT_FOUND;
        return;
    }
    answer.route = isCheck ? "/helper/check_giftcode" : "/helper/use_giftcode";
    // Runs before the code is even read, so empty, overlong and wrong guesses cost a token like
    // good ones.
    if (!Allow(client)) {
        answer.status = MHD_HTTP_TOO_MANY_REQUESTS;
        answer.body = "too many requests";
        return;
    }
    const char* value = nullptr;
    std::size_t length = 0;
    std::string code;
    // The length-taking lookup keeps a decoded code whole even if it holds a zero byte; 4 is the
    // length of the key "code". A missing parameter leaves the code empty, which both routes
    // answer as unusable.
    if (MHD_lookup_connection_value_n(connection, MHD_GET_ARGUMENT_KIND, "code", 4, &value, &length) == MHD_YES &&
        value != nullptr) {
        code.assign(value, length);
    }
    answer.contentType = "application/json";
    if (isCheck) {
        answer.body = CheckAnswer(code);
    } else {
        // The tests run left to right, so an empty or overlong code never reaches the store. Use
        // alone decides whether a use was left; an earlier check reserves nothing.
        const bool used =
            !code.empty() && code.size() <= m_Options.maxCodeLength && m_Store.Use(code, m_Options.now());
        answer.body = used ? R"({"used":true})" : R"({"used":false})";
    }
}

bool ApiServer::Allow(const std::string& client) {
    if (m_Options.rateLimitPerMinute <= 0) {
        return true;
    }
    // The condition tests whether the store keeps a limit at all, not whether a token was there: a
    // present false refuses the request, and only an absent value falls through to this process's
    // limiter. With the defaults a client can make 10 calls at once, then gains one every 2
    // seconds.
    if (const std::optional<bool> shared =
            m_Store.TakeToken(client, m_Options.rateLimitPerMinute, m_Options.rateLimitBurst)) {
        return *shared;
    }
    return m_Limiter.Allow(client);
}

// Unknown, expired, revoked, used-up and overlong codes all give the same "null", so the caller
// cannot tell them apart. A grant of 500 gold and no level gives {"gold":500,"level":0}.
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
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The numeric flags rule out name lookups, so a host name in listen is an error instead of a
    // wait on DNS.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(m_Options.port);
    if (const int error = getaddrinfo(m_Options.listen.c_str(), port.c_str(), &hints, &found); error != 0) {
        m_BindError = std::string("not a numeric address (") + gai_strerror(error) + ")";
        return -1;
    }
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    // Non-blocking because the library's threads poll it.
    const int fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    if (fd < 0) {
        m_BindError = std::strerror(errno);
        return -1;
    }
    // SO_REUSEADDR lets a restart bind over connections still in TIME_WAIT, but never beside another
    // listener. SO_REUSEPORT is never set: a second server on the same port must fail, not take half
    // of the traffic.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, kListenBacklog) != 0) {
        // errno is read before close, which may change it.
        m_BindError = std::strerror(errno);
        close(fd);
        return -1;
    }
    // Port 0 lets the kernel choose, so the real port has to be asked for; the answer is in
    // network byte order.
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        m_BindError = std::strerror(errno);
        close(fd);
        return -1;
    }
    m_Socket = fd;
    return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

bool ApiServer::Run() {
    // Bind has not succeeded, or an earlier Run already gave the socket away.
    if (m_Socket < 0) {
        return false;
    }
    const unsigned threads = static_cast<unsigned>(m_Options.threads > 0 ? m_Options.threads : 1);
    // The port argument of 0 is unused because the listening socket is supplied. The callbacks get
    // this as their context, so the server must stay alive until the daemon has stopped. The
    // timeout is raised to at least 1 because the library takes 0 as no timeout, while a
    // per-address limit of 0 is passed on and means no limit.
    MHD_Daemon* daemon = MHD_start_daemon(
        MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_ITC | MHD_USE_ERROR_LOG, 0, nullptr, nullptr,
        &Callbacks::Dispatch, this,
        MHD_OPTION_EXTERNAL_LOGGER, &Callbacks::LibraryLog, this,  // first, so it sees every message
        MHD_OPTION_LISTEN_SOCKET, m_Socket,
        MHD_OPTION_THREAD_POOL_SIZE, threads,
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(std::max(1, m_Options.connectionTimeout)),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(std::max(0, m_Options.perIpConnections)),
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(std::max(1, m_Options.maxConnections)),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
        MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::Begin, this,
        MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::Completed, this,
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::ConnectionEvent, this,
        MHD_OPTION_END);
    if (daemon == nullptr) {
        return false;
    }
    m_Socket = -1;  // the daemon owns it now and closes it when it stops
    {
        std::unique_lock lock(m_Mutex);
        // The predicate covers spurious wake-ups and a Stop that came before this wait, which then
        // returns at once.
        m_Stopped.wait(lock, [this] { return m_StopRequested; });
    }
    // Waits for the polling threads to finish, so no callback is using this object once Run
    // returns.
    MHD_stop_daemon(daemon);
    return true;
}

// The flag is set under the mutex so the wake-up cannot fall between Run's test and its sleep. It
// is never cleared: a stopped server does not serve again. Taking a lock makes this unfit for a
// signal handler itself.
void ApiServer::Stop() {
    std::lock_guard lock(m_Mutex);
    m_StopRequested = true;
    m_Stopped.notify_all();
}

}  // namespace server
