/*
 * Carries the outcome of a re-simulation between processes as JSON: runVerifyChild prints what
 * toJson builds, and verifyInChildProcess gets it back through verdictFromJson. A refused verdict
 * travels with its reason and, when the play diverged, the frame; a verified one with its full
 * result.
 */
#include "server/Verdict.h"

bool isBoardName(const std::string& board) {
    return board == "survival1" || board == "survival2" || board == "classic";
}

std::string boardOf(int level, int mode) { return mode == 1 ? "survival" + std::to_string(level) : "classic"; }

Verdict Verdict::refused(std::string why) {
    Verdict verdict;
    verdict.reason = std::move(why);
    return verdict;
}

nlohmann::json toJson(const Verdict& verdict) {
    if (!verdict.verified) {
        nlohmann::json json{{"verified", false}, {"reason", verdict.reason}};
        if (verdict.divergedAt) json["divergedAt"] = *verdict.divergedAt;
        return json;
    }
    return {{"verified", true}, {"board", verdict.board}, {"level", verdict.level},   {"mode", verdict.mode},
            {"score", verdict.score}, {"wave", verdict.wave}, {"stars", verdict.stars}, {"frames", verdict.frames},
            {"signature", verdict.signature}};
}

std::optional<Verdict> verdictFromJson(const std::string& text) {
    // With exceptions off, broken text parses to a discarded value, which is not an object and so
    // ends as null.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("verified") || !json["verified"].is_boolean()) return std::nullopt;
    // A missing key makes at throw and a wrong type makes get throw, so a verdict one field short
    // comes back as null, never half filled.
    try {
        Verdict verdict;
        verdict.verified = json["verified"].get<bool>();
        if (!verdict.verified) {
            verdict.reason = json.at("reason").get<std::string>();
            if (json.contains("divergedAt")) verdict.divergedAt = json["divergedAt"].get<std::uint32_t>();
            return verdict;
        }
        verdict.board = json.at("board").get<std::string>();
        verdict.level = json.at("level").get<int>();
        verdict.mode = json.at("mode").get<int>();
        verdict.score = json.at("score").get<std::int64_t>();
        verdict.wave = json.at("wave").get<int>();
        verdict.stars = json.at("stars").get<int>();
        verdict.frames = json.at("frames").get<std::uint32_t>();
        verdict.signature = json.at("signature").get<std::string>();
        // boardOf(3, 1) would give "survival3", which is no board, so such a verdict is turned
        // down here.
        if (!isBoardName(verdict.board)) return std::nullopt;
        return verdict;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}
