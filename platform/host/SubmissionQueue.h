#pragma once
// Sends the player's runs to the online leaderboard in the background, never in a frame: a run
// handed in is written to the outbox folder by the queue's own thread, sent when the server can
// be reached (again and again while it cannot, the files waiting on disk across launches), and
// its verdict fetched; meanwhile the boards are read every minute for RANKING.
//
// Outbox files: "<time>-<n>.replay", and beside a sent one "<same>.run" with its run number.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/host/LeaderboardClient.h"

class SubmissionQueue {
public:
    static constexpr const char* kBoards[] = {"survival1", "survival2", "classic"};

    SubmissionQueue(const std::string& url, PlayerIdentity player, std::filesystem::path outbox);
    // Writes what was handed in and not written yet, then stops; a send under way ends within
    // the client's timeouts.
    ~SubmissionQueue();
    SubmissionQueue(const SubmissionQueue&) = delete;
    SubmissionQueue& operator=(const SubmissionQueue&) = delete;

    // A finished run's replay file; returns at once.
    void submit(std::string replay);
    // The boards are read again now rather than within the minute.
    void refreshSoon();

    struct Snapshot {
        bool reached = false;  // the last contact with the server worked
        bool everRead = false;  // the boards below came from it at least once
        std::map<std::string, LeaderboardClient::Board> boards;
        std::string lastVerdict;  // "RUN VERIFIED: SCORE 9323, RANK 2", for the player
        int waiting = 0;  // runs in the outbox
        std::string playerName;
    };
    Snapshot snapshot() const;

    const std::filesystem::path& outbox() const { return outbox_; }

private:
    void loop();
    void writeHandedIn();
    // False when the server could not be reached.
    bool serveOutbox();
    bool serveFile(const std::filesystem::path& file);
    void readBoards();
    void setVerdict(std::string line);

    LeaderboardClient client_;
    PlayerIdentity player_;
    std::filesystem::path outbox_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool refreshAsked_ = true;
    std::deque<std::string> handedIn_;
    Snapshot snapshot_;
    unsigned fileCount_ = 0;
    std::thread thread_;
};
