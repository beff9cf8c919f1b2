/*
 * Gives each test a new temporary folder through XDG_CONFIG_HOME, and names in File() the .ini
 * file that tests write beforehand or read back.
 */
#pragma once

#include "framework/app.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Each test gets its own configuration folder and an application object
// keeping its settings under "Harnobel" with the given title.
class SettingsFileTest : public testing::Test {
protected:
    explicit SettingsFileTest(const char* title) : m_app(title), m_title(title) {}

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
        char pattern[] = "/tmp/settings_file_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app.SetRegistryKey("Harnobel");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path File() const { return m_dir / "Harnobel" / (m_title + ".ini"); }

    void WriteFile(const std::string& text)
    {
        // An ofstream creates the file but no folders, so the parent has to exist first.
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << text;
    }

    // A file that cannot be opened reads as an empty string.
    std::string ReadFile() const
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_dir;
    CWinApp m_app;

private:
    std::string m_title;
};
