/*
 * Talks to the leaderboard server over HTTP and settles which name and token the player sends. The
 * constructor splits the address into an origin and a path prefix, and each request then builds
 * its own HTTP client from them, so no connection is shared between calls. Replies are parsed
 * without exceptions and sorted into an outcome, which starts as unreachable and changes only on
 * an answer that says more. Check problem() before making a request, since a bad address leaves
 * the origin empty.
 */
#include "platform/host/LeaderboardClient.h"

#include <cstdlib>
#include <random>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "base/HostBridge.h"
#include "base/OnlinePlayer.h"

using nlohmann::json;

namespace {

constexpr time_t kConnectSeconds = 3;
constexpr time_t kReadSeconds = 10;

httplib::Client clientFor(const std::string& origin) {
    httplib::Client client(origin);
    client.set_connection_timeout(kConnectSeconds, 0);
    client.set_read_timeout(kReadSeconds, 0);
    client.set_write_timeout(kReadSeconds, 0);
    return client;
}

// A body that is not JSON becomes a discarded value and a missing reply becomes null. Neither is
// an object, so the is_object() tests in the callers cover both.
json parsed(const httplib::Result& result) {
    return result ? json::parse(result->body, nullptr, false) : json();
}

std::string errorOf(const json& body, int status) {
    if (body.is_object() && body.contains("error") && body["error"].is_string()) return body["error"];
    return "the server answered " + std::to_string(status);
}

}  // namespace

LeaderboardClient::LeaderboardClient(const std::string& url) {
    if (const std::string problem = addressProblem(url); !problem.empty()) {
        problem_ = "the leaderboard address \"" + url + "\" is not one: " + problem;
        return;
    }
    // The search starts after "://" so that its slashes are not taken for the path. A path of
    // "/game/" leaves the prefix "/game", and send then posts to "/game/api/runs"; without a path
    // the whole address is the origin.
    const std::size_t path = url.find('/', url.find("://") + 3);
    origin_ = url.substr(0, path);
    prefix_ = path == std::string::npos ? "" : url.substr(path);
    while (!prefix_.empty() && prefix_.back() == '/') prefix_.pop_back();
}

LeaderboardClient::Sent LeaderboardClient::send(const std::string& replay, const PlayerIdentity& player) const {
    Sent sent;
    httplib::Client client = clientFor(origin_);
    const httplib::Headers headers{{"X-Stickbrawl-Name", player.name}, {"X-Stickbrawl-Token", player.token}};
    const httplib::Result result = client.Post((prefix_ + "/api/runs").c_str(), headers, replay, "application/octet-stream");
    if (!result) {
        sent.message = "cannot reach " + origin_ + " (" + httplib::to_string(result.error()) + ")";
        return sent;
    }
    const json body = parsed(result);
    if (result->status == 202 && body.is_object() && body.contains("id") && body["id"].is_number_integer()) {
        sent.outcome = Sent::Outcome::Queued;
        sent.runId = body["id"];
        return sent;
    }
    sent.message = errorOf(body, result->status);
    // Too many requests or a server error says nothing about the replay itself, so the outcome
    // stays Unreachable and retryLater tells the caller to keep the run. Other statuses, such as
    // 400, end as Refused.
    if (result->status == 429 || result->status >= 500) {
        sent.retryLater = true;
        return sent;
    }
    sent.outcome = Sent::Outcome::Refused;
    return sent;
}

LeaderboardClient::RunState LeaderboardClient::status(std::int64_t runId) const {
    RunState state;
    httplib::Client client = clientFor(origin_);
    const httplib::Result result = client.Get((prefix_ + "/api/runs/" + std::to_string(runId)).c_str());
    const json body = parsed(result);
    if (!result || result->status != 200 || !body.is_object()) {
        state.reason = result ? errorOf(body, result->status) : "cannot reach " + origin_;
        // A run the server no longer knows will never get a verdict.
        if (result && result->status == 404) state.outcome = RunState::Outcome::Refused;
        return state;
    }
    const std::string verdict = body.value("state", "");
    if (verdict == "verified") {
        state.outcome = RunState::Outcome::Verified;
        state.score = body.value("score", std::int64_t{0});
        state.rank = body.value("rank", 0);
    } else if (verdict == "refused") {
        state.outcome = RunState::Outcome::Refused;
        state.reason = body.value("reason", "");
    } else {
        // Any other state, a missing one included, counts as still waiting, so the caller can ask
        // again.
        state.outcome = RunState::Outcome::Queued;
    }
    return state;
}

LeaderboardClient::Board LeaderboardClient::board(const std::string& board, const std::string& playerName) const {
    Board read;
    httplib::Client client = clientFor(origin_);
    const httplib::Params query{{"board", board}, {"name", playerName}};
    const httplib::Result result = client.Get((prefix_ + "/api/scores").c_str(), query, httplib::Headers{});
    const json body = parsed(result);
    // The board goes back with `reached` still false, which tells a failed request from a board
    // that is merely empty.
    if (!result || result->status != 200 || !body.is_object() || !body["scores"].is_array()) return read;
    const auto entryOf = [](const json& entry) {
        return Entry{entry.value("rank", 0), entry.value("name", ""), entry.value("score", std::int64_t{0})};
    };
    read.reached = true;
    for (const json& entry : body["scores"])
        if (entry.is_object()) read.best.push_back(entryOf(entry));
    if (body.contains("you") && body["you"].is_object()) read.own = entryOf(body["you"]);
    return read;
}

std::string LeaderboardClient::newToken() {
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    // The 32 digits carry four bits each, 128 in all.
    for (int i = 0; i < 32; ++i) token += kDigits[source() % 16];
    return token;
}

PlayerIdentity playerIdentity() {
    HostBridge& host = *HostBridge::instance();
    PlayerIdentity player;
    player.token = host.getString(online::kTokenKey, "");
    // A stored token that fails the check is replaced as if there were none. The new one is saved
    // at once, so later calls send the same token.
    if (!isPlayerToken(player.token)) {
        player.token = LeaderboardClient::newToken();
        host.setString(online::kTokenKey, player.token);
    }
    player.name = host.getString(online::kNameKey, "");
    if (nameProblem(player.name).empty()) return player;
    // The login name, cut to what a name may hold; else "Player" and part of the token.
    std::string fromLogin;
    if (const char* login = std::getenv("USER"))
        for (const char* c = login; *c && fromLogin.size() < 16; ++c)
            if (nameProblem(std::string(1, *c)).empty()) fromLogin += *c;
    // Characters were tested one at a time, so the result is checked again as a whole. The
    // fallback has 13 characters, for example "Player 3fa9c1", and whichever name is chosen is
    // saved for later calls.
    player.name = nameProblem(fromLogin).empty() ? fromLogin : "Player " + player.token.substr(0, 6);
    host.setString(online::kNameKey, player.name);
    return player;
}
