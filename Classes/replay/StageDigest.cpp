/*
 * Folds a stage's state into one 64-bit hash and copies its end panel's numbers, so that two plays
 * of a stage can be compared. stageDigest feeds the scene's own values, each object through
 * addObject, then the hero, the partner, the counters and the script into one running Fnv64. The
 * hash depends on the order of its input, so adding, dropping or moving a value here makes digests
 * taken earlier stop matching.
 */
#include "replay/StageDigest.h"

#include <cstdio>
#include <typeinfo>

#include "combat/Character.h"
#include "combat/Stickman.h"
#include "replay/Fnv64.h"
#include "stage/GameScene.h"

namespace {

void addPoint(Fnv64& hash, const ink::Point& point) {
    hash.add(point.x);
    hash.add(point.y);
}

void addObject(Fnv64& hash, const GameObject& object) {
    // The class name tells apart objects whose figures are equal. Its spelling is up to the
    // compiler, so differently built programs can give different digests.
    hash.add(std::string_view(typeid(object).name()));
    addPoint(hash, object.getObjPosition());
    addPoint(hash, object.getPosition());
    addPoint(hash, object.getCurrentSpeed());
    hash.add(object.getStatus());
    hash.add(object.isFlipX());
    hash.add(object.isVisible());
    hash.add(object.isGrounded());
    hash.add(object.isRunning());
    const auto* character = dynamic_cast<const Character*>(&object);
    if (!character) return;
    hash.add(character->getHP());
    hash.add(character->getMaxHp());
    hash.add(character->getCoins());
    hash.add(character->getExperience());
    hash.add(character->getRage());
    hash.add(character->getElapsedTime());
    hash.add(character->isAttacking());
    hash.add(character->isLying());
    if (const ActionDefinition* movement = character->getCurrentAction()) hash.add(std::string_view(movement->name));
    // Closes a character's values whether or not a movement's name went in before it.
    hash.add(std::string_view("|"));
}

}  // namespace

std::uint64_t stageDigest(GameScene& stage) {
    Fnv64 hash;
    hash.add(stage.getLevel());
    hash.add(stage.getMode());
    hash.add(stage.getPositionX());
    for (const auto& object : stage.getObjects()) addObject(hash, *object);
    hash.add(stage.getEnemies().size());
    // A missing hero, partner or script adds nothing in its place, not even a zero.
    if (const Stickman* hero = stage.getHero()) {
        hash.add(hero->getLevel());
        hash.add(hero->getRageGauge());
    }
    if (const Stickman* partner = stage.getPartner()) {
        hash.add(partner->getLevel());
        hash.add(partner->getRageGauge());
    }
    hash.add(stage.getKillCount());
    hash.add(stage.getKillPoints());
    hash.add(stage.getCoinsCollected());
    hash.add(stage.getComboCount());
    hash.add(stage.getMaxCombo());
    hash.add(stage.getAirComboCount());
    hash.add(stage.getMaxAirCombo());
    hash.add(stage.getAirHitCount());
    hash.add(stage.hasEnded());
    if (const LevelManager* script = stage.getLevelManager()) {
        hash.add(script->getElapsedTime());
        hash.add(script->hasMoreEvents());
        hash.add(script->getEnemiesCreated());
    }
    return hash.value();
}

std::string digestText(std::uint64_t digest) {
    // Sixteen digits and the closing null: 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

EndFigures EndFigures::of(const GameScene& stage) {
    const GameScene::EndPanelFigures& panel = stage.getEndPanelFigures();
    // The braces fill the fields by position, so this list must keep the order in which EndFigures
    // declares them. coins and hp come last and stay 0 without a hero.
    EndFigures figures{panel.money,      panel.combo,    panel.health, panel.stars, panel.reward,
                       panel.killPoints, panel.comboBonus, panel.airBonus, panel.score, panel.best};
    if (const Stickman* hero = stage.getHero()) {
        figures.coins = hero->getCoins();
        figures.hp = hero->getHP();
    }
    return figures;
}
