#include "show/show_opening.h"

#include "show/payload_locator.h"
#include "show/payload_offset_record.h"
#include "show/show_file_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

OpenedShow Failure(ShowOpening outcome, const std::string& path, const std::string& why)
{
    return {outcome, path + ": " + why};
}

// Whether the file begins, after white space, with '{': a show description.
bool LooksLikeJson(const char* path)
{
    PayloadReader reader;
    if (!reader.Open(path)) {
        return false;
    }
    char first = ' ';
    while (!reader.Failed() && (first == ' ' || (first >= '\t' && first <= '\r'))) {
        reader.Read(&first, 1, 1);
    }
    return !reader.Failed() && first == '{';
}

// Why a file holds no payload at all.
OpenedShow NoPayload(const char* path, bool ownProgram)
{
    if (ownProgram) {
        return Failure(ShowOpening::NotAShow, path,
                       "no show is appended to this program (play one with --show FILE, or append one with "
                       "showtool bundle)");
    }
    if (LooksLikeJson(path)) {
        return Failure(ShowOpening::NotAShow, path,
                       "a show description, not a show (build the show from it first with showtool build)");
    }
    return Failure(ShowOpening::NotAShow, path, "holds no show");
}

// Why the payload at `offset` cannot be read: a show without the player's
// panel record (made for the screen saver) reads completely without it.
OpenedShow UnreadablePayload(const char* path, int64_t offset, bool withPanel)
{
    if (withPanel) {
        PayloadReader reader;
        Show withoutPanel;
        if (reader.Open(path) && reader.Seek(offset, SEEK_SET) &&
            ShowFileReader().ReadShow(reader, withoutPanel, nullptr) && reader.Position() == reader.Length()) {
            return Failure(ShowOpening::NotAShow, path,
                           "a show for the screen saver: it has no panel record, which the player needs");
        }
    }
    return Failure(ShowOpening::NotAShow, path, "the show is damaged (cut short, or with values no show can hold)");
}

}  // namespace

std::string ShowFileProblem(const char* path)
{
    // A pipe, a folder or a device: refused before it is opened, as opening
    // a pipe waits for a writer.
    struct stat info {};
    if (stat(path, &info) != 0) {
        return std::string(path) + ": " + std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return std::string(path) + ": not a regular file (a show is read from a file)";
    }
    PayloadReader reader;
    if (!reader.Open(path)) {
        return std::string(path) + ": " + std::strerror(errno);
    }
    return {};
}

OpenedShow OpenShow(PayloadReader& reader, const char* path, bool ownProgram, Show& show, PanelStyle* panel)
{
    const std::string problem = ShowFileProblem(path);
    if (!problem.empty()) {
        return {ShowOpening::FileUnusable, problem};
    }
    if (!reader.Open(path)) {
        return Failure(ShowOpening::FileUnusable, path, std::strerror(errno));
    }
    const int64_t offset = ownProgram ? int64_t(g_payloadOffsetRecord.offset) : LocatePayload(path);
    if (offset < 0 || offset >= reader.Length()) {
        reader.Close();
        return NoPayload(path, ownProgram);
    }
    if (!reader.Seek(offset, SEEK_SET) || !ShowFileReader().ReadShow(reader, show, panel)) {
        return UnreadablePayload(path, offset, panel != nullptr);
    }
    return {};
}
