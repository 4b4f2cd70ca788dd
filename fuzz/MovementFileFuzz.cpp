// Movement files: any file gives a character that can play, turn, fall and get up, through the
// parse and through the cached copies.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "combat/ActionsRepository.h"
#include "combat/Character.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// Frames "f0.png" to "f3.png", so inputs can name pictures that exist.
void addFrames() {
    // The caches outlive a single input, so the frames are registered once per process.
    static bool added = false;
    if (added) return;
    added = true;
    // Four bytes for each pixel of an 8 by 8 picture.
    const unsigned char pixels[4 * 8 * 8] = {};
    ink::Texture2D* texture = ink::TextureCache::shared().addRGBA("fuzzFrames", pixels, 8, 8);
    // Frame heights run from 2 to 5, so a change of frame also changes the picture's size.
    for (int i = 0; i < 4; ++i)
        ink::SpriteFrameCache::shared().addSpriteFrame(ink::SpriteFrame::create(texture, ink::Rect(0, 0, 4, 2 + i)),
                                                       "f" + std::to_string(i) + ".png");
}

std::string filePath() {
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    static const std::string path = "/tmp/movementfile_fuzz_" + std::to_string(getpid()) + ".xml";
    return path;
}

void exercise(Character& fighter) {
    fighter.backToDefaultState();
    for (const auto& [name, movement] : fighter.getActions()) {
        // The direction comes from the name's length, odd for left and even for right, so both get
        // used while the same input still replays the same way.
        fighter.changeDirection(name.size() % 2 ? DIRECTION_LEFT : DIRECTION_RIGHT);
        fighter.runAction(movement->runnableAction);
        if (ink::FiniteTimeAction* played = [&] {
                fighter.setCurrentSpeed({0, 0});
                return fighter.addMovementForCurrentAction();
            }())
            fighter.runAction(played);
        // Each movement gets three ticks of 0.05 seconds, actions first and then the fighter's own
        // step, with the position and bounds exercised after each tick.
        for (int frame = 0; frame < 3; ++frame) {
            ink::Director::shared().getActionManager().update(0.05f);
            fighter.step(0.05f);
            fighter.setObjPosition(fighter.getObjPosition());
            fighter.getCollisionBound();
            fighter.getAttackBound();
        }
    }
    fighter.move(DIRECTION_RIGHT, true);
    fighter.jump();
    fighter.setPendingDown(true);
    // Sets the speed left by the move and the jump to zero before the step, with the fall already
    // pending.
    fighter.setCurrentSpeed({0, 0});
    fighter.step(0.05f);
    fighter.situp();
    ink::Director::shared().getActionManager().update(0.5f);
    fighter.stopAllActions();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    addFrames();
    if (FILE* file = std::fopen(filePath().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // The file name is the same for every input, so what was kept from the previous one has to go
    // first. The reset stays outside the loop so that the second pass can use what the first one
    // cached.
    ActionsRepository::sharedInstance()->reset();
    for (int copy = 0; copy < 2; ++copy) {
        ink::RefPtr<Character> fighter = ink::createAutoreleased<Character>();
        fighter->setDefaultSpriteFrame(ink::SpriteFrameCache::shared().spriteFrameByName("f0.png"));
        fighter->onEnter();  // actions step only on a node in the running tree
        fighter->makeActionWithXMLFile(filePath());
        exercise(*fighter);
        // Balances onEnter() while the reference is still held, so the fighter is no longer
        // running when it is released.
        fighter->onExit();
    }
    ink::AutoreleasePool::shared().drain();
    return 0;
}
