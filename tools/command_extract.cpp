// showtool extract: the JSON description and photos of a payload.
#include "show/payload_format.h"
#include "tools/commands.h"
#include "tools/common/atomic_output.h"
#include "tools/common/command_line.h"
#include "tools/common/output_folder.h"
#include "tools/common/tool_error.h"
#include "tools/description/show_description_writer.h"
#include "tools/inspect/loaded_show.h"
#include "tools/photos/photo_io.h"

#include <algorithm>

// Loads a show and writes it back as a description with pictures beside it. DescribeShow builds
// the JSON and is handed a callback that stores a picture in the output folder and returns its
// file name for the JSON to refer to. The description is written last, after the conversion has
// succeeded.
const char kExtractUsage[] =
    "showtool extract FILE -o DIR\n"
    "    Writes DIR/show.json and the show's pictures as PNG files into DIR, so\n"
    "    that showtool build DIR/show.json gives back the same payload.\n"
    "\n"
    "  -o DIR    the folder to write into, made when missing (required); files\n"
    "            of the same names in it are replaced\n";

int RunExtract(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {"-o"}, {}, 1, {"-o"});
    const std::string& path = line.positional[0];
    const auto loaded = LoadShow(path);
    const OutputFolder folder(line.Value("-o"), {{path, "the show being extracted"}});
    // The callback holds the folder by reference, so the folder must outlive the DescribeShow
    // call. A stem "a" gives the file and the returned name "a.png", relative to the folder.
    const PictureSaver save = [&folder](const Raster& picture, const std::string& stem) {
        const std::string file = stem + ".png";
        WritePng(picture, folder, file);
        return file;
    };
    // Later versions read the same as the current one.
    const int32_t version = std::min(loaded->version, payload_format::kCurrentVersion);
    Json description;
    // The refusal is thrown again with the path in front, so that the message says which show it
    // concerns.
    try {
        description = DescribeShow(loaded->show, loaded->panel.get(), version, save);
    } catch (const ToolError& refusal) {
        throw ToolError(path + ": " + refusal.what());
    }
    const std::string text = description.dump(2) + "\n";
    WriteFileAtomically(folder, "show.json", text.data(), text.size());
    return 0;
}
