#pragma once
// The online leaderboard's settings in the preferences: the server ("leaderboardUrl") and the
// player's name ("leaderboardName"), as the command line or the options last gave them, and
// the game's link to that server while it runs.

#include <future>
#include <memory>
#include <string>
#include <vector>

class DesktopHost;
class SubmissionQueue;
struct LaunchOptions;

// Stores what --leaderboard and --name give ("--leaderboard off" forgets the server).
void keepLeaderboardSettings(const LaunchOptions& options);
// The server kept; empty for none.
std::string leaderboardUrl();

// Online with the server the preferences name, for as long as it lives: RANKING shows its
// boards and finished runs go to it. The options can change the server or the name while the
// game runs; follow(), called every frame, then goes online anew with them.
class OnlineLeaderboard {
public:
    explicit OnlineLeaderboard(DesktopHost& host);
    // Waits for the queues it left behind (a send under way ends within the client's timeouts).
    ~OnlineLeaderboard();
    OnlineLeaderboard(const OnlineLeaderboard&) = delete;
    OnlineLeaderboard& operator=(const OnlineLeaderboard&) = delete;

    void follow();
    // Null while no server is set.
    SubmissionQueue* queue() const { return queue_.get(); }

private:
    void goOnline();

    DesktopHost& host_;
    std::string url_;
    std::string name_;
    std::unique_ptr<SubmissionQueue> queue_;
    // Queues of an earlier server or name, stopping off the main thread.
    std::vector<std::future<void>> leaving_;
};
