#pragma once
// What a stage has come to, in two forms a replay can be checked against: a digest of its whole
// state and the figures of its end panel.

#include <cstdint>
#include <string>

class GameScene;

// The stage's state in 64 bits: every object in stepping order (its kind, logical and drawn
// place, speed, status, facing, visibility, and for characters hit points, coins, experience,
// rage and movement), the hero's level and rage gauge, the scene's counters and camera, and the
// script's clock and progress. Equal digests mean bit-for-bit equal state, floats included.
std::uint64_t stageDigest(GameScene& stage);
// Sixteen lower-case hex digits.
std::string digestText(std::uint64_t digest);

// The end panel's figures (see GameScene::EndPanelFigures) with the hero's coins and hit
// points as the panel left them.
struct EndFigures {
    int money = 0, combo = 0, health = 0, stars = 0, reward = 0;
    long killPoints = 0, comboBonus = 0, airBonus = 0, score = 0, best = 0;
    int coins = 0, hp = 0;

    static EndFigures of(const GameScene& stage);
    bool operator==(const EndFigures&) const = default;
};
