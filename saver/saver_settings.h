#pragma once

class CWinApp;

// The screen saver's two per-user settings, in the section "Options" of the
// profile under the key "Harnobel".
struct SaverSettings {
    int stretch = 1;  // fit the show to the screen, keeping its aspect ratio
    bool useHardwareAcceleration = false;
};

constexpr const char* kSaverRegistryKey = "Harnobel";
constexpr const char* kSaverTitle = "Orvendi";

// Reads "Stretch" (default 1) and "UseHWAcc" (default 0, any other value is true).
SaverSettings ReadSaverSettings(CWinApp& app);
// Writes both values; "UseHWAcc" as 0 or 1.
void WriteSaverSettings(CWinApp& app, const SaverSettings& settings);
