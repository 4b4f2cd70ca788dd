#pragma once
// A row of the skill list: its background shows whether it is the chosen one. It keeps the
// skill it stands for, the chain of combo nodes from the first command to the leaf.

#include <string>
#include <vector>

#include "combos/ComboDefinition.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "ui/VmTableCellButton.h"

using Skill = std::vector<ink::RefPtr<ComboDefinition>>;

class SkillTableBtn : public VmTableCellButton {
public:
    static SkillTableBtn* create(const std::string& normalImage, const std::string& selectedImage);
    using VmTableCellButton::init;
    bool init(const std::string& normalImage, const std::string& selectedImage);

    void click() override;
    void reset();
    // The focus mark follows the row's picture.
    const ink::Sprite* focusPicture() const override { return background; }
    bool isSelected() const { return selectedTexture && background->getTexture() == selectedTexture.get(); }

    void setSkill(Skill chain) { skill = std::move(chain); }
    const Skill& getSkill() const { return skill; }
    // The skill's last node; null for an empty skill.
    ComboDefinition* getLeaf() const { return skill.empty() ? nullptr : skill.back().get(); }

private:
    void show(ink::Texture2D* texture);

    ink::RefPtr<ink::Texture2D> normalTexture;
    ink::RefPtr<ink::Texture2D> selectedTexture;
    ink::Sprite* background = nullptr;  // a child, owned through the tree
    Skill skill;
};
