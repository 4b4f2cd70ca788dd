#pragma once
// The stage's scenery: layers of sprites from one sheet (scroll groups), each a child of the
// stage layer at its own depth and moved at its own speed as the camera moves, which gives the
// parallax. The group at z-order -10 is the street: its extent is the stage's size.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "script/GroupMetaData.h"

namespace tinyxml2 {
class XMLElement;
}

class Background : public ink::Ref {
public:
    static constexpr int kStreetZOrder = -10;
    // A bad file must not fill the memory with copies.
    static constexpr int kMaxRepeat = 1000;

    // Builds the decoration an item names by class; null for a class it does not know.
    using ObjectMaker = std::function<ink::Sprite*(const std::string& className)>;

    // Loads the frames of "<batchFile>.plist"; the groups are batches on "<batchFile>.png".
    static Background* create(ink::Node& stageLayer, const std::string& batchFile);
    bool init(ink::Node& stageLayer, const std::string& batchFile);
    // The "background" element of a stage file, with its groups and items. What cannot be
    // built is logged with `source` (the file) and the line, and left out.
    static Background* createWithElement(ink::Node& stageLayer, const tinyxml2::XMLElement& element,
                                         const std::string& source, const ObjectMaker& makeObject);

    const std::string& getBatchFile() const { return batchFile_; }

    // The first group of z-order `z`, or null.
    ink::Node* findGroupByZOrder(int z) const;
    GroupMetaData* findMetaDataByZOrder(int z) const;
    // A new group, added to the stage layer at z-order `z`.
    ink::Node* makeScrollGroup(int z);

    // These find the group of z-order `z`, making it when missing.
    void addSprite(ink::Sprite& sprite, int z);
    // `opacity` 0 to 255.
    void setScrollGroupOpacity(float opacity, int z);
    void setScrollGroupMultiplier(float multiplier, int z);

    // The camera moved the stage layer by `dx`: each group ends up moved by multiplier x dx.
    void scroll(float dx);

    // The camera's range; a right limit of 0 stands for the street's extent.
    float getMinSizeX() const { return minX_; }
    float getMaxSizeX() const;
    float getMaxSizeY() const;
    void setMinX(float minX) { minX_ = minX; }
    void setMaxX(float maxX) { maxX_ = maxX; }

protected:
    ~Background() override = default;

private:
    struct ScrollGroup {
        ink::RefPtr<ink::Node> node;
        ink::RefPtr<GroupMetaData> metaData;
    };

    const ScrollGroup* findByZOrder(int z) const;
    const ScrollGroup& findOrMakeGroup(int z);

    ink::Node* stageLayer_ = nullptr;  // not owned: the stage layer owns this background
    std::string batchFile_;
    ink::RefPtr<ink::Texture2D> sheet_;
    std::vector<ScrollGroup> groups_;
    float minX_ = 0;
    float maxX_ = 0;
};
