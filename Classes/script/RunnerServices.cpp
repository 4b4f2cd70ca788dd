/*
 * Keeps the stage's shared sprite batches and takes in objects and blood splashes during play.
 */
#include "script/RunnerServices.h"

#include "items/BloodEffect.h"

ink::Node* RunnerServices::getBatchNodeWithKey(const std::string& key) const {
    const auto found = batchNodes.find(key);
    return found == batchNodes.end() ? nullptr : found->second.get();
}

// The object only waits in pendingObjects here, but it can already reach these services before it
// is spawned.
void RunnerServices::addObjectToLevel(GameObject* object) {
    pendingObjects.emplace_back(object);
    object->setStageServices(this);
}

void RunnerServices::showBlood(const ink::Point& centre) {
    ink::Node* layer = getBatchNodeWithKey(kForegroundObjectBatch);
    // Without a foreground batch no splash is created.
    BloodEffect* blood = layer ? BloodEffect::create() : nullptr;
    if (!blood) return;
    blood->setPosition(centre);
    layer->addChild(blood, kEffectZOrder);
}
