#pragma once
// What the opening and the ending share: full-screen pictures that fade in and out, one
// caption line at the bottom, a "SKIP" button (and the Back key doing the same), their own
// music, and leaving with the music faded out in steps.

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace ink {
class FiniteTimeAction;
class LabelBMFont;
class Scene;
class Sprite;
}  // namespace ink

class StoryLayer : public ink::Layer {
public:
    // Seconds between two steps of the music fade-out.
    static constexpr float kFadeStepInterval = 0.1f;
    // The fade-out is over once the music is quieter than this.
    static constexpr float kQuietVolume = 0.1f;
    // The "SKIP" button's tag.
    static constexpr int kSkipTag = 1;

    ink::LabelBMFont* getCaption() const { return caption; }
    // True when the music is already quiet; else lowers it by the scene's step.
    virtual bool decreaseMusicVolume() = 0;

    // The Back key does what "SKIP" does.
    void keyBackClicked() override { leave(); }

protected:
    // Sets up the caption (empty and transparent), the "SKIP" button and the Back key, and
    // starts `music` looping at the menus' share of the stored volume.
    bool initStory(const std::string& music);
    // "SKIP", the Back key and the end of the story: one step of leaving (see leaveStep).
    virtual void leave() = 0;

    // A picture centred in the window, transparent until the timeline fades it in.
    ink::Sprite* addPicture(const std::string& file, int zOrder);
    // One step of a picture's or the caption's part in the timeline.
    struct Step {
        enum class Kind { FadeIn, Hold, FadeOut } kind;
        float seconds;
    };
    static Step fadeIn(float seconds) { return {Step::Kind::FadeIn, seconds}; }
    static Step hold(float seconds) { return {Step::Kind::Hold, seconds}; }
    static Step fadeOut(float seconds) { return {Step::Kind::FadeOut, seconds}; }
    // The steps in order, then `then` (if any).
    static ink::FiniteTimeAction* timeline(std::initializer_list<Step> steps, std::function<void()> then = {});
    // The caption shows `text` and plays `steps`.
    void showCaption(const std::string& text, std::initializer_list<Step> steps, std::function<void()> then = {});

    // One step of leaving: once the music is quiet, stops it and replaces the scene with
    // `next()`; otherwise lowers it and calls leave() again after kFadeStepInterval. Calling it
    // again (a second "SKIP") takes one more step at once; the steps stay one chain.
    void leaveStep(ink::Scene* (*next)());
    // True when the music is already quiet; else lowers it by `step`.
    static bool lowerMusicVolume(float step);

    ink::LabelBMFont* caption = nullptr;  // a child, owned through the tree
};
