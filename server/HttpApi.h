#pragma once
// The leaderboard over HTTP:
//   POST /api/runs              a replay file as the body (at most 1 MB), the player's name and
//                               token in the headers "X-Stickbrawl-Name" and "X-Stickbrawl-Token";
//                               202 with {"id", "state": "queued"}
//   GET  /api/runs/ID           {"id", "name", "state"} and, verified, "board", "score", "rank"
//                               ("wave" or "stage"), or refused, "reason"
//   GET  /api/runs/ID/replay    a verified run's replay file, to watch with --replay
//   GET  /api/scores?board=B    the best 100 of survival1, survival2 or classic; &name=N adds
//                               that player's own entry as "you"
//   GET  /                      the web page of the three boards
// Errors are {"error": "..."} with 400, 403 (a name another token owns), 404, 413 (too large),
// 429 (too many requests a minute from one address, or submissions from one token or address)
// and 503 (no database).

#include <memory>
#include <string>

#include "server/RequestLimiter.h"
#include "server/RunStore.h"

namespace httplib {
class Server;
}

struct HttpSettings {
    std::string listenAddress = "127.0.0.1";
    int port = 8080;
    // Requests a minute from one address, of any kind.
    int requestsPerMinute = 600;
    SubmitLimits submits;
    // A TLS proxy in front: requests from this address name the player's in X-Forwarded-For.
    // Nobody else's X-Forwarded-For is believed.
    std::string trustedProxy;
};

class HttpApi {
public:
    static constexpr std::size_t kMaxReplayBytes = 1 << 20;
    static constexpr int kBoardSize = 100;

    HttpApi(RunStore& store, HttpSettings settings);
    ~HttpApi();

    // False when the port cannot be had.
    bool bind();
    int port() const { return port_; }
    // Serves until stop().
    void listen();
    void stop();

private:
    void route();

    RunStore& store_;
    HttpSettings settings_;
    RequestLimiter limiter_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};
