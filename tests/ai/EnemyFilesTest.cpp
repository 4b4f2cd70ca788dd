// An enemy whose movement or combination file is missing or broken is not built (the stage
// places nothing for it), and the log names the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "ai/EnemyFixture.h"
#include "ai/WeakGuy.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kMovements = "weakGuyMovements.xml";
constexpr const char* kCombinations = "weakGuyCombinations.xml";
constexpr const char* kReal = "the generated file";

using EnemyFilesTest = EnemyFixture;

}  // namespace

TEST_F(EnemyFilesTest, AMissingOrBrokenFileIsNamedAndTheEnemyIsNotBuilt) {
    openStage();
    const struct {
        const char* what;
        const char* movements;  // null: missing
        const char* combinations;
        const char* logged;
    } cases[] = {
        {"no movement file", nullptr, kReal, "weakGuyMovements.xml: file not found in the search paths"},
        {"no combination file", kReal, nullptr, "weakGuyCombinations.xml: file not found in the search paths"},
        {"broken movement file", "<movements><movement>", kReal, "weakGuyMovements.xml: no movements read"},
        {"broken combination file", kReal, "<items", "weakGuyCombinations.xml: no combo tree read"},
        {"both present", kReal, kReal, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sheets are loaded already; the enemy's files come from a folder of their own.
        ink::test::TempFolder files;
        ink::FileUtils::shared().setSearchPaths({files.path().string()});
        for (const auto& [name, content] : {std::pair{kMovements, c.movements}, {kCombinations, c.combinations}}) {
            if (content == kReal)
                std::filesystem::copy_file(std::filesystem::path(STICKBRAWL_RESOURCES_DIR) / name, files.path() / name);
            else if (content)
                files.write(name, content);
        }
        ActionsRepository::sharedInstance()->reset();
        ink::LogBuffer::clear();
        WeakGuy* enemy = WeakGuy::create();
        if (!c.logged) {
            EXPECT_NE(enemy, nullptr);
            continue;
        }
        EXPECT_EQ(enemy, nullptr);
        EXPECT_TRUE(ink::LogBuffer::contains(c.logged));
        for (const std::string& line : ink::LogBuffer::lines()) EXPECT_FALSE(line.starts_with(":")) << "no file named";
    }
}
