/*
 * Turns the "background" element of a stage file into sprites grouped by z-order, then shifts
 * those groups as the camera moves. While a file is read, a short-lived reader builds each item,
 * settles its anchor, position and opacity, and only then hands it to the background, which adds
 * it to the group of that z-order. Adding a sprite also stretches the group's extent, and the
 * street group's extent later answers for the stage's size. Missing or unreadable attributes are
 * mostly logged and replaced by a default, so a faulty file still gives a background.
 */
#include "script/Background.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "base/XmlReading.h"
#include "engine/core/Log.h"
#include "engine/io/NumberText.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"

using tinyxml2::XMLElement;

namespace {

bool attributeIs(const XMLElement& element, const char* name, const char* value) {
    const char* text = element.Attribute(name);
    return text && std::strcmp(text, value) == 0;
}

// The range is checked before the cast, so a text such as "3000000000" reads as nothing instead of
// turning into another number.
std::optional<int> integerFromText(std::string_view text) {
    const auto number = ink::parseInteger(text);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

// NaN and infinity count as unreadable: they would otherwise spread into positions and extents,
// and a NaN opacity could not be cast to a byte.
std::optional<float> decimalFromText(std::string_view text) {
    const auto number = ink::parseFloat(text);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

// Points are written "x,y", as between the braces of the engine's point notation.
std::optional<ink::Vec2> pointFromText(std::string_view text) {
    // Splits at the first comma, and both halves must read: "12,-4" gives (12, -4), while "12"
    // alone gives nothing.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = decimalFromText(text.substr(0, comma));
    const auto y = decimalFromText(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return ink::Vec2(*x, *y);
}

// Right after `previous` along x; the origin when nothing was placed yet.
ink::Vec2 nextTo(const ink::Node* previous) {
    if (!previous) return {};
    // Adds the full width to the position, which is the right edge only for a left anchor: at x
    // 100 and 50 wide, the next node goes to 150. The y of the previous node is kept.
    return previous->getPosition() + ink::Vec2(previous->getBoundingBox().size.width, 0);
}

// Reads the groups of one "background" element in file order. The previously placed node
// carries over from item to item and from group to group.
class BackgroundReader {
public:
    // The three arguments are kept as references, so they must outlive the reader.
    BackgroundReader(Background& background, const std::string& source, const Background::ObjectMaker& makeObject)
        : background_(background), source_(source), makeObject_(makeObject) {}

    void readGroup(const XMLElement& group) {
        // `read` is silent about an absent attribute, so a missing one is reported here; one that
        // is present but unreadable is logged by `read` and also becomes 0.
        if (!group.Attribute("zOrder")) complain(group, "group has no \"zOrder\"; 0 is used");
        const int z = read(group, "zOrder", integerFromText, "an integer").value_or(0);

        logUnknownChildren(group, {"item"}, source_);
        const XMLElement* item = group.FirstChildElement("item");
        if (!item) complain(group, "group " + std::to_string(z) + " has no items");
        for (; item; item = item->NextSiblingElement("item")) readItem(*item, z);

        if (!group.Attribute("multiplier")) complain(group, "group " + std::to_string(z) + " has no \"multiplier\"");
        // This makes the group if no item did. Without a multiplier the metadata's default of 1
        // stays, and the group moves exactly with the stage.
        if (const auto multiplier = read(group, "multiplier", decimalFromText, "a decimal"))
            background_.setScrollGroupMultiplier(*multiplier, z);
    }

    void complain(const XMLElement& element, const std::string& problem) const {
        ink::log("%s:%d: background: %s", source_.c_str(), element.GetLineNum(), problem.c_str());
    }

private:
    // The order matters: an explicit "position" overrides "positionType", and the padding is added
    // to whichever won. With "nextTo", position "10,20" and padding "5,0", the item lands at (15,
    // 20).
    void readItem(const XMLElement& item, int z) {
        ink::Sprite* node = buildNode(item);
        if (!node) return;
        node->setAnchorPoint(read(item, "anchorPoint", pointFromText, "a point \"x,y\"").value_or(ink::Vec2()));
        placeByType(*node, item);
        if (const auto position = read(item, "position", pointFromText, "a point \"x,y\""))
            node->setPosition(*position);
        const ink::Vec2 padding = read(item, "padding", pointFromText, "a point \"x,y\"").value_or(ink::Vec2());
        node->setPosition(node->getPosition() + padding);
        if (const auto opacity = readOpacity(item)) node->setOpacity(*opacity);
        // Position, anchor and opacity must be final here: the group's extent is taken from the
        // bounding box at this moment, and a group opacity may replace the item's own.
        background_.addSprite(*node, z);
        previous_ = node;
        addCopies(item, z, padding);
    }

    ink::Sprite* buildNode(const XMLElement& item) {
        if (attributeIs(item, "type", "sprite")) {
            const char* frameName = item.Attribute("frameName");
            if (!frameName) {
                complain(item, "sprite item has no \"frameName\"");
                return nullptr;
            }
            ink::SpriteFrame* frame = ink::SpriteFrameCache::shared().spriteFrameByName(frameName);
            if (!frame) {
                complain(item, std::string("no sprite frame \"") + frameName + "\"; item skipped");
                return nullptr;
            }
            // Remembered beyond this item, so an object item with a "repeat" is followed by copies
            // of the last sprite's frame, not of the object.
            repeatFrame_ = frame;
            return ink::Sprite::createWithSpriteFrame(frame);
        }
        const char* className = item.Attribute("className");
        if (!className) {
            complain(item, "item is neither a sprite nor has a \"className\"; item skipped");
            return nullptr;
        }
        // Calling an empty std::function throws, so a missing maker is treated like an unknown
        // class.
        ink::Sprite* object = makeObject_ ? makeObject_(className) : nullptr;
        if (!object) complain(item, std::string("no object of class \"") + className + "\"; item skipped");
        return object;
    }

    // Without a "positionType", or with an unknown one, the node keeps the position it was built
    // with.
    void placeByType(ink::Sprite& node, const XMLElement& item) const {
        const char* type = item.Attribute("positionType");
        if (!type) return;
        if (std::strcmp(type, "nextTo") == 0) {
            node.setPosition(nextTo(previous_));
        } else if (std::strcmp(type, "center") == 0) {
            const ink::Size window = ink::Director::shared().getWinSize();
            // The anchor point lands on the window's centre; with the default anchor (0, 0) that
            // is the item's lower left corner.
            node.setPosition(window.width / 2, window.height / 2);
        } else {
            complain(item, std::string("unknown \"positionType\" \"") + type + "\"");
        }
    }

    std::optional<unsigned char> readOpacity(const XMLElement& item) const {
        const auto opacity = read(item, "opacity", decimalFromText, "a decimal");
        if (!opacity) return std::nullopt;
        if (*opacity < 0 || *opacity > 1) complain(item, "\"opacity\" is outside 0 to 1; clamped");
        // The fraction is cut off, not rounded: 0.5 gives 127, and 1 gives 255.
        return static_cast<unsigned char>(std::clamp(*opacity, 0.0f, 1.0f) * 255);
    }

    // "repeat" counts the item itself: repeat - 1 copies of the last sprite frame read follow
    // it end to end, each after the one before.
    void addCopies(const XMLElement& item, int z, ink::Vec2 padding) {
        const auto repeat = read(item, "repeat", integerFromText, "an integer");
        if (!repeat) return;
        if (*repeat < 1) {
            complain(item, "\"repeat\" " + std::to_string(*repeat) + " is not positive; the item is placed once");
            return;
        }
        int total = *repeat;
        if (total > Background::kMaxRepeat) {
            complain(item, "\"repeat\" " + std::to_string(total) + " is more than " +
                               std::to_string(Background::kMaxRepeat) + "; cut down");
            total = Background::kMaxRepeat;
        }
        if (total > 1 && !repeatFrame_) {
            complain(item, "nothing to repeat: no sprite frame was read before");
            return;
        }
        for (int i = 1; i < total; ++i) {
            ink::Sprite* copy = ink::Sprite::createWithSpriteFrame(repeatFrame_);
            copy->setAnchorPoint(previous_->getAnchorPoint());
            // The padding is added again for each copy. With "repeat" 3, a first item at x 100,
            // width 50 and padding "5,0", the copies stand at 155 and 210; a y padding makes them
            // climb in steps.
            copy->setPosition(nextTo(previous_) + padding);
            copy->setOpacity(previous_->getOpacity());
            background_.addSprite(*copy, z);
            previous_ = copy;
        }
    }

    // The attribute read by `parse`; nothing when absent, and nothing with a log line when it
    // does not read as `expected`.
    template <class Parse>
    auto read(const XMLElement& element, const char* name, Parse parse, const char* expected) const
        -> decltype(parse(std::string_view())) {
        // `parse` must return an optional, whose type becomes the result, so one template serves
        // integers, decimals and points.
        const char* text = element.Attribute(name);
        if (!text) return std::nullopt;
        auto value = parse(text);
        if (!value) complain(element, std::string("\"") + name + "\" \"" + text + "\" is not " + expected + "; ignored");
        return value;
    }

    Background& background_;
    const std::string& source_;
    const Background::ObjectMaker& makeObject_;
    ink::Sprite* previous_ = nullptr;  // held by its group
    // Holds a reference, so the frame stays alive for later items that repeat it.
    ink::RefPtr<ink::SpriteFrame> repeatFrame_;
};

}  // namespace

Background* Background::create(ink::Node& stageLayer, const std::string& batchFile) {
    return ink::createAutoreleased<Background>(stageLayer, batchFile);
}

// Succeeds even without a sheet: with an empty `batchFile` or a picture that does not load,
// `sheet_` stays null and the groups become plain nodes.
bool Background::init(ink::Node& stageLayer, const std::string& batchFile) {
    stageLayer_ = &stageLayer;
    batchFile_ = batchFile;
    if (batchFile.empty()) return true;
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile(batchFile + ".plist");
    // Tiles sampled to the nearest pixel join without seams.
    sheet_ = ink::TextureCache::shared().addImage(batchFile + ".png");
    if (sheet_) sheet_->setAliasTexParameters();
    return true;
}

// The groups join the stage layer while the element is read, before the caller receives the
// background. The result is autoreleased, so a caller that keeps it must hold a reference.
Background* Background::createWithElement(ink::Node& stageLayer, const XMLElement& element,
                                          const std::string& source, const ObjectMaker& makeObject) {
    const char* batchFile = element.Attribute("batchFile");
    Background* background = create(stageLayer, batchFile ? batchFile : "");
    BackgroundReader reader(*background, source, makeObject);
    if (!batchFile) reader.complain(element, "no \"batchFile\"; only frames already loaded can be shown");
    logUnknownChildren(element, {"group"}, source);
    for (const XMLElement* group = element.FirstChildElement("group"); group;
         group = group->NextSiblingElement("group"))
        reader.readGroup(*group);
    // Only logged: the background is still returned, and both maximum sizes are 0 unless a right
    // limit is set.
    if (!background->findByZOrder(kStreetZOrder))
        reader.complain(element, "no street group (zOrder " + std::to_string(kStreetZOrder) + "): the stage has no size");
    return background;
}

ink::Node* Background::findGroupByZOrder(int z) const {
    const ScrollGroup* group = findByZOrder(z);
    return group ? group->node.get() : nullptr;
}

GroupMetaData* Background::findMetaDataByZOrder(int z) const {
    const ScrollGroup* group = findByZOrder(z);
    return group ? group->metaData.get() : nullptr;
}

// Does not look for an existing group. A second one at the same z-order would scroll too, but
// lookups by z-order would keep finding the first.
ink::Node* Background::makeScrollGroup(int z) {
    // Sprites draw with their own frames' textures, so a missing sheet picture still leaves a
    // group that can hold decorations from other sheets.
    ink::Node* node = sheet_ ? ink::SpriteBatchNode::createWithTexture(sheet_) : ink::Node::create();
    // The z-order is stored in the node alone, and `findByZOrder` reads it back from there.
    stageLayer_->addChild(node, z);
    groups_.push_back({node, GroupMetaData::create()});
    return node;
}

void Background::addSprite(ink::Sprite& sprite, int z) {
    const ScrollGroup& group = findOrMakeGroup(z);
    // The box is measured once, in the group's own coordinates; moving the sprite later does not
    // change the extent.
    group.metaData->extendTo(sprite.getBoundingBox());
    group.node->addChild(&sprite);
    // Tiles laid end to end on whole pixels, sampled to the nearest, join without seams.
    sprite.setPixelAligned(true);
    // The sprite's texture may come from another sheet than `sheet_`, so it gets the setting
    // itself.
    if (ink::Texture2D* texture = sprite.getTexture()) texture->setAliasTexParameters();
    // At 255 the sprite keeps its own opacity; any other group value replaces it, so a sprite of
    // 127 in a group of 200 becomes 200.
    if (group.metaData->getOpacity() != 255)
        sprite.setOpacity(static_cast<unsigned char>(group.metaData->getOpacity()));
}

void Background::setScrollGroupOpacity(float opacity, int z) {
    const ScrollGroup& group = findOrMakeGroup(z);
    // std::clamp lets NaN through, and casting NaN to int is undefined, so it is caught first.
    const int value = std::isnan(opacity) ? 0 : static_cast<int>(std::clamp(opacity, 0.0f, 255.0f));
    group.metaData->setOpacity(value);
    // Overwrites what each sprite had: going back to 255 makes them all opaque and does not bring
    // back opacities from the file.
    for (ink::Node* child : group.node->getChildren()) child->setOpacity(static_cast<unsigned char>(value));
}

void Background::setScrollGroupMultiplier(float multiplier, int z) {
    findOrMakeGroup(z).metaData->setMultiplier(multiplier);
}

void Background::scroll(float dx) {
    for (const ScrollGroup& group : groups_) {
        const ink::Vec2& position = group.node->getPosition();
        // The stage layer has already carried the group by dx, so only the difference is added.
        // For dx -10 and multiplier 0.5 that is -5 + 10 = 5, a net move of -5.
        group.node->setPosition(position.x + (dx * group.metaData->getMultiplier() - dx), position.y);
    }
}

float Background::getMaxSizeX() const {
    if (maxX_ != 0) return maxX_;
    const GroupMetaData* street = findMetaDataByZOrder(kStreetZOrder);
    return street ? street->getExtent().x : 0;
}

float Background::getMaxSizeY() const {
    const GroupMetaData* street = findMetaDataByZOrder(kStreetZOrder);
    return street ? street->getExtent().y : 0;
}

const Background::ScrollGroup* Background::findByZOrder(int z) const {
    for (const ScrollGroup& group : groups_)
        if (group.node->getZOrder() == z) return &group;
    return nullptr;
}

// The reference points into `groups_`, and making another group may move the vector's contents, so
// it must not be kept across such a call.
const Background::ScrollGroup& Background::findOrMakeGroup(int z) {
    if (const ScrollGroup* group = findByZOrder(z)) return *group;
    makeScrollGroup(z);
    return groups_.back();
}
