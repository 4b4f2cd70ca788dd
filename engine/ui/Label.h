#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace ink {

class Texture2D;

enum class TextAlignment { Left, Center, Right };

// What menus and screens need of any label, whatever draws its letters.
class Label : public Node {
public:
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;

protected:
    // The label's colour at the opacity it is drawn with.
    Color4B drawColor(float opacity) const;
    // Draws `uv` of `texture` (0..1, v down) over `rect` of the label.
    static void drawTexturedRect(Renderer& renderer, const AffineTransform& toWorld, const Texture2D* texture,
                                 const Rect& rect, const Rect& uv, Color4B color);
};

}  // namespace ink
