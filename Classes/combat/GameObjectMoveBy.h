#pragma once
// Moves a game object's logical position (not its drawn one) by a delta over a duration, in
// increments, so it adds up with the physics pass and with other moves at the same time.

#include "engine/actions/IntervalActions.h"

class GameObjectMoveBy : public ink::MoveBy {
public:
    static GameObjectMoveBy* create(float duration, const ink::Point& delta);
    bool init(float duration, const ink::Point& delta);

    void startWithTarget(ink::Node* target) override;
    void update(float t) override;
    GameObjectMoveBy* clone() const override;
    GameObjectMoveBy* reverse() const override;

private:
    ink::Point applied_;  // the part of the delta already applied
};
