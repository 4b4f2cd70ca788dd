#include "replay/StageStart.h"

#include "ai/WeakGuy.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "replay/ReplayFile.h"
#include "items/BloodEffect.h"

void captureStageStart(Replay& replay) {
    DataManager* data = DataManager::sharedManager();
    replay.slot = data->activeCharacter;
    replay.storedText = data->getStringForKey(DataManager::slotKey(replay.slot));
    replay.activeText = data->activeData ? data->activeData->toXML() : std::string();
    if (data->hasPartner()) {
        replay.partnerSlot = data->getPartnerSlot();
        replay.partnerStoredText = data->getStringForKey(DataManager::slotKey(*replay.partnerSlot));
        const CharacterData* record = data->getPartnerRecord();
        replay.partnerActiveText = record ? record->toXML() : std::string();
    }
    replay.store = {data->launchCount,
                    data->nextReviewRequestCount,
                    data->classicModeTotalScore,
                    data->hasReviewed,
                    data->showedSkillUpgradeGuide,
                    data->showedStatUpgradeGuide,
                    data->musicVolume,
                    data->sfxVolume};
    replay.tintTurn = WeakGuy::getTintTurn();
    replay.bloodLook = BloodEffect::getLastLook();
    if (!ink::randomState()) ink::seedRandom(ink::randomU32());
    replay.random = *ink::randomState();
}

void restoreStageStart(const Replay& replay) {
    DataManager* data = DataManager::sharedManager();
    data->activeCharacter = replay.slot;
    data->setStringForKey(DataManager::slotKey(replay.slot), replay.storedText);
    data->setActiveData(replay.activeText.empty() ? nullptr
                                                  : CharacterData::createWithXML(replay.activeText, "the replay's slot"));
    data->setPartnerJoined(replay.partnerSlot.has_value());
    if (replay.partnerSlot) {
        data->setStringForKey(DataManager::slotKey(*replay.partnerSlot), replay.partnerStoredText);
        if (!replay.partnerActiveText.empty())
            data->setPartnerRecord(CharacterData::createWithXML(replay.partnerActiveText, "the replay's second slot"));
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
    WeakGuy::setTintTurn(replay.tintTurn);
    BloodEffect::setLastLook(replay.bloodLook);
    ink::restoreRandom(replay.random);
}
