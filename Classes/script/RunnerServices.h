#pragma once
// The script runner's side of StageServices: the sprite batches it builds, by key, the
// objects handed in during play, waiting for the runner's next step, and the blood splashes of
// the foreground. It knows nothing of scripts or enemies, so the objects that call it
// reach no further than this.

#include <map>
#include <string>

#include "combat/GameObject.h"
#include "combat/StageServices.h"
#include "engine/core/RefPtr.h"

class RunnerServices : public StageServices {
public:
    static constexpr const char* kForegroundObjectBatch = "fgObject";

    ink::Node* getBatchNodeWithKey(const std::string& key) const override;
    void addObjectToLevel(GameObject* object) override;
    void showBlood(const ink::Point& centre) override;

protected:
    std::map<std::string, ink::RefPtr<ink::Node>> batchNodes;
    GameObjectList pendingObjects;
};
