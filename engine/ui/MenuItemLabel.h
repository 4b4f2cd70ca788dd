#pragma once
// A menu item that is a label: it grows a little while a finger is on it and greys out while
// disabled. Its size follows the label's.

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"

namespace ink {

class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedZoom = 1.2f;
    static constexpr Color3B kDefaultDisabledColor{126, 126, 126};

    static MenuItemLabel* create(Label* label, Callback callback);
    bool init(Label* label, Callback callback);

    Label* getLabel() const { return label_; }
    // Changes the text and fits the item to it.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    static constexpr int kZoomActionTag = 0x200A;

    Label* label_ = nullptr;  // a child, owned through the tree
    float restingScale_ = 1;
    Color3B enabledColor_;
    Color3B disabledColor_ = kDefaultDisabledColor;
};

}  // namespace ink
