/*
 * Gives the quick guy his stats, tint and tree, and paces his decisions through waitTime_:
 * backToDefaultState sets it to 0, and processInput hands it with dt to processInputAfterDelay.
 */
#include "ai/QuickGuy.h"

#include "ai/QuickGuyBehavior.h"

QuickGuy* QuickGuy::create() { return ink::createAutoreleased<QuickGuy>(); }

bool QuickGuy::init() {
    return initWithStats({"quickGuy_standing0.png", "quickGuyMovements.xml", "quickGuyCombinations.xml", 250, 200, 30,
                          0.8f, 100, false, 0, ink::Color3B{238, 210, 49}});
}

void QuickGuy::backToDefaultState() {
    waitTime_ = 0;
    Enemy::backToDefaultState();
}

void QuickGuy::processInput(float dt) { processInputAfterDelay(dt, waitTime_); }

void QuickGuy::initAI() { behavior_ = QuickGuyBehavior::create(this, target_, allies_); }
