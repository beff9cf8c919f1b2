#pragma once

#include <functional>
#include <string>

// xscreensaver's settings file (~/.xscreensaver), edited whole: read and
// replaced under a lock, so that editors running at once each keep their
// change, and replaced at once, so that xscreensaver never reads half a
// file. A link stays a link: its target is edited.

// Refuses with a ToolError what cannot be edited: anything but a regular
// file (a folder, a FIFO, a device) or one far larger than settings are. A
// missing file passes: editing creates it.
void CheckSettingsFile(const std::string& path);

// Replaces the file's text by edit(text) unless that is the same, keeping
// the file's owner and permissions. Throws ToolError when it cannot.
void EditSettingsFile(const std::string& path, const std::function<std::string(const std::string&)>& edit);
