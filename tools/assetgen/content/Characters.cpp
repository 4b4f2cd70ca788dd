// The character sheets with their movement and combination files.
#include "content/Content.h"
#include "content/characters/Roster.h"

namespace assetgen::content {

using namespace characters;

namespace {

// A sheet of one character: each hero, and the boss.
void writeSingle(const Context& context, const CharacterArt& art, const std::string& sheetName) {
    const auto layout = layOut(art);
    SpriteSheet sheet(sheetName);
    addFrames(art, layout, art.build.outfit, sheet);
    sheet.write(context.out);
    writeCharacterFiles(context.out, art, layout);
}

// Both enemy sheets hold the whole gang, one in day colours, one in night colours; the
// movement files come with the first, as the frames of both sheets have the same geometry.
// Each member has a page of his own (the weak guy the sheet's first), so a stage decodes the
// pictures of those it sends only.
void writeGang(const Context& context, bool night) {
    SpriteSheet sheet(night ? "images/enemiesTypeB" : "images/enemiesTypeA");
    const std::vector<GangMember> members = gang();
    for (const GangMember& member : members) {
        if (&member != &members.front()) sheet.beginPage(member.art.framePrefix);
        const auto layout = layOut(member.art);
        addFrames(member.art, layout, night ? member.night : member.art.build.outfit, sheet);
        if (!night) writeCharacterFiles(context.out, member.art, layout);
    }
    sheet.write(context.out);
}

}  // namespace

void addCharacters(JobList& jobs) {
    jobs.push_back({"images/hero", 8, [](const Context& context) { writeSingle(context, ryan(), "images/hero"); }});
    jobs.push_back({"images/slash", 8, [](const Context& context) { writeSingle(context, slash(), "images/slash"); }});
    jobs.push_back({"images/enemiesTypeA", 12, [](const Context& context) { writeGang(context, false); }});
    jobs.push_back({"images/enemiesTypeB", 12, [](const Context& context) { writeGang(context, true); }});
    jobs.push_back({"images/enemiesTypeC", 6,
                    [](const Context& context) { writeSingle(context, mrK(), "images/enemiesTypeC"); }});
}

}  // namespace assetgen::content
