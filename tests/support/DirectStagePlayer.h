#pragma once
// The autoplayer's fighter measured alone: classic stages started straight from the loading
// scene on a slot the test prepares, one after another as the slot carries coins, experience
// and stars on, with no menus and no shopping in between. A stage still going after the frame
// limit is given up, with what it was waiting for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "platform/launch/Autoplayer.h"
#include "platform/launch/MenuFinger.h"
#include "platform/launch/MenuPlayer.h"
#include "platform/launch/StageBot.h"
#include "platform/launch/StageButtons.h"
#include "stage/GameScene.h"
#include "stage/LoadingScene.h"

class DirectStagePlayer {
public:
    static constexpr float kMediumDifficulty = 1.0f;

    // The bot's own choices follow `seed`; the game's randomness is the caller's to seed.
    explicit DirectStagePlayer(std::uint32_t seed, unsigned giveUpFrames = MenuPlayer::kGiveUpFrames)
        : seed_(seed), giveUpFrames_(giveUpFrames) {}

    // Empties save slot 0 and begins it again at `difficulty`, as a new game does.
    static void startFreshSlot(float difficulty) {
        DataManager* data = DataManager::sharedManager();
        data->resetData(0);
        data->prepareCharacterData(0);
        data->activeData->difficultyMultiplier = difficulty;
    }

    // Plays classic stages `first` to `last` in order on the active save slot, in a game of
    // its own over the installed host. Stops at a stage that cannot be loaded.
    std::vector<StageResult> play(int first, int last) {
        std::vector<StageResult> results;
        bool loadFailed = false;
        LoadingScene::setLoadFailedHandler([&loadFailed](const std::string& message) {
            ink::log("%s", message.c_str());
            loadFailed = true;
        });
        {
            GameApp app;
            UndrawnBackend backend;
            StageButtons buttons(backend);
            // A bot of its own for every stage, each from the seed and the stage number.
            std::unique_ptr<StageBot> bot;
            bool bossReached = false;
            app.setFirstScene([first] { return LoadingScene::scene(first, StageScene::MODE_CLASSIC); });
            int stage = first;
            unsigned stageStart = 0;
            const bool launched = app.launch(backend);
            while (launched && app.runFrame(backend)) {
                if (loadFailed) {
                    results.push_back({.stage = stage});
                    break;
                }
                GameScene* playing = runningLayer<GameScene>();
                // The loading scene, or the last stage's end still on the way out.
                if (!playing || playing->getLevel() != stage) {
                    stageStart = backend.currentFrame();
                    buttons.releaseAll();
                    bot.reset();
                    continue;
                }
                if (!bot) bot = std::make_unique<StageBot>(seed_ + std::uint32_t(stage));
                bossReached = bossReached || playing->getBoss();
                if (playing->hasEnded() || backend.currentFrame() - stageStart > giveUpFrames_) {
                    results.push_back(stageResultOf(*playing, bossReached));
                    buttons.releaseAll();
                    bossReached = false;
                    if (++stage > last) break;
                    ink::Director::shared().replaceScene(LoadingScene::scene(stage, StageScene::MODE_CLASSIC));
                    continue;
                }
                bot->act(*playing, buttons);
            }
            // Scenes go before the application that made them.
            ink::Director::shared().reset();
        }
        LoadingScene::setLoadFailedHandler(nullptr);
        return results;
    }

private:
    std::uint32_t seed_;
    unsigned giveUpFrames_;
};
