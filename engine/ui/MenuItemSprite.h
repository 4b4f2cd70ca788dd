#pragma once
// A menu item shown by pictures: the normal one, a selected one while a finger is on it and a
// disabled one while it is disabled (without those two the normal one keeps showing). Its
// size is the normal picture's.

#include <string>

#include "engine/ui/MenuItem.h"

namespace ink {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Tints every picture.
    void setColor(const Color3B& color) override;
    // The mark follows the normal picture's edge, when it is a sprite.
    const Sprite* focusPicture() const override;

private:
    void replaceImage(Node*& slot, Node* image);
    void showCurrentImage();

    Node* normal_ = nullptr;  // children, owned through the tree
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// A menu item made from image files ("" for no selected or disabled picture).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    bool init(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
              Callback callback);
};

}  // namespace ink
