/*
 * Keeps up to three pictures as children of one menu item and makes at most one of them visible at
 * a time. The three setters go through replaceImage, which swaps the child and then calls
 * showCurrentImage. Changes of the selected or enabled state end in that same function, so
 * visibility is decided in one place from the item's current state. The file-based variant only
 * turns names into sprites and hands them to the same init.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/sprites/Sprite.h"

namespace ink {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    MenuItem::init(std::move(callback));
    // The normal picture is placed first. If the same node is also passed as the selected or
    // disabled one, it already has a parent by then, so that slot stays null and the normal
    // picture goes on showing.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Passing null empties the slot. An image that already has a parent is not taken over: the old
// picture is still removed and the slot ends up null.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (slot) removeChild(slot);
    // The tree owns the old picture, so the pointer must not outlive its removal.
    slot = nullptr;
    if (image && !image->getParent()) {
        // With its anchor and position at the origin, the picture fills the item from the lower
        // left corner, matching the content size taken from the normal picture.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
        slot = image;
    }
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Runs even when the image is unchanged, so setting the same picture again picks up a size it
    // has gained since.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::showCurrentImage() {
    Node* shown = normal_;
    // Being disabled outranks being selected: a disabled item without a disabled picture falls
    // back to the normal one, even while selected.
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

// Gives null when the normal picture is missing or is some other kind of node.
const Sprite* MenuItemSprite::focusPicture() const { return dynamic_cast<const Sprite*>(normal_); }

void MenuItemSprite::selected() {
    // The base goes first because showCurrentImage reads the state back through isSelected.
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setColor(color);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile, Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return createAutoreleased<MenuItemImage>(normalFile, selectedFile, disabledFile, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, Callback callback) {
    // A picture that cannot be loaded is left out (the texture cache names the file): the
    // button keeps working with what remains.
    auto picture = [](const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); };
    // An empty name becomes a null picture and so an empty slot.
    return MenuItemSprite::init(picture(normalFile), picture(selectedFile), picture(disabledFile), std::move(callback));
}

}  // namespace ink
