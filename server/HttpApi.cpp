/*
 * Puts a RunStore behind HTTP: the constructor registers the handlers, bind() takes the port, and
 * listen() then serves until stop(). A request first passes the per-address limiter, then reaches
 * a handler that checks its input, asks the store and answers in JSON, as a replay file or as the
 * web page. Posting a run only queues it; the client learns the verdict by asking for the run's
 * status later. Exceptions that leave a handler, such as a lost database connection, become JSON
 * errors in one place.
 */
#include "server/HttpApi.h"

#include <sys/socket.h>

#include <cstdio>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <pqxx/except>

#include "server/BoardPage.h"
#include "base/OnlinePlayer.h"

using nlohmann::json;

namespace {

constexpr const char* kJson = "application/json";

// A board as the web page presents it. The order of kBoards is the order of the sections, and id
// is also the key the store is asked with.
struct BoardKind {
    const char* id;
    const char* title;
    const char* detail;
};
constexpr BoardKind kBoards[] = {{"survival1", "Survival, map 1", "Wave"},
                                 {"survival2", "Survival, map 2", "Wave"},
                                 {"classic", "Classic total", "Stages"}};

void answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), kJson);
}

// Returns nothing, so a void handler can answer and leave in one statement: return fail(...).
void fail(httplib::Response& response, int status, const std::string& message) {
    answer(response, status, {{"error", message}});
}

// The detail figure changes its key with the board: "stages" for classic, "wave" for the others.
// statusJson says "stage" for a single classic run, so the two keys differ.
json entryJson(const BoardEntry& entry, const std::string& board) {
    const std::string id = std::to_string(entry.runId);
    return {{"rank", entry.rank},
            {"name", entry.name},
            {"score", entry.score},
            {board == "classic" ? "stages" : "wave", entry.detail},
            {"date", entry.date},
            {"run", entry.runId},
            {"replay", "/api/runs/" + id + "/replay"}};
}

// A run in any state but refused or verified gets the three common fields alone. The rank is
// optional even for a verified run, and its key is left out when there is none.
json statusJson(const RunStatus& status) {
    json body{{"id", status.id}, {"name", status.name}, {"state", status.state}};
    if (status.state == "refused") body["reason"] = status.reason;
    if (status.state == "verified") {
        body["board"] = status.board;
        body["score"] = status.score;
        if (status.rank) body["rank"] = *status.rank;
        if (status.board == "classic") body["stage"] = status.level;
        else body["wave"] = status.wave;
    }
    return body;
}

std::optional<std::int64_t> runIdIn(const std::string& text) {
    // Eighteen digits reach at most 999999999999999999, which fits in 64 signed bits, so
    // std::stoll below cannot overflow; nineteen digits could. With only digits let through, a
    // sign, a space or trailing letters make the id invalid instead of being skipped or cut off.
    if (text.empty() || text.size() > 18) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(text);
}

}  // namespace

// The limiter reads settings_, the member, because the parameter has been moved from by then. This
// relies on settings_ being declared before limiter_ in the class, since members are initialized
// in that order.
HttpApi::HttpApi(RunStore& store, HttpSettings settings)
    : store_(store), settings_(std::move(settings)), limiter_(settings_.requestsPerMinute),
      server_(std::make_unique<httplib::Server>()) {
    route();
}

// Defined here, where httplib::Server is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
HttpApi::~HttpApi() = default;

bool HttpApi::bind() {
    // The library listens with a backlog of 5: a burst of players' runs at the end of a survival
    // event would see connections reset. The socket is caught as it is made, to listen on it
    // again with the system's full backlog.
    int listening = -1;
    // Called by the library during the bind below. Setting a callback replaces the library's own,
    // so the default options are applied by hand first.
    server_->set_socket_options([&listening](int socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    // Port 0 asks the system for any free port, and port_ then holds the one it chose; a failure
    // there gives a negative number. If a fixed port is refused, port_ keeps its initial 0. The
    // test for a value above 0 covers both.
    if (settings_.port == 0) port_ = server_->bind_to_any_port(settings_.listenAddress.c_str());
    else if (server_->bind_to_port(settings_.listenAddress.c_str(), settings_.port)) port_ = settings_.port;
    if (port_ > 0 && listening >= 0) ::listen(listening, SOMAXCONN);
    // The callback refers to the local variable listening, so it must not stay in the server after
    // this function returns.
    server_->set_socket_options(httplib::default_socket_options);
    return port_ > 0;
}

// Needs a bind() that succeeded. The call blocks its thread, so stop() has to come from elsewhere.
void HttpApi::listen() { server_->listen_after_bind(); }

void HttpApi::stop() { server_->stop(); }

void HttpApi::route() {
    httplib::Server& server = *server_;
    // A larger body is answered 413 before it is read.
    server.set_payload_max_length(kMaxReplayBytes);

    // With no proxy configured, or a request from another peer, the header is ignored and the
    // peer's own address counts. From the proxy, "a, b" is cut after the last comma to " b" and
    // stripped to "b"; an empty result falls back to the proxy's address.
    const auto addressOf = [this](const httplib::Request& request) {
        if (settings_.trustedProxy.empty() || request.remote_addr != settings_.trustedProxy) return request.remote_addr;
        // The proxy appends the address it saw: the last entry is the only one it vouches for.
        std::string forwarded = request.get_header_value("X-Forwarded-For");
        const std::size_t comma = forwarded.rfind(',');
        if (comma != std::string::npos) forwarded = forwarded.substr(comma + 1);
        while (!forwarded.empty() && forwarded.front() == ' ') forwarded.erase(0, 1);
        return forwarded.empty() ? request.remote_addr : forwarded;
    };

    // Runs before the routes are matched, so pages, lookups and unknown paths count alike. Handled
    // ends the request with the 429; Unhandled passes it on. Sixty seconds is the limiter's whole
    // window, so the wait is long enough wherever in the window the refusal fell.
    server.set_pre_routing_handler([this, addressOf](const httplib::Request& request, httplib::Response& response) {
        if (limiter_.admit(addressOf(request))) return httplib::Server::HandlerResponse::Unhandled;
        response.set_header("Retry-After", "60");
        fail(response, 429, "too many requests from this address; try again in a minute");
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const pqxx::broken_connection&) {
            fail(response, 503, "the leaderboard's database cannot be reached; try again later");
        } catch (const std::exception& what) {
            // The details go to the server's log only; the client gets a fixed sentence.
            std::fprintf(stderr, "stickbrawl-server: %s\n", what.what());
            fail(response, 500, "the server failed on this request");
        }
    });

    // The checks that need no database come first, so a malformed submission never reaches the
    // store. A body of exactly 1048576 bytes is still accepted.
    server.Post("/api/runs", [this, addressOf](const httplib::Request& request, httplib::Response& response) {
        if (request.body.size() > kMaxReplayBytes) return fail(response, 413, "a replay file has at most 1 MB");
        if (request.body.empty()) return fail(response, 400, "the body is the replay file, and it is empty");
        const std::string name = request.get_header_value("X-Stickbrawl-Name");
        const std::string token = request.get_header_value("X-Stickbrawl-Token");
        if (const std::string problem = nameProblem(name); !problem.empty()) return fail(response, 400, problem);
        if (!isPlayerToken(token)) return fail(response, 400, "the player's token is 32 to 64 hexadecimal digits");
        const Submission submitted = store_.submit(name, token, addressOf(request), request.body, settings_.submits);
        switch (submitted.outcome) {
            case Submission::Outcome::NameTaken:
                return fail(response, 403, "the name " + name + " belongs to another player");
            case Submission::Outcome::TooManyFromToken:
            case Submission::Outcome::TooManyFromAddress:
                response.set_header("Retry-After", "60");
                return fail(response, 429, "too many runs submitted in a minute; try again later");
            // The only outcome that leaves the switch; the others have answered and returned.
            case Submission::Outcome::Queued: break;
        }
        response.set_header("Location", "/api/runs/" + std::to_string(submitted.runId));
        answer(response, 202, {{"id", submitted.runId}, {"state", "queued"}});
    });

    // The pattern takes any text without a slash, so an id such as "abc" comes here and gets the
    // same JSON 404 as a number the store does not know.
    server.Get(R"(/api/runs/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::int64_t> id = runIdIn(request.matches[1]);
        const std::optional<RunStatus> status = id ? store_.status(*id) : std::nullopt;
        if (!status) return fail(response, 404, "no such run");
        answer(response, 200, statusJson(*status));
    });

    server.Get(R"(/api/runs/([^/]+)/replay)", [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::int64_t> id = runIdIn(request.matches[1]);
        const std::optional<std::string> replay = id ? store_.verifiedReplay(*id) : std::nullopt;
        if (!replay) return fail(response, 404, "no verified run has that number");
        // The id is set here, since a replay is only fetched when there is one.
        response.set_header("Content-Disposition", "attachment; filename=\"run-" + std::to_string(*id) + ".replay\"");
        response.set_content(*replay, "application/octet-stream");
    });

    server.Get("/api/scores", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string board = request.get_param_value("board");
        if (!isBoardName(board)) return fail(response, 400, "board is survival1, survival2 or classic");
        json scores = json::array();
        for (const BoardEntry& entry : store_.board(board, kBoardSize)) scores.push_back(entryJson(entry, board));
        json body{{"board", board}, {"scores", scores}};
        if (request.has_param("name")) {
            const std::string name = request.get_param_value("name");
            if (const std::string problem = nameProblem(name); !problem.empty()) return fail(response, 400, problem);
            // Asked of the store separately, not searched for in the list above, which stops at
            // kBoardSize entries. "you" is null for a name without an entry, and absent when no
            // name was given.
            const std::optional<BoardEntry> own = store_.entryOf(board, name);
            body["you"] = own ? entryJson(*own, board) : json(nullptr);
        }
        answer(response, 200, body);
    });

    server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
        // The boards are read before any header is set, so a store that throws leaves a plain
        // error response without the page's headers.
        std::vector<BoardOnPage> boards;
        for (const BoardKind& kind : kBoards)
            boards.push_back({kind.id, kind.title, kind.detail, store_.board(kind.id, kBoardSize)});
        // The page has no script of its own: a browser is told to run none.
        response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_content(boardPage(boards), "text/html; charset=utf-8");
    });
}
