/*
 * Turns sibling "movement" elements of an XML tree into action definitions and files them by name.
 * Each turn of the loop in readMovements builds one definition: name, timing, pictures with their
 * rectangles, body move, then attack windows, while the helpers above it convert attribute text.
 * The lists of pictures, boxes, offsets and attack bounds grow together, so one index means the
 * same frame in each. Pictures come from the shared sprite frame cache, so a sheet has to be
 * loaded before the movements that use it are read.
 */
#include "combat/MovementFile.h"

#include <algorithm>
#include <climits>

#include "base/StringUtils.h"
#include "engine/core/Log.h"
#include "engine/io/GeometryStrings.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float kShortestFrameDelay = 0.001f;

// The first two comma-separated numbers of `text`; missing ones read as 0.
ink::Point pointFromPair(const char* text) {
    // The null test lets callers pass an absent attribute straight in. "20,0.5" gives {20, 0.5}
    // and "20" gives {20, 0}.
    const auto pieces = StringUtils::split(text ? text : "", ',');
    return {pieces.size() > 0 ? StringUtils::toFloat(pieces[0].c_str()) : 0.0f,
            pieces.size() > 1 ? StringUtils::toFloat(pieces[1].c_str()) : 0.0f};
}

// Null stands for a missing child as well as a missing attribute, so callers need one test. The
// text belongs to the XML document and must not outlive it.
const char* childValue(const tinyxml2::XMLElement& movement, const char* name, const char* attribute = "value") {
    const tinyxml2::XMLElement* child = movement.FirstChildElement(name);
    return child ? child->Attribute(attribute) : nullptr;
}

// The match is exact and case-sensitive; other text, or none, gives ATTACK_POINT_OTHER.
short attackPointFromText(const char* text) {
    const std::string point = text ? text : "";
    if (point == "T") return ATTACK_POINT_TOP;
    if (point == "M") return ATTACK_POINT_MIDDLE;
    if (point == "B") return ATTACK_POINT_BOTTOM;
    return ATTACK_POINT_OTHER;
}

AttackDefinition* readAttack(const tinyxml2::XMLElement& frame) {
    AttackDefinition* attack = AttackDefinition::create();
    attack->startFrame = StringUtils::toInt(frame.Attribute("start"));
    // Both ends belong to the window: start 3 and end 5 make 3 frames. The sum is done in 64 bits
    // because extreme values would overflow int; an end before the start, such as 5 to 2, gives -2
    // and is clamped to 0.
    const long long count = static_cast<long long>(StringUtils::toInt(frame.Attribute("end"))) - attack->startFrame + 1;
    attack->frameCount = static_cast<int>(std::clamp<long long>(count, 0, INT_MAX));
    attack->point = attackPointFromText(frame.Attribute("point"));
    attack->damage = static_cast<float>(StringUtils::toInt(frame.Attribute("damage")));
    attack->knockBack = pointFromPair(frame.Attribute("knockBack"));
    // Assigned only when present, since a std::string cannot take a null pointer.
    if (const char* sound = frame.Attribute("sound")) attack->sound = sound;
    attack->jump = StringUtils::toFloat(frame.Attribute("jump"));
    return attack;
}

}  // namespace

void readMovements(const tinyxml2::XMLElement* element, const std::string& source, MovementDictionary& movements) {
    ink::SpriteFrameCache& frameCache = ink::SpriteFrameCache::shared();
    for (; element; element = element->NextSiblingElement("movement")) {
        const char* name = childValue(*element, "action", "name");
        if (!name) {
            ink::log("%s: line %d: a movement without \"action\" \"name\"; skipped", source.c_str(),
                     element->GetLineNum());
            continue;
        }
        ActionDefinition* movement = ActionDefinition::create();
        movement->name = name;
        // A positive delay below a millisecond would make a looping movement spin in one frame.
        const float delay = StringUtils::toFloat(childValue(*element, "frameDelay"));
        // So 0.0002 becomes 0.001, 0.1 stays, and zero or a negative delay becomes 0.
        movement->frameDelay = delay > 0 ? std::max(delay, kShortestFrameDelay) : 0.0f;
        const bool repeat = StringUtils::isYes(childValue(*element, "repeat"));
        const bool restore = StringUtils::isYes(childValue(*element, "restoreOriginalFrame"));

        std::vector<ink::SpriteFrame*> frames;
        const tinyxml2::XMLElement* frameList = element->FirstChildElement("animationFrames");
        for (auto* frame = frameList ? frameList->FirstChildElement("frame") : nullptr; frame;
             frame = frame->NextSiblingElement("frame")) {
            const char* value = frame->Attribute("value");
            // The file gives the name without its ending: "stick_standing0" is looked up as
            // "stick_standing0.png".
            const std::string frameName = std::string(value ? value : "") + ".png";
            // A missing picture keeps its place, so the windows' frame indices still match.
            ink::SpriteFrame* picture = frameCache.hasSpriteFrame(frameName) ? frameCache.spriteFrameByName(frameName) : nullptr;
            if (!picture)
                ink::log("%s: movement \"%s\": no sprite frame \"%s\"", source.c_str(), name, frameName.c_str());
            // Only the size is taken, so the fallback rectangle starts at 0,0 and not at the
            // picture's place on its sheet.
            const ink::Size size = picture ? picture->getRect().size : ink::Size();
            const ink::Rect whole(0, 0, size.width, size.height);
            const char* box = frame->Attribute("box");
            const char* padding = frame->Attribute("padding");
            const char* attackBound = frame->Attribute("attackBound");
            frames.push_back(picture);
            movement->boxes.push_back(box ? ink::rectFromString(box) : whole);
            // Padding is stored negated: 4 across and 2 up become an offset of -4, -2.
            movement->offsets.push_back(padding ? -ink::vec2FromString(padding) : ink::Point());
            movement->attackBounds.push_back(attackBound ? ink::rectFromString(attackBound) : whole);
        }
        ink::Animation* animation = ink::Animation::create(frames, movement->frameDelay);
        animation->setRestoreOriginalFrame(restore);
        movement->setAnimation(animation, repeat);

        // Stays in force when there is no "move" element or it has no "easeInRate".
        movement->easeInRate = 0.3f;
        if (const tinyxml2::XMLElement* bodyMove = element->FirstChildElement("move")) {
            movement->move = pointFromPair(bodyMove->Attribute("value"));
            movement->startFrame = StringUtils::truncate(StringUtils::toFloat(bodyMove->Attribute("startFrame")));
            if (const char* rate = bodyMove->Attribute("easeInRate")) movement->easeInRate = StringUtils::toFloat(rate);
        }
        if (const tinyxml2::XMLElement* hitting = element->FirstChildElement("hittingFrames")) {
            for (auto* frame = hitting->FirstChildElement("frame"); frame; frame = frame->NextSiblingElement("frame"))
                movement->attacks.emplace_back(readAttack(*frame));
        }
        // A later movement of the same name replaces the earlier entry, including one already in
        // the dictionary before this call.
        movements[movement->name] = movement;
    }
}
