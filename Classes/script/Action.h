#pragma once
// One action of a stage event, as read from the file, with the objects built for it and not
// yet put on the stage.

#include <cstdint>
#include <string>
#include <vector>

#include "combat/GameObject.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "script/StageScene.h"

// Kinds of action (also the placements "relative" 1, "absolute" 2, "random" 3).
enum : std::int16_t {
    ACTION_INVALID = -1,
    ACTION_CREATE = 0,
    ACTION_RELATIVE = 1,
    ACTION_ABSOLUTE = 2,
    ACTION_RANDOM = 3,
    ACTION_BEHAVIOR = 4,
    ACTION_BACKGROUND_LIMIT = 5,
    ACTION_CREATE_RANDOM = 6,
    ACTION_CHANGE_ENEMY_TYPE = 7,
    ACTION_CREATE_EACH = 8,
};

class Action : public ink::Ref {
public:
    static Action* create() { return ink::createAutoreleased<Action>(); }
    bool init() { return true; }

    std::int16_t kind = 0;
    // 0 none, or ACTION_RELATIVE, ACTION_ABSOLUTE, ACTION_RANDOM.
    std::int16_t positionKind = 0;
    std::string className;
    std::string normalImage;
    std::string liftedImage;
    std::string sheet;
    ink::Point coord;
    std::int32_t repeat = 0;
    std::int32_t tag = 0;
    std::int32_t target = 0;
    SceneFunction selector = nullptr;
    float minX = 0;
    float maxX = 0;
    float scale = 0;
    bool landable = false;
    bool physics = false;
    bool foreground = false;
    GameObjectList objects;

protected:
    ~Action() override = default;
};
