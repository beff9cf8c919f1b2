/*
 * Checks how the saver's two options pass between the settings file and SaverSettings. WriteFile
 * puts raw text in place before a read, and ReadFile compares the whole text after a write, so the
 * section name, key order and line ends are held fixed too.
 */
#include "saver/saver_settings.h"

#include "framework/app.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

#include "tests/support/settings_file_test.h"

namespace {

// A configuration folder of its own and the saver's application title.
class SaverSettingsFile : public SettingsFileTest {
protected:
    SaverSettingsFile() : SettingsFileTest(kSaverTitle) {}
};

TEST_F(SaverSettingsFile, WithoutAFileStretchIsOnAndAccelerationOff)
{
    const SaverSettings settings = ReadSaverSettings(m_app);
    EXPECT_EQ(settings.stretch, 1);
    EXPECT_FALSE(settings.useHardwareAcceleration);
}

TEST_F(SaverSettingsFile, AnyNonZeroAccelerationComesBackAsOneAndStretchAsStored)
{
    WriteFile("[Options]\nStretch=7\nUseHWAcc=7\n");
    const SaverSettings settings = ReadSaverSettings(m_app);
    EXPECT_EQ(settings.stretch, 7);
    EXPECT_TRUE(settings.useHardwareAcceleration);
    WriteSaverSettings(m_app, settings);
    EXPECT_EQ(ReadFile(), "[Options]\nStretch=7\nUseHWAcc=1\n");
}

TEST_F(SaverSettingsFile, ClearedValuesAreWrittenAsZero)
{
    WriteFile("[Options]\nStretch=1\nUseHWAcc=1\n");
    // Both keys start at 1, so the zeros can only come from this write.
    WriteSaverSettings(m_app, SaverSettings{0, false});
    EXPECT_EQ(ReadFile(), "[Options]\nStretch=0\nUseHWAcc=0\n");
    const SaverSettings settings = ReadSaverSettings(m_app);
    EXPECT_EQ(settings.stretch, 0);
    EXPECT_FALSE(settings.useHardwareAcceleration);
}

TEST_F(SaverSettingsFile, ABrokenFileGivesTheDefaults)
{
    // Neither a word nor an empty value counts as a number: Stretch falls back to its default of
    // 1, not to 0.
    WriteFile("[Options]\nStretch=yes\nUseHWAcc=\n\x01\x02garbage");
    const SaverSettings settings = ReadSaverSettings(m_app);
    EXPECT_EQ(settings.stretch, 1);
    EXPECT_FALSE(settings.useHardwareAcceleration);
}

}  // namespace
