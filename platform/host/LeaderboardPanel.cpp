/*
 * Builds the popup that shows best scores in two or three columns over the running scene. A
 * LeaderboardView holds all the content; init lays it out once from the top down, placing each
 * part below the measured box of the one before, so font sizes shift what follows. The panel does
 * not refresh itself: new scores need a new view and a new panel.
 */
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

// Two column boxes, and three on the wide one.
constexpr const char* kPanelImage = "images/leaderboardPanel.png";
constexpr const char* kWidePanelImage = "images/leaderboardPanelWide.png";
constexpr const char* kTitleFont = "images/impact_30.fnt";
constexpr const char* kHeadingFont = "images/impact_18.fnt";
constexpr const char* kRowFont = "images/impact_16.fnt";
constexpr Color3B kGold{255, 210, 63};
constexpr Color3B kPale{200, 205, 235};
constexpr Color3B kOffline{255, 120, 90};
// Centre to centre, as the pictures place their column boxes.
constexpr float kColumnSpacing = 190;
// The place number starts this far left of the column's centre and the score ends this far right
// of it. Two columns 190 apart thus leave 74 between their texts, and the wide layout leaves 145 -
// 124 = 21.
constexpr float kColumnHalfWidth = 58;
constexpr float kWideColumnSpacing = 145;
constexpr float kWideColumnHalfWidth = 62;
constexpr float kRowHeight = 16;
constexpr float kRowScale = 0.85f;
constexpr float kNameScale = 0.7f;

// The anchor decides which point of the text sits at `position`: {0.5, 1} hangs it centred below,
// {0, 0.5} starts it there and {1, 0.5} ends it there.
LabelBMFont* label(const std::string& text, const char* font, Vec2 anchor, Vec2 position, float scale = 1) {
    LabelBMFont* made = LabelBMFont::create(text, font);
    made->setAnchorPoint(anchor);
    made->setPosition(position);
    made->setScale(scale);
    return made;
}

}  // namespace

LeaderboardView LeaderboardView::local(const std::map<int, std::vector<std::int64_t>>& scores, std::string status) {
    LeaderboardView view;
    view.status = std::move(status);
    for (const auto& [mode, heading] : {std::pair{0, "CLASSIC"}, std::pair{1, "SURVIVAL"}}) {
        // The column is added even when `scores` lacks the mode, so both headings appear and the
        // empty one reads "NO SCORES YET". Scores {900, 400} under mode 0 become CLASSIC rows 1
        // and 2; modes other than 0 and 1 are left out.
        Column& column = view.columns.emplace_back();
        column.heading = heading;
        if (const auto found = scores.find(mode); found != scores.end())
            for (std::size_t rank = 0; rank < found->second.size(); ++rank)
                column.rows.push_back({int(rank + 1), "", found->second[rank], false});
    }
    return view;
}

bool LeaderboardPanel::showOverRunningScene(const LeaderboardView& view) {
    Scene* scene = Director::shared().getRunningScene();
    if (!scene) return false;
    LeaderboardPanel* panel = create(view);
    if (!panel) return false;
    scene->addChild(panel, kZOrder);
    return true;
}

LeaderboardPanel* LeaderboardPanel::create(const LeaderboardView& view) {
    return createAutoreleased<LeaderboardPanel>(view);
}

bool LeaderboardPanel::init(const LeaderboardView& view) {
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

    const bool wide = view.columns.size() > 2;
    Sprite* panel = Sprite::create(wide ? kWidePanelImage : kPanelImage);
    if (panel) {
        panel->setPosition(centre);
        addChild(panel);
    }
    // Without the picture the layout falls back to the screen, 10 in from its edge. As the panel
    // is centred, `bottom` mirrors `top`: on a screen 320 high, a picture 280 high gives 300 and
    // 20.
    const float top = centre.y + (panel ? panel->getContentSize().height / 2 : win.height / 2 - 10);
    const float bottom = win.height - top;

    LabelBMFont* title = label("BEST SCORES", kTitleFont, {0.5f, 1}, {centre.x, top - 8});
    title->setColor(kGold);
    addChild(title);
    LabelBMFont* status = label(view.status, kRowFont, {0.5f, 1}, {centre.x, title->getBoundingBox().getMinY()}, 0.7f);
    status->setColor(view.online ? kPale : kOffline);
    addChild(status);

    const float offset = wide ? kWideColumnSpacing : kColumnSpacing;
    const float halfWidth = wide ? kWideColumnHalfWidth : kColumnHalfWidth;
    const float columnsTop = status->getBoundingBox().getMinY() - 4;
    // Centres the row of columns on the screen: two stand 95 to either side of the centre, three
    // stand at -145, 0 and +145 from it.
    float x = centre.x - offset * float(view.columns.size() - 1) / 2;
    for (const LeaderboardView::Column& column : view.columns) {
        addColumn(column, x, halfWidth, columnsTop);
        x += offset;
    }

    const std::string hint = view.note.empty() ? "TAP TO CLOSE" : view.note + "   -   TAP TO CLOSE";
    LabelBMFont* close = label(hint, kRowFont, {0.5f, 0}, {centre.x, bottom + 8}, 0.7f);
    close->setColor(kPale);
    // A long note shrinks the hint to leave 15 free on each side of the picture. The measured
    // width already includes the 0.7 scale, so the new scale is 0.7 times the ratio of room to
    // width.
    if (panel && close->getBoundingBox().size.width > panel->getContentSize().width - 30)
        close->setScale(0.7f * (panel->getContentSize().width - 30) / close->getBoundingBox().size.width);
    addChild(close);
    return true;
}

void LeaderboardPanel::addColumn(const LeaderboardView::Column& column, float x, float halfWidth, float top) {
    LabelBMFont* head = label(column.heading, kHeadingFont, {0.5f, 1}, {x, top});
    addChild(head);
    // Rows are placed by their middle, hence the extra half row below the heading.
    float y = head->getBoundingBox().getMinY() - 4 - kRowHeight / 2;
    if (column.rows.empty()) {
        LabelBMFont* none = label("NO SCORES YET", kRowFont, {0.5f, 0.5f}, {x, y}, kRowScale);
        none->setColor(kPale);
        addChild(none);
        return;
    }
    const auto addRow = [&](const LeaderboardView::Row& row) {
        // The leader's place is gold; the player's own row is gold all along.
        const Color3B colour = row.own ? kGold : kPale;
        LabelBMFont* place = label(std::to_string(row.rank), kRowFont, {0, 0.5f}, {x - halfWidth, y}, kRowScale);
        place->setColor(row.own || row.rank == 1 ? kGold : kPale);
        addChild(place);
        LabelBMFont* score = label(std::to_string(row.score), kRowFont, {1, 0.5f}, {x + halfWidth, y}, kRowScale);
        if (row.own) score->setColor(kGold);
        addChild(score);
        if (!row.name.empty()) {
            // Between the place and the score, shrunk to fit the room left.
            const float left = x - halfWidth + 20;
            // With a half width of 58 the name starts at x - 38. If the score begins at x + 20,
            // the room is 54, and a name 72 wide drops from scale 0.7 to 0.525.
            const float room = score->getBoundingBox().getMinX() - 4 - left;
            LabelBMFont* name = label(row.name, kRowFont, {0, 0.5f}, {left, y}, kNameScale);
            if (name->getBoundingBox().size.width > room && room > 0)
                name->setScale(kNameScale * room / name->getBoundingBox().size.width);
            name->setColor(colour);
            addChild(name);
        }
        y -= kRowHeight;
    };
    // Rows beyond kRows are cut here, whatever the view holds. The player's own place, when given,
    // follows as one more line, so a column can reach 11 rows, or 176 in height.
    for (std::size_t i = 0; i < column.rows.size() && i < kRows; ++i) addRow(column.rows[i]);
    if (column.own) addRow(*column.own);
}

// Runs from the tap and Back callbacks. Leaving the parent may destroy the panel, so its members
// must not be used afterwards.
void LeaderboardPanel::close() { removeFromParent(); }
