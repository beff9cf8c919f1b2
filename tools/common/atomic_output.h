#pragma once

#include <sys/stat.h>
#include <cstddef>
#include <cstdio>
#include <string>

// What a written file is for, which decides its permissions.
enum class OutputKind {
    Data,     // new: 0666 less the umask; an existing file keeps its permissions
    Program,  // new: 0777 less the umask; an existing file keeps its permissions
              // and may be run by whoever may read it
};

class OutputFolder;

// A file that showtool writes whole or not at all. The bytes go to a new
// temporary file beside the target; Commit flushes it to the disk and
// renames it over the target. Until then, and whenever writing fails, the
// target stays as it was, and a failed or abandoned output removes its
// temporary. Where the file system allows, the temporary has no name until
// Commit (or until its path is asked for), so that a program killed while
// writing leaves nothing behind. A target named on the command line that is a symbolic link is
// replaced where the link leads, so the link stays; a file written into an
// output folder replaces a link of its name instead.
class AtomicOutput {
public:
    // Creates the temporary for `path`. Throws ToolError "PATH: what is
    // wrong" when the target is no regular file, may not be written, or
    // its folder takes no new file.
    AtomicOutput(const std::string& path, OutputKind kind);
    // The same for the file `name` in the folder, refused when it is one of
    // the folder's inputs (OutputFolder::RefuseInputAt).
    AtomicOutput(const OutputFolder& folder, const std::string& name, OutputKind kind);
    // Removes the temporary unless Commit put it in place.
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // The stream into the temporary, and the temporary's path for writers
    // of their own (which names it). The path throws ToolError.
    FILE* File() const { return m_file; }
    const std::string& TemporaryPath();

    // Appends bytes. Throws ToolError.
    void Write(const void* bytes, size_t size);
    // Flushes the temporary to the disk and puts it in place of the target.
    // Throws ToolError, leaving the target as it was.
    void Commit();

private:
    // Creates the temporary beside the target, which `existing` describes
    // when there is one.
    void CreateTemporary(const struct stat* existing, OutputKind kind);
    // Gives a temporary without a name one beside the target.
    void NameTemporary();
    [[noreturn]] void Fail(int error);

    std::string m_path;           // as given, for messages
    int m_folder = -1;            // the target's folder
    bool m_ownsFolder = false;    // opened here, so closed here
    std::string m_name;           // the target's name in its folder
    bool m_unnamed = false;       // the temporary is a file without a name yet
    std::string m_temporaryName;  // in the same folder; empty while unnamed and once renamed or removed
    std::string m_temporary;      // its path once named; the folder's path and "/" before
    FILE* m_file = nullptr;
};

// Removes what outputs to `path` (its links followed) left beside it when
// their program was killed in the moment between naming their temporary
// and putting it in place. A program writing `path` at this very moment
// may find its temporary gone and fail, leaving `path` as it was.
void RemoveLeftTemporaries(const std::string& path);

// Writes a whole file through an AtomicOutput. Throws ToolError.
void WriteFileAtomically(const std::string& path, const void* bytes, size_t size, OutputKind kind = OutputKind::Data);
void WriteFileAtomically(const OutputFolder& folder, const std::string& name, const void* bytes, size_t size);
