#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "devhost/http_request.hpp"
#include "devhost/http_response.hpp"
#include "devhost/socket.hpp"

namespace zorv::devhost {

// An answer that keeps its connection: the head goes out first (without a
// length), then `run` writes to the connection until it returns or a write
// fails (`write` answers false once the peer is gone).
struct Stream {
    Response head;
    std::function<void(const std::function<bool(std::string_view)>& write)> run;
};

using Answer = std::variant<Response, Stream>;
using Handler = std::function<Answer(const Request&)>;

// A small HTTP/1.1 server on 127.0.0.1: one request per connection, each
// connection on a thread of its own, a bounded number at once. Requests
// whose Host field names another address than this server's are refused,
// so a page of another site cannot reach it through a name that resolves
// to the loopback address.
class HttpServer {
  public:
    [[nodiscard]] static std::expected<std::unique_ptr<HttpServer>, std::string> listen(
        std::uint16_t port, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t port() const { return port_; }

    // Accepts and answers until stop(); returns when every connection is over.
    void run();
    // From any thread: stops accepting and cuts the open connections.
    void stop();

  private:
    HttpServer(Fd listener, Fd wake, Handler handler);
    void serve(Fd connection);
    bool addressed_to_me(const Request& request) const;

    static constexpr std::size_t max_connections = 64;

    Fd listener_;
    Fd wake_;  // an eventfd that stop() signals
    std::uint16_t port_;
    Handler handler_;
    RequestLimits limits_;
    std::atomic<bool> stopping_ = false;

    std::mutex connections_mutex_;
    std::condition_variable connections_done_;
    std::set<int> open_connections_;
};

}  // namespace zorv::devhost
