/*
 * Keeps the two settings as integers in the application's profile; SetRegistryKey comes before the
 * first read.
 */
#include "saver/saver_settings.h"

#include "framework/app.h"

namespace {

constexpr const char* kSection = "Options";

}  // namespace

SaverSettings ReadSaverSettings(CWinApp& app)
{
    SaverSettings settings;
    // The struct's initial value is the default, so changing it there changes it here.
    settings.stretch = static_cast<int>(app.GetProfileInt(kSection, "Stretch", settings.stretch));
    settings.useHardwareAcceleration = app.GetProfileInt(kSection, "UseHWAcc", 0) != 0;
    return settings;
}

void WriteSaverSettings(CWinApp& app, const SaverSettings& settings)
{
    app.WriteProfileInt(kSection, "Stretch", settings.stretch);
    app.WriteProfileInt(kSection, "UseHWAcc", settings.useHardwareAcceleration ? 1 : 0);
}
