/*
 * Accepts loopback connections in run() and gives each one a detached thread, where serve() reads
 * one request, checks its Host, calls the handler and sends the Response or runs the Stream. The
 * set of open descriptors, under its mutex, ties the threads together: stop() cuts the connections
 * through it, and run() and the destructor wait for it to become empty. The handler can be called
 * from several threads at once, so it must allow for that.
 */
#include "devhost/http_server.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devhost/decimal.hpp"
#include "write_parts.hpp"

namespace zorv::devhost {

namespace {

// A connection that sends nothing for this long is dropped. Streams write
// a keep-alive well within it.
constexpr std::chrono::seconds io_limit{30};

}  // namespace

std::expected<std::unique_ptr<HttpServer>, std::string> HttpServer::listen(std::uint16_t port,
                                                                           Handler handler) {
    auto listener = listen_on_loopback(port);
    if (!listener) return std::unexpected(listener.error());
    Fd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake) return std::unexpected(std::string("eventfd: ") + std::strerror(errno));
    return std::unique_ptr<HttpServer>(
        new HttpServer(std::move(*listener), std::move(wake), std::move(handler)));
}

HttpServer::HttpServer(Fd listener, Fd wake, Handler handler)
    : listener_(std::move(listener)),
      wake_(std::move(wake)),
      port_(local_port(listener_.get())),
      handler_(std::move(handler)) {}

HttpServer::~HttpServer() {
    stop();
    std::unique_lock lock(connections_mutex_);
    // The detached threads use this object, so it must stay until the last one has left the set.
    connections_done_.wait(lock, [&] { return open_connections_.empty(); });
}

void HttpServer::stop() {
    // Set before the wake-up is written, so that run() sees it once poll returns.
    stopping_ = true;
    const std::uint64_t one = 1;
    (void)!::write(wake_.get(), &one, sizeof one);
    std::lock_guard lock(connections_mutex_);
    // shutdown makes blocked reads and writes return but leaves the descriptor to its thread,
    // which closes it.
    for (int fd : open_connections_)
        ::shutdown(fd, SHUT_RDWR);
}

void HttpServer::run() {
    pollfd watched[2] = {{listener_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
    while (!stopping_) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (stopping_ || !(watched[0].revents & POLLIN)) continue;
        Fd connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection) continue;
        set_io_timeouts(connection.get(), io_limit);
        {
            std::lock_guard lock(connections_mutex_);
            if (open_connections_.size() >= max_connections) {
                send_all(connection.get(), serialize(text_response(503, "too many connections")));
                continue;
            }
            // Entered before the thread starts, so that the limit and stop() take it into account
            // at once.
            open_connections_.insert(connection.get());
        }
        std::thread([this, fd = std::move(connection)]() mutable {
            serve(std::move(fd));
        }).detach();
    }
    std::unique_lock lock(connections_mutex_);
    // Done again here for a connection that was accepted while stop() ran and entered the set
    // after its loop.
    for (int fd : open_connections_)
        ::shutdown(fd, SHUT_RDWR);
    connections_done_.wait(lock, [&] { return open_connections_.empty(); });
}

bool HttpServer::addressed_to_me(const Request& request) const {
    const auto host = request.header("host");
    if (!host) return false;
    const auto port = ":" + decimal_text(port_);
    return *host == "127.0.0.1" + port || *host == "localhost" + port;
}

void HttpServer::serve(Fd connection) {
    const int fd = connection.get();
    auto request = read_request(fd, limits_);
    if (!request) {
        if (request.error().status != 0) {
            send_all(fd, serialize(text_response(request.error().status, request.error().message)));
            finish_sending(fd);
        }
    } else if (!addressed_to_me(*request)) {
        send_all(fd, serialize(text_response(
                         421, "this server answers only for its own loopback address")));
    } else {
        auto answer = handler_(*request);
        if (auto* response = std::get_if<Response>(&answer)) {
            // A reply may be megabytes: sent in its parts after its head, not
            // copied behind it.
            const std::string head = response_head(*response);
            // The parts are only views of the head and the body, so both must live until they are
            // sent.
            std::vector<std::string_view> parts{head};
            response->body.each([&parts](std::string_view part) { parts.push_back(part); });
            (void)tools::send_parts(fd, parts);  // false: the peer has gone
        } else {
            auto& stream = std::get<Stream>(answer);
            if (send_all(fd, response_head(stream.head, false)))
                stream.run([fd](std::string_view bytes) { return send_all(fd, bytes); });
        }
    }
    std::lock_guard lock(connections_mutex_);
    open_connections_.erase(fd);
    connection = Fd();  // closed under the lock, before its number can be reused
    // Still under the lock: a waiting destructor cannot go on and destroy the condition variable
    // during this call.
    connections_done_.notify_all();
}

}  // namespace zorv::devhost
