#pragma once
// One game per data folder. Two games on one folder would each write their whole copy of the
// preferences over the other's, and progress made in one would silently go back. The first
// game takes a lock on "stickbrawl.lock" in the folder and holds it for as long as it runs;
// the system lets go of it however the game ends (a kill or a crash too). A later game finds
// it held and is told by whom.
//
// Hosts of one process on one folder share the lock: they are one game (a test reading the
// folder as the next launch would, say).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class FolderLock {
public:
    static constexpr const char* kFileName = "stickbrawl.lock";

    explicit FolderLock(const std::filesystem::path& folder);

    // False only while another game holds the folder.
    bool isHeld() const { return !inUseBy_.has_value(); }
    // Held elsewhere: "another Stickbrawl (process 1234) is playing on <folder>".
    std::string inUseMessage() const;

    struct Lock;

private:
    std::shared_ptr<Lock> lock_;
    std::filesystem::path folder_;
    std::optional<std::string> inUseBy_;  // the holder's process id, as it wrote it; may be empty
};
