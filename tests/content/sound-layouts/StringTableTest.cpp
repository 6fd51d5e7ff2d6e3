/*
 * Loads the game's string table through the shared content resolver and checks that the names
 * looked up have usable text and that the computer players' names differ.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ContentManifest.h"
#include "ContentTree.h"
#include "HowToPlayCatalogue.h"
#include "resources/PropertyList.h"

using namespace tolvane::game;

namespace {

TEST(StringTable, HasATextForEveryNameTheGameLooksUp) {
    const auto table = tolvane::loadPropertyList(contentFiles(), std::string(kStringTableFile));
    ASSERT_TRUE(table && table->isDict()) << kStringTableFile << " is missing or not a dictionary";
    std::vector<std::string_view> names(kStringTableNames.begin(), kStringTableNames.end());
    for (std::string_view name : howToPlayStringNames()) names.push_back(name);
    for (std::string_view name : names) {
        const tolvane::PlistValue* text = table->find(std::string(name));
        // A missing name ends the test here because the checks below dereference the entry; a
        // wrong kind or an empty text is only recorded and the loop goes on.
        ASSERT_NE(text, nullptr) << "no entry " << name;
        EXPECT_EQ(text->kind(), tolvane::PlistValue::Kind::String) << name;
        EXPECT_FALSE(text->asString().empty()) << name;
    }
}

TEST(StringTable, GivesTheEightComputerPlayersDistinctNames) {
    const auto table = tolvane::loadPropertyList(contentFiles(), std::string(kStringTableFile));
    ASSERT_TRUE(table);
    std::set<std::string> names;
    for (int i = 1; i <= 8; ++i) {
        const tolvane::PlistValue* name = table->find("name_" + std::to_string(i));
        ASSERT_NE(name, nullptr) << "name_" << i;
        // The set holds the names of the lower numbers: if name_5 had the text of name_2, the
        // insert would fail at i = 5 and the message would name that entry.
        EXPECT_TRUE(names.insert(name->asString()).second) << "name_" << i << " repeats " << name->asString();
    }
}

}  // namespace
