/*
 * Swaps a row's background between two textures held from creation, and that texture is also the
 * record of whether the row is chosen. A click selects the row; the owner of the list resets the
 * one chosen before.
 */
#include "screens/SkillTableBtn.h"

#include "engine/render/TextureCache.h"

SkillTableBtn* SkillTableBtn::create(const std::string& normalImage, const std::string& selectedImage) {
    return ink::createAutoreleased<SkillTableBtn>(normalImage, selectedImage);
}

bool SkillTableBtn::init(const std::string& normalImage, const std::string& selectedImage) {
    if (!VmTableCellButton::init()) return false;
    normalTexture = ink::TextureCache::shared().addImage(normalImage);
    selectedTexture = ink::TextureCache::shared().addImage(selectedImage);
    background = normalTexture ? ink::Sprite::createWithTexture(normalTexture.get()) : ink::Sprite::create();
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background, -10);
    setContentSize(background->getContentSize());
    return true;
}

void SkillTableBtn::show(ink::Texture2D* texture) {
    if (!texture) return;
    background->setTexture(texture);
}

void SkillTableBtn::click() {
    // The picture changes before the base class handles the click, so code run from there already
    // finds isSelected true.
    show(selectedTexture.get());
    VmTableCellButton::click();
}

void SkillTableBtn::reset() { show(normalTexture.get()); }
