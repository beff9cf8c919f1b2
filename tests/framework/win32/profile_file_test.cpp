/*
 * Checks the profile functions on real files: where the settings lie, how integers written under a
 * section and key read back, and that a refused write changes nothing. The tests that write each
 * make a TemporaryFolder, whose files go when the test ends.
 */
#include "framework/native/profile_file.h"
#include "framework/profile.h"
#include "tests/framework/win32/win32_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps line ends as they are on disk, so a "\r\n" would fail the comparison with
    // "\n".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Win32Profile, SettingsLiveInTheUsersApplicationData)
{
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(profile::FilePath("Harnobel", "Tessavin"), std::string(appData) + "\\Harnobel\\Tessavin.ini");
}

TEST(Win32Profile, WrittenValuesReadBackAndFoldersAreMade)
{
    const testwin::TemporaryFolder temporary;
    const std::string& folder = temporary.Path();
    // With an empty folder the path would start with a backslash and point to the root of the
    // drive.
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "\\Harnobel\\Tessavin.ini";
    ASSERT_TRUE(profile::WriteInts(
        path, {{"Preferences", "Width", 640}, {"Preferences", "Height", -480}, {"Settings", "Stretch", 1}}));
    EXPECT_EQ(profile::ReadInt(path, "Preferences", "Width", 0), 640);
    // Section and key are found whatever their case.
    EXPECT_EQ(profile::ReadInt(path, "preferences", "HEIGHT", 0), -480);
    EXPECT_EQ(profile::ReadInt(path, "Settings", "Stretch", 0), 1);
    EXPECT_EQ(profile::ReadInt(path, "Settings", "Missing", 7), 7);
    // A second write replaces one value and keeps the rest.
    ASSERT_TRUE(profile::WriteInts(path, {{"Preferences", "Width", 800}}));
    EXPECT_EQ(profile::ReadInt(path, "Preferences", "Width", 0), 800);
    EXPECT_EQ(profile::ReadInt(path, "Preferences", "Height", 0), -480);
    // Width changes in place: it still comes before Height rather than moving to the end of its
    // section.
    EXPECT_EQ(ReadAll(path), "[Preferences]\nWidth=800\nHeight=-480\n[Settings]\nStretch=1\n");
}

TEST(Win32Profile, ReadOnlyFileIsLeftAsItIs)
{
    const testwin::TemporaryFolder temporary;
    const std::string& folder = temporary.Path();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "\\Kept.ini";
    ASSERT_TRUE(profile::WriteInts(path, {{"Preferences", "Width", 640}}));
    ASSERT_TRUE(testwin::MakeReadOnly(path));
    EXPECT_FALSE(profile::WriteInts(path, {{"Preferences", "Width", 800}}));
    EXPECT_EQ(profile::ReadInt(path, "Preferences", "Width", 0), 640);
}

}  // namespace
