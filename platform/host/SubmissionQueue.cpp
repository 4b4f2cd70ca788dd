/*
 * Carries finished runs to the leaderboard server on one background thread. submit and refreshSoon
 * only change shared state under the mutex and wake that thread; each pass of loop then writes new
 * runs to files, takes each waiting file one step further (send it, or ask for its verdict), reads
 * the boards when they are due, and sleeps. Sending, fetching and writing happen without the
 * mutex, so they do not hold up a caller of snapshot.
 */
#include "platform/host/SubmissionQueue.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/host/HostFiles.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kBoardsEvery = 60s;
constexpr auto kVerdictPoll = 2s;
constexpr auto kFirstRetry = 5s;
constexpr auto kLastRetry = 120s;

// A file that is missing or cannot be opened reads as empty text, which serveFile relies on to see
// that a run has no number yet.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> waitingFiles(const fs::path& outbox) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error argument, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(outbox, error))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace

SubmissionQueue::SubmissionQueue(const std::string& url, PlayerIdentity player, fs::path outbox)
    : client_(url), player_(std::move(player)), outbox_(std::move(outbox)) {
    // Taken from player_, because the parameter has already been moved from.
    snapshot_.playerName = player_.name;
    std::error_code error;
    fs::create_directories(outbox_, error);
    if (error) ink::log("Leaderboard: cannot make the outbox %s: %s", outbox_.c_str(), error.message().c_str());
    // Started last, since loop uses the snapshot and the outbox folder from its first pass.
    thread_ = std::thread([this] { loop(); });
}

SubmissionQueue::~SubmissionQueue() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SubmissionQueue::submit(std::string replay) {
    {
        const std::lock_guard lock(mutex_);
        handedIn_.push_back(std::move(replay));
        ++snapshot_.waiting;
    }
    wake_.notify_all();
}

void SubmissionQueue::refreshSoon() {
    {
        const std::lock_guard lock(mutex_);
        refreshAsked_ = true;
    }
    wake_.notify_all();
}

SubmissionQueue::Snapshot SubmissionQueue::snapshot() const {
    const std::lock_guard lock(mutex_);
    return snapshot_;
}

void SubmissionQueue::loop() {
    auto retry = kFirstRetry;
    auto boardsDue = std::chrono::steady_clock::now();
    for (;;) {
        // Comes before the stop check, so runs still queued when shutdown ends the wait reach the
        // disk before the thread returns.
        writeHandedIn();
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        if (!client_.problem().empty()) {
            ink::log("Leaderboard: %s; runs wait in %s", client_.problem().c_str(), outbox_.c_str());
            std::unique_lock lock(mutex_);
            // refreshAsked_ is left out on purpose: it starts true and nothing on this path clears
            // it, so waiting on it would make the loop spin.
            wake_.wait(lock, [this] { return stopping_ || !handedIn_.empty(); });
            continue;
        }
        const bool reached = serveOutbox();
        bool readNow = false;
        {
            const std::lock_guard lock(mutex_);
            readNow = refreshAsked_ || std::chrono::steady_clock::now() >= boardsDue;
            // Cleared even when the server was not reached; left set, it would end the wait below
            // at once.
            refreshAsked_ = false;
        }
        if (reached && readNow) {
            readBoards();
            boardsDue = std::chrono::steady_clock::now() + kBoardsEvery;
        }
        const bool stillWaiting = !waitingFiles(outbox_).empty();
        // Doubled before it is used, so a server that stays away gives pauses of 10, 20, 40, 80
        // and then 120 s. A pass that reaches it starts the series over.
        retry = reached ? kFirstRetry : std::min(retry * 2, kLastRetry);
        const auto pause = !reached ? retry : stillWaiting ? kVerdictPoll : kBoardsEvery;
        std::unique_lock lock(mutex_);
        snapshot_.reached = reached;
        // submit has raised this count by one already; the recount replaces it with the files on
        // disk plus the runs handed in since writeHandedIn.
        snapshot_.waiting = int(waitingFiles(outbox_).size() + handedIn_.size());
        wake_.wait_for(lock, pause, [this] { return stopping_ || refreshAsked_ || !handedIn_.empty(); });
    }
}

void SubmissionQueue::writeHandedIn() {
    for (;;) {
        std::string replay;
        {
            // Held just to take one run out, so that submit does not wait for the disk.
            const std::lock_guard lock(mutex_);
            if (handedIn_.empty()) return;
            replay = std::move(handedIn_.front());
            handedIn_.pop_front();
        }
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // The time keeps names from different launches apart, the counter those of the same
        // millisecond. The time in front also makes the sorted list run from older to newer.
        const std::string name = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
                                 "-" + std::to_string(++fileCount_) + ".replay";
        if (!writeFileAtomically(outbox_ / name, replay))
            ink::log("Leaderboard: a run could not be kept in %s and is lost", outbox_.c_str());
    }
}

bool SubmissionQueue::serveOutbox() {
    for (const fs::path& file : waitingFiles(outbox_)) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return true;
        }
        // The first file that meets an unreachable server ends the pass, which spares the others a
        // timeout each.
        if (!serveFile(file)) return false;
    }
    return true;
}

// Moves one run a single step. Without a number beside it the replay is sent and the number
// stored; a later pass finds that number and asks for the verdict. A queued run stays as it is and
// is asked about again after kVerdictPoll.
bool SubmissionQueue::serveFile(const fs::path& file) {
    fs::path sent = file;
    sent += ".run";
    std::error_code ignored;
    const std::string runText = readFile(sent);
    if (runText.empty()) {
        const LeaderboardClient::Sent answer = client_.send(readFile(file), player_);
        if (answer.outcome == LeaderboardClient::Sent::Outcome::Unreachable) return false;
        if (answer.outcome == LeaderboardClient::Sent::Outcome::Refused) {
            ink::log("Leaderboard: %s was refused: %s", file.filename().c_str(), answer.message.c_str());
            setVerdict("RUN REFUSED: " + upper(answer.message));
            fs::remove(file, ignored);
            return true;
        }
        ink::log("Leaderboard: sent %s as run %lld", file.filename().c_str(), static_cast<long long>(answer.runId));
        writeFileAtomically(sent, std::to_string(answer.runId));
        return true;
    }
    const LeaderboardClient::RunState state = client_.status(std::stoll(runText));
    switch (state.outcome) {
        case LeaderboardClient::RunState::Outcome::Unreachable: return false;
        case LeaderboardClient::RunState::Outcome::Queued: return true;
        case LeaderboardClient::RunState::Outcome::Verified:
            ink::log("Leaderboard: run %s verified: score %lld, rank %d", runText.c_str(),
                     static_cast<long long>(state.score), state.rank);
            setVerdict("RUN VERIFIED: SCORE " + std::to_string(state.score) + ", RANK " + std::to_string(state.rank));
            break;
        case LeaderboardClient::RunState::Outcome::Refused:
            ink::log("Leaderboard: run %s refused: %s", runText.c_str(), state.reason.c_str());
            setVerdict("RUN REFUSED: " + upper(state.reason));
            break;
    }
    // The replay goes first. Were its number removed first and the program stopped in between, the
    // next launch would send the run again; a number left alone is ignored, as waitingFiles looks
    // for ".replay".
    fs::remove(file, ignored);
    fs::remove(sent, ignored);
    // Sets the flag that loop tests after serveOutbox, so the boards are read in this same pass
    // and can show the new score.
    refreshSoon();
    return true;
}

void SubmissionQueue::readBoards() {
    std::map<std::string, LeaderboardClient::Board> boards;
    for (const char* board : kBoards) {
        LeaderboardClient::Board read = client_.board(board, player_.name);
        // One board that cannot be read drops the whole set, so the snapshot keeps its earlier
        // boards and never mixes old and new.
        if (!read.reached) return;
        boards[board] = std::move(read);
    }
    const std::lock_guard lock(mutex_);
    snapshot_.boards = std::move(boards);
    snapshot_.everRead = true;
}

void SubmissionQueue::setVerdict(std::string line) {
    const std::lock_guard lock(mutex_);
    snapshot_.lastVerdict = std::move(line);
}
