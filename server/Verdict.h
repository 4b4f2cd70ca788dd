#pragma once
// What a worker's re-simulation of a submitted run came to, and the boards a run can count on.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// "survival1", "survival2" and "classic": the boards of the web page and the API.
bool isBoardName(const std::string& board);
// The board a stage's runs count on: a survival map's own, or the classic total.
std::string boardOf(int level, int mode);

struct Verdict {
    bool verified = false;
    std::string reason;  // refused: why, for the player ("diverged at frame 120", ...)

    // Verified: what the re-simulation computed, never what the file says.
    std::string board;
    int level = 0;
    int mode = 0;
    std::int64_t score = 0;
    int wave = 0;   // survival: the wave the hero fell in
    int stars = 0;  // classic: the end panel's rating
    std::uint32_t frames = 0;
    // The play itself (the stage and where its random source began): a second submission of
    // the same play, by anyone, is a copy.
    std::string signature;
    // Refused because the play went its own way from this frame on: at another screen width
    // it may not (see VerifyProcess).
    std::optional<std::uint32_t> divergedAt;

    static Verdict refused(std::string why);
};

nlohmann::json toJson(const Verdict& verdict);
// Null when the text is not a verdict.
std::optional<Verdict> verdictFromJson(const std::string& text);
