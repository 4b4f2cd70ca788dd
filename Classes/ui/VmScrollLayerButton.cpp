/*
 * Builds a button in one of three forms and routes clicks and activation through the buttons
 * nested directly in it. Both handlers get the button itself as sender. A click leaves the
 * selected picture, if there is one, showing until reset is called.
 */
#include "ui/VmScrollLayerButton.h"

#include "engine/actions/Action.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Focusable.h"

VmScrollLayerButton* VmScrollLayerButton::create(ink::Texture2D* texture, const std::string& frameName,
                                                 ink::Action* action) {
    return ink::createAutoreleased<VmScrollLayerButton>(texture, frameName, action);
}

VmScrollLayerButton* VmScrollLayerButton::create(const std::string& normalImage, const std::string& selectedImage) {
    return ink::createAutoreleased<VmScrollLayerButton>(normalImage, selectedImage);
}

VmScrollLayerButton* VmScrollLayerButton::createEmpty(const std::string& name) {
    VmScrollLayerButton* button = ink::createAutoreleased<VmScrollLayerButton>();
    if (!button) return nullptr;
    button->name = name;
    // A size given later then spreads evenly around the button's place.
    button->setAnchorPoint({0.5f, 0.5f});
    return button;
}

bool VmScrollLayerButton::init(ink::Texture2D* texture, const std::string& frameName, ink::Action* action) {
    if (!Node::init() || !texture) return false;
    ink::SpriteFrame* frame = ink::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) return false;
    batch = ink::SpriteBatchNode::createWithTexture(texture);
    normalSprite = ink::Sprite::createWithSpriteFrame(frame);
    if (!batch || !normalSprite) return false;
    addChild(batch);
    // The sprite lies a level deeper here than in the two-image form, so its box is in the batch's
    // space and not the button's.
    batch->addChild(normalSprite.get());
    if (action) normalSprite->runAction(action);
    return true;
}

bool VmScrollLayerButton::init(const std::string& normalImage, const std::string& selectedImage) {
    if (!Node::init()) return false;
    normalSprite = ink::Sprite::create(normalImage);
    selectedSprite = ink::Sprite::create(selectedImage);
    if (!normalSprite || !selectedSprite) return false;
    for (ink::Sprite* sprite : {normalSprite.get(), selectedSprite.get()}) {
        sprite->setAnchorPoint({0, 0});
        addChild(sprite);
    }
    selectedSprite->setVisible(false);
    // The normal picture alone sets the area that takes taps, even when the selected one is
    // larger.
    setContentSize(normalSprite->getContentSize());
    // Standing on its place in the row, as the figure of the animated form does.
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void VmScrollLayerButton::clicked(ink::Touch* touch) {
    // Without a selected picture the normal one stays: a figure must not vanish when tapped.
    if (normalSprite && selectedSprite) {
        normalSprite->setVisible(false);
        selectedSprite->setVisible(true);
    }
    // Nested buttons hear of the click even when the touch misses them; each makes its own test
    // before calling its handler.
    for (ink::Node* child : getChildren())
        if (auto* inner = dynamic_cast<VmScrollLayerButton*>(child)) inner->clicked(touch);
    const ink::Rect box = getBoundingBox();
    const ink::Vec2 local = convertToNodeSpace(touch->getLocation());
    // An animated or empty button starts with no size, so its owner must give it one before taps
    // can reach the handler.
    if (target && ink::Rect(0, 0, box.size.width, box.size.height).containsPoint(local)) target(this);
}

void VmScrollLayerButton::onActive() {
    for (ink::Node* child : getChildren())
        if (auto* inner = dynamic_cast<VmScrollLayerButton*>(child)) inner->onActive();
    if (activeTarget) activeTarget(this);
}

void VmScrollLayerButton::reset() {
    if (normalSprite) normalSprite->setVisible(true);
    if (selectedSprite) selectedSprite->setVisible(false);
}

// A sprite's box is in its parent's space, which is the batch or the button, so that parent's
// transform is used. The normal sprite counts even while hidden, which keeps the frame on the same
// picture after a click.
ink::Rect VmScrollLayerButton::shownFrameInWorld() const {
    if (!normalSprite) return ink::worldFrameOf(*this);
    const ink::Node* holder = normalSprite->getParent();
    const ink::AffineTransform toWorld = holder->nodeToWorldTransform();
    return toWorld.apply(normalSprite->getBoundingBox());
}
