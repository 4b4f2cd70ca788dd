/*
 * Sends one replay file to the leaderboard server and then polls for the outcome of that run.
 * Everything that can fail locally is checked before sending, and the run id from the answer ties
 * the later status requests to it. Verdicts go to stdout, the progress line to stderr.
 */
#include "platform/launch/SubmitLaunch.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/host/LeaderboardClient.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/DesktopRun.h"
#include "platform/launch/LeaderboardSettings.h"

using namespace std::chrono_literals;

namespace {

// Long enough for a crowded queue; a verdict usually comes within seconds.
constexpr auto kWaitForVerdict = 10min;

}  // namespace

int runSubmit(const LaunchOptions& options) {
    // Binary mode keeps the replay's bytes as they are on platforms that translate line ends.
    std::ifstream in(options.submitFile, std::ios::binary);
    if (!in) return failDesktopRun("cannot read " + options.submitFile);
    std::ostringstream replay;
    replay << in.rdbuf();

    // Comes before the address and the player are read, so that settings given with this launch
    // can count for it.
    keepLeaderboardSettings(options);
    const std::string url = leaderboardUrl();
    const PlayerIdentity player = playerIdentity();
    if (url.empty()) return failDesktopRun("--submit needs a server: --leaderboard URL");
    const LeaderboardClient client(url);
    if (!client.problem().empty()) return failDesktopRun(client.problem());

    const LeaderboardClient::Sent sent = client.send(replay.str(), player);
    if (sent.outcome == LeaderboardClient::Sent::Outcome::Unreachable) return failDesktopRun(sent.message);
    // A refusal at this point comes from the sending itself, so there is no run to wait for.
    if (sent.outcome == LeaderboardClient::Sent::Outcome::Refused) {
        std::printf("refused: %s\n", sent.message.c_str());
        return 1;
    }
    std::fprintf(stderr, "stickbrawl: sent %s to %s as %s: run %lld, waiting for its verdict\n",
                 options.submitFile.c_str(), url.c_str(), player.name.c_str(), static_cast<long long>(sent.runId));
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + kWaitForVerdict;
    while (std::chrono::steady_clock::now() < giveUp) {
        const LeaderboardClient::RunState state = client.status(sent.runId);
        if (state.outcome == LeaderboardClient::RunState::Outcome::Verified) {
            std::printf("accepted: score %lld, rank %d\n", static_cast<long long>(state.score), state.rank);
            return 0;
        }
        if (state.outcome == LeaderboardClient::RunState::Outcome::Refused) {
            std::printf("refused: %s\n", state.reason.c_str());
            return 1;
        }
        // Any other outcome counts as no verdict yet and is asked for again after half a second.
        std::this_thread::sleep_for(500ms);
    }
    return failDesktopRun("no verdict on run " + std::to_string(sent.runId) + " after ten minutes; it is still queued");
}
