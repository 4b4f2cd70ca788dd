/*
 * Copies what a stage begins with out of the running game into a Replay, and puts it back.
 * captureStageStart and restoreStageStart mirror each other: a value added to one needs its
 * counterpart in the other, or the replay starts from whatever the game happens to hold. A partner
 * is taken by capturePartner either at the start or on joining later, and partnerJoinsLater tells
 * the restore which it was. Both directions deal with the random state last.
 */
#include "replay/StageStart.h"

#include <algorithm>

#include "ai/WeakGuy.h"
#include "app/ControlBindings.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "replay/ReplayFile.h"
#include "items/BloodEffect.h"

namespace {

void capturePartner(Replay& replay) {
    DataManager* data = DataManager::sharedManager();
    // Setting the slot is also what marks the replay as having a partner; the restore tests it
    // before touching any partner data.
    replay.partnerSlot = data->getPartnerSlot();
    replay.partnerStoredText = data->getStringForKey(DataManager::slotKey(*replay.partnerSlot));
    const CharacterData* record = data->getPartnerRecord();
    // The record in memory can differ from the stored text, so both are kept. An empty text stands
    // for no record.
    replay.partnerActiveText = record ? record->toXML() : std::string();
}

}  // namespace

void capturePartnerJoining(Replay& replay) {
    capturePartner(replay);
    replay.partnerJoinsLater = true;
}

bool changesPlay(std::string_view key) {
    // Walks the defaults, not the current bindings, since only the names of the preferences matter
    // here. A key that belongs to no binding gives false.
    for (const ControlGroup group : kControlGroups)
        for (const ControlBinding& binding : ControlBindings::defaults(group))
            if (ControlBindings::preferenceKey(binding, group) == key) return true;
    return false;
}

void captureStageStart(Replay& replay) {
    DataManager* data = DataManager::sharedManager();
    replay.screen = ink::Director::shared().getWinSize();
    replay.slot = data->activeCharacter;
    replay.storedText = data->getStringForKey(DataManager::slotKey(replay.slot));
    // Empty when no record is held in memory; restoreStageStart turns that back into a null
    // record.
    replay.activeText = data->activeData ? data->activeData->toXML() : std::string();
    if (data->hasPartner()) capturePartner(replay);
    // Filled by position, so the order must follow the fields of ReplayStore.
    replay.store = {data->launchCount,
                    data->nextReviewRequestCount,
                    data->classicModeTotalScore,
                    data->hasReviewed,
                    data->showedSkillUpgradeGuide,
                    data->showedStatUpgradeGuide,
                    data->musicVolume,
                    data->sfxVolume};
    // The bindings as they play, whatever the preferences hold (a value that does not read
    // plays its default).
    replay.preferences.clear();
    for (const ControlGroup group : kControlGroups)
        for (const ControlBinding& binding : ControlBindings::shared().get(group))
            replay.preferences.push_back(
                {ControlBindings::preferenceKey(binding, group), ControlBindings::describe(binding)});
    replay.preferencesRecorded = true;
    replay.tintTurn = WeakGuy::getTintTurn();
    replay.bloodLook = BloodEffect::getLastLook();
    // A null state means the source in use has none to copy. Seeding puts a generator in its place
    // first, so the dereference below has a state to read.
    if (!ink::randomState()) ink::seedRandom(ink::randomU32());
    replay.random = *ink::randomState();
}

void restoreStageStart(const Replay& replay) {
    DataManager* data = DataManager::sharedManager();
    // The stage about to be built is laid out for the recording's screen.
    if (replay.screen) ink::Director::shared().setDesignResolutionSize(replay.screen->width, replay.screen->height);
    data->activeCharacter = replay.slot;
    data->setStringForKey(DataManager::slotKey(replay.slot), replay.storedText);
    data->setActiveData(replay.activeText.empty() ? nullptr
                                                  : CharacterData::createWithXML(replay.activeText, "the replay's slot"));
    // A second player who dropped in later drops in again with the recorded input.
    data->setPartnerJoined(replay.partnerSlot.has_value() && !replay.partnerJoinsLater);
    if (replay.partnerSlot) {
        // Done for a partner who joins later too, so that the join finds the slot as it was
        // recorded.
        data->setStringForKey(DataManager::slotKey(*replay.partnerSlot), replay.partnerStoredText);
        if (!replay.partnerActiveText.empty())
            data->keepPartnerRecord(*replay.partnerSlot,
                                    CharacterData::createWithXML(replay.partnerActiveText, "the replay's second slot"));
    }
    const ReplayStore& store = replay.store;
    data->setLaunchCount(store.launchCount);
    data->setNextReviewRequestCount(store.nextReviewRequestCount);
    data->setClassicModeTotalScore(store.classicModeTotalScore);
    data->setHasReviewed(store.hasReviewed);
    data->setShowedSkillUpgradeGuide(store.showedSkillUpgradeGuide);
    data->setShowedStatUpgradeGuide(store.showedStatUpgradeGuide);
    data->setMusicVolume(store.musicVolume);
    data->setSFXVolume(store.sfxVolume);
    for (const ControlGroup group : kControlGroups) {
        for (const ControlBinding& binding : ControlBindings::defaults(group)) {
            const std::string key = ControlBindings::preferenceKey(binding, group);
            const auto recorded = std::find_if(replay.preferences.begin(), replay.preferences.end(),
                                               [&key](const ReplayPreference& p) { return p.key == key; });
            // A binding the recording does not hold loses its stored value, so it plays its
            // default and not the choice of whoever watches the replay.
            if (recorded == replay.preferences.end()) data->remove(key);
            else data->setStringForKey(key, recorded->value);
        }
    }
    // The loop changed only the stored preferences. Loading brings them into the bindings in use,
    // so it has to follow the loop.
    ControlBindings::shared().load();
    WeakGuy::setTintTurn(replay.tintTurn);
    BloodEffect::setLastLook(replay.bloodLook);
    // Last, so that nothing drawn during the restore can move the source on from the recorded
    // state.
    ink::restoreRandom(replay.random);
}
