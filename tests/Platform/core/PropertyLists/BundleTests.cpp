/*
 * Tests Bundle's lookups in the embedded info property list, and parsePropertyList on XML strings,
 * integers, arrays and bad input.
 */
#include "Platform/core/PropertyLists/Bundle.h"
#include "Platform/core/PropertyLists/PropertyList.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(Bundle, EmbeddedInfoPlist) {
    EXPECT_EQ(Bundle::bundleIdentifier(), "com.zelvanexal.app");
    EXPECT_EQ(Bundle::stringForInfoKey("CFBundleName"), "Zelva Nexal");
    EXPECT_EQ(Bundle::stringForInfoKey("CFBundleDisplayName"), "Zelva Nexal");
    auto version = Bundle::stringForInfoKey("CFBundleShortVersionString");
    ASSERT_TRUE(version);
    EXPECT_FALSE(version->empty());
    // A key the info list does not hold gives nullopt, not an empty string.
    EXPECT_EQ(Bundle::stringForInfoKey("SUFeedURL"), std::nullopt);
}

TEST(PropertyList, XmlValuesAndIntegerRange) {
    auto parsed = parsePropertyList(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Name</key><string>Foo</string>
<key>Big</key><integer>18446744073709551615</integer>
<key>Negative</key><integer>-5</integer>
<key>Size</key><integer>123456789012</integer>
<key>List</key><array><integer>1</integer><true/></array>
</dict></plist>)");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->stringForKey("Name"), "Foo");
    // stringForKey answers only for string values, so an integer gives nullopt.
    EXPECT_EQ(parsed->stringForKey("Size"), std::nullopt);
    ASSERT_TRUE(parsed->find("Size")->integer());
    EXPECT_EQ(*parsed->find("Size")->integer(), 123456789012);
    // 18446744073709551615 is 2^64−1, above the signed 64-bit maximum, so integer() gives null.
    EXPECT_EQ(parsed->find("Big")->integer(), nullptr);
    ASSERT_TRUE(parsed->find("Negative")->integer());
    EXPECT_EQ(*parsed->find("Negative")->integer(), -5);
    ASSERT_TRUE(parsed->find("List")->array());
    // The array keeps both of its mixed-type elements.
    EXPECT_EQ(parsed->find("List")->array()->size(), 2u);

    // Text that is not a property list, and empty input, both fail to parse.
    EXPECT_FALSE(parsePropertyList("not a plist at all"));
    EXPECT_FALSE(parsePropertyList(""));
}

} // namespace
} // namespace zn
