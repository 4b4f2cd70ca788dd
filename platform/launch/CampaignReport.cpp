/*
 * Puts a bot's campaign or survival run into words and numbers. summarize folds the played stages
 * into one CampaignSummary, and the describe overloads turn a stage, a summary or a survival
 * result into text, building on the one for StageResult. The caller completes the summary with the
 * ending, the problem and the slot text before describing it, since the list of stages does not
 * hold them.
 */
#include "platform/launch/CampaignReport.h"

#include <cstdio>

#include "data/DataManager.h"

namespace {

const char* outcomeOf(const StageResult& result) {
    switch (result.outcome) {
        case StageResult::Outcome::Cleared: return "cleared in";
        case StageResult::Outcome::Died: return "died after";
        case StageResult::Outcome::GaveUp: return "given up after";
        case StageResult::Outcome::NotLoaded: break;
    }
    return "could not be loaded";
}

std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", value);
    return text;
}

}  // namespace

// Extends the line of the final try. A stage cleared on the second try after a death at 40 s adds
// ", 2 tries (died after 40.0 s)", followed by the purchases if the bot shopped.
std::string describe(const StagePlay& play) {
    std::string line = describe(play.result);
    if (play.result.outcome == StageResult::Outcome::NotLoaded) return line;
    line += ", " + std::to_string(play.tries()) + (play.tries() == 1 ? " try" : " tries");
    if (!play.lost.empty()) {
        line += " (";
        for (const StageResult& lost : play.lost) {
            // Compares addresses to find the first element, which works only while the loop takes
            // `lost` by reference.
            if (&lost != &play.lost.front()) line += ", ";
            line += std::string(outcomeOf(lost)) + " " + seconds(lost.seconds);
        }
        line += ")";
    }
    if (play.shopped)
        line += ", bought " + describe(play.bought) + ", " + std::to_string(play.coinsLeft) + " coins left";
    if (play.shopped && play.result.partner) line += "; the second hero bought " + describe(play.partnerBought);
    return line;
}

// Expects the plays in the order they happened, since the last clear and the last entry decide
// where the run stopped.
CampaignSummary summarize(const std::vector<StagePlay>& stages, int first, int last) {
    CampaignSummary summary{.first = first, .last = last};
    int lastCleared = 0;
    for (const StagePlay& play : stages) {
        // Time and deaths cover the final try and all lost ones, also for stages before `first`;
        // only the count of cleared stages is limited to the range.
        std::vector<const StageResult*> tries{&play.result};
        for (const StageResult& lost : play.lost) tries.push_back(&lost);
        for (const StageResult* result : tries) {
            summary.seconds += result->seconds;
            if (result->outcome == StageResult::Outcome::Died) ++summary.deaths;
        }
        if (play.result.outcome != StageResult::Outcome::Cleared) continue;
        lastCleared = play.result.stage;
        if (lastCleared >= first && lastCleared <= last) ++summary.cleared;
    }
    // For a range of 3 to 5 with stages 1 to 4 cleared, `cleared` is 2 and the run stopped at
    // stage 5. With no plays at all it stopped at stage 1.
    if (lastCleared < last) {
        summary.stoppedAt = lastCleared + 1;
        const StagePlay* stopped = stages.empty() ? nullptr : &stages.back();
        // Giving up means the stage was loaded and used up all its tries. Anything else, such as a
        // stage that was never entered, is a stop for which describe prints the problem instead.
        summary.gaveUp = stopped && stopped->result.stage == summary.stoppedAt &&
                         stopped->result.outcome != StageResult::Outcome::NotLoaded &&
                         stopped->tries() == MenuPlayer::kTriesPerStage;
    }
    return summary;
}

std::string describe(const CampaignSummary& summary) {
    // Both ends belong to the range, so 3 to 5 is 3 stages.
    const int wanted = summary.last - summary.first + 1;
    char line[200];
    std::snprintf(line, sizeof line, "cleared %d of %d stage%s (%d to %d) in %s of stage time, %d death%s",
                  summary.cleared, wanted, wanted == 1 ? "" : "s", summary.first, summary.last,
                  seconds(summary.seconds).c_str(), summary.deaths, summary.deaths == 1 ? "" : "s");
    std::string text = line;
    if (summary.endingPlayed) text += "\nthe ending played, then the title";
    if (summary.gaveUp)
        text += "\ngave up on stage " + std::to_string(summary.stoppedAt) + " after " +
                std::to_string(MenuPlayer::kTriesPerStage) + " tries";
    else if (summary.stoppedAt > 0 || !summary.problem.empty())
        text += "\nstopped " + (summary.stoppedAt > 0 ? "on stage " + std::to_string(summary.stoppedAt) : "after the run") +
                ": " + (summary.problem.empty() ? "no reason given" : summary.problem);
    // The hero's state is added only for a run that failed, where it helps to tell why.
    if (!summary.succeeded() && !summary.slot.empty()) text += "; " + summary.slot;
    return text;
}

std::string describeActiveSlot() {
    const DataManager* data = DataManager::sharedManager();
    const CharacterData* slot = data->activeData.get();
    // Callers may ask before any slot has been chosen, so a missing one gets a text of its own.
    if (!slot) return "no slot is active";
    char text[240];
    std::snprintf(text, sizeof text,
                  "hero level %d, %d hp, stat levels hp %d power %d defense %d critical %d special %d rage %d, "
                  "%d coins, %d stars",
                  data->getCharacterLevelByExperience(static_cast<int>(slot->experience)), slot->maxHP, slot->hpLevel,
                  slot->powerLevel, slot->defenseLevel, slot->criticalLevel, slot->specialLevel, slot->rageLevel,
                  slot->coins, data->getTotalStarScores());
    return text;
}

std::string describe(const SurvivalResult& result) {
    char line[160];
    // Used only when the run ended in a fall; otherwise the line says the bot gave up with a hero
    // still standing.
    const char* fell = result.heroes > 1 ? "both heroes fell after" : "the hero fell after";
    std::snprintf(line, sizeof line, "survival %d: %s %s, wave %d, %d kills, score %ld", result.map,
                  result.fell ? fell : "given up still standing after", seconds(result.seconds).c_str(),
                  result.waves, result.kills, result.score);
    return line;
}
