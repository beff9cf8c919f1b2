#pragma once

#include <string>
#include <vector>

// The commands of showtool. Each takes the arguments after its name, returns
// the exit status, and throws ToolError or UsageError to refuse.
struct Command {
    const char* name;
    const char* usage;  // the synopsis and what the command does
    int (*run)(const std::vector<std::string>& args);
};

int RunBuild(const std::vector<std::string>& args);
int RunBundle(const std::vector<std::string>& args);
int RunInfo(const std::vector<std::string>& args);
int RunPlaylist(const std::vector<std::string>& args);
int RunExtract(const std::vector<std::string>& args);
int RunMesh(const std::vector<std::string>& args);
int RunPrepare(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunScreensaver(const std::vector<std::string>& args);
int RunSuggest(const std::vector<std::string>& args);
int RunNew(const std::vector<std::string>& args);
int RunEdit(const std::vector<std::string>& args);

extern const char kBuildUsage[];
extern const char kBundleUsage[];
extern const char kInfoUsage[];
extern const char kPlaylistUsage[];
extern const char kExtractUsage[];
extern const char kMeshUsage[];
extern const char kPrepareUsage[];
extern const char kRenderUsage[];
extern const char kScreensaverUsage[];
extern const char kSuggestUsage[];
extern const char kNewUsage[];
extern const char kEditUsage[];
