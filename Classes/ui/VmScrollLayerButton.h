#pragma once
// One button of the carousel: a picture (an animated figure, or a normal and a selected image)
// that reports when it is clicked and when it comes to rest at the centre.

#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace ink {
class Action;
class Texture2D;
}  // namespace ink

class VmScrollLayerButton : public ink::Node {
public:
    using Handler = std::function<void(VmScrollLayerButton* sender)>;

    // The frame `frameName` of the sheet `texture`, running `action` (an animation) for as long
    // as it lives. The button's own size stays zero: the figure is placed by its owner.
    static VmScrollLayerButton* create(ink::Texture2D* texture, const std::string& frameName, ink::Action* action);
    // Two images anchored at the button's corner, the button centred on its place; the selected
    // one shows after a click.
    static VmScrollLayerButton* create(const std::string& normalImage, const std::string& selectedImage);
    // No picture at all, known by `name`: its owner gives it a size and whatever it shows.
    static VmScrollLayerButton* createEmpty(const std::string& name);
    using Node::init;
    bool init(ink::Texture2D* texture, const std::string& frameName, ink::Action* action);
    bool init(const std::string& normalImage, const std::string& selectedImage);

    const std::string& getName() const { return name; }
    void setTargetAction(Handler handler) { target = std::move(handler); }
    void setOnActiveHandler(Handler handler) { activeTarget = std::move(handler); }

    // Shows the selected picture, passes the click on to buttons inside this one, then calls
    // the click handler when the touch lies on the button.
    void clicked(ink::Touch* touch);
    // Passes on to buttons inside this one, then calls the active handler.
    void onActive();
    // Back to the normal picture.
    void reset();

    // None on an empty button.
    ink::Sprite* getNormalSprite() const { return normalSprite.get(); }
    ink::Sprite* getSelectedSprite() const { return selectedSprite.get(); }
    // What the button shows, in world points: where a focus mark belongs.
    ink::Rect shownFrameInWorld() const;

protected:
    ~VmScrollLayerButton() override = default;

private:
    std::string name;
    Handler target;
    Handler activeTarget;
    ink::RefPtr<ink::Sprite> normalSprite;
    ink::RefPtr<ink::Sprite> selectedSprite;
    ink::SpriteBatchNode* batch = nullptr;  // a child in the animated form
};
