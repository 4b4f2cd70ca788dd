#include "platform/host/LeaderboardPanel.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using namespace ink;

namespace {

constexpr const char* kPanelImage = "images/leaderboardPanel.png";
constexpr const char* kTitleFont = "images/impact_30.fnt";
constexpr const char* kHeadingFont = "images/impact_18.fnt";
constexpr const char* kRowFont = "images/impact_16.fnt";
constexpr Color3B kGold{255, 210, 63};
constexpr Color3B kPale{200, 205, 235};
// From the panel's centre.
constexpr float kColumnOffset = 95;
constexpr float kColumnHalfWidth = 58;  // inside the column boxes of the picture
constexpr float kRowHeight = 16;
constexpr float kRowScale = 0.85f;

LabelBMFont* label(const std::string& text, const char* font, Vec2 anchor, Vec2 position, float scale = 1) {
    LabelBMFont* made = LabelBMFont::create(text, font);
    made->setAnchorPoint(anchor);
    made->setPosition(position);
    made->setScale(scale);
    return made;
}

}  // namespace

bool LeaderboardPanel::showOverRunningScene(const Scores& scores) {
    Scene* scene = Director::shared().getRunningScene();
    if (!scene) return false;
    LeaderboardPanel* panel = create(scores);
    if (!panel) return false;
    scene->addChild(panel, kZOrder);
    return true;
}

LeaderboardPanel* LeaderboardPanel::create(const Scores& scores) { return createAutoreleased<LeaderboardPanel>(scores); }

bool LeaderboardPanel::init(const Scores& scores) {
    if (!Layer::init()) return false;
    const Size win = Director::shared().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    // Over everything: the panel takes every tap and key, and Back closes it.
    setPopup({[this] { close(); }});

    // The whole screen is the close button.
    auto* closer = createAutoreleased<MenuItem>([this](Ref*) { close(); });
    closer->setContentSize(win);
    closer->setPosition(centre);
    Menu* closing = Menu::create({closer});
    closing->setPosition(0, 0);
    addChild(closing);

    Sprite* panel = Sprite::create(kPanelImage);
    if (panel) {
        panel->setPosition(centre);
        addChild(panel);
    }
    const float top = centre.y + (panel ? panel->getContentSize().height / 2 : win.height / 2 - 10);
    const float bottom = win.height - top;

    LabelBMFont* title = label("BEST SCORES", kTitleFont, {0.5f, 1}, {centre.x, top - 12});
    title->setColor(kGold);
    addChild(title);
    const float columnsTop = title->getBoundingBox().getMinY() - 6;
    addColumn(scores, 0, "CLASSIC", centre.x - kColumnOffset, columnsTop);
    addColumn(scores, 1, "SURVIVAL", centre.x + kColumnOffset, columnsTop);

    LabelBMFont* hint = label("TAP TO CLOSE", kRowFont, {0.5f, 0}, {centre.x, bottom + 10}, 0.7f);
    hint->setColor(kPale);
    addChild(hint);
    return true;
}

void LeaderboardPanel::addColumn(const Scores& scores, int mode, const char* heading, float x, float top) {
    LabelBMFont* head = label(heading, kHeadingFont, {0.5f, 1}, {x, top});
    addChild(head);
    float y = head->getBoundingBox().getMinY() - 4 - kRowHeight / 2;

    const auto found = scores.find(mode);
    if (found == scores.end() || found->second.empty()) {
        LabelBMFont* none = label("NO SCORES YET", kRowFont, {0.5f, 0.5f}, {x, y}, kRowScale);
        none->setColor(kPale);
        addChild(none);
        return;
    }
    const std::vector<std::int64_t>& best = found->second;
    for (std::size_t rank = 0; rank < best.size() && rank < kRows; ++rank, y -= kRowHeight) {
        LabelBMFont* place = label(std::to_string(rank + 1), kRowFont, {0, 0.5f}, {x - kColumnHalfWidth, y}, kRowScale);
        place->setColor(rank == 0 ? kGold : kPale);
        addChild(place);
        addChild(label(std::to_string(best[rank]), kRowFont, {1, 0.5f}, {x + kColumnHalfWidth, y}, kRowScale));
    }
}

void LeaderboardPanel::close() { removeFromParent(); }
