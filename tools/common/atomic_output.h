#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// What a written file is for, which decides its permissions.
enum class OutputKind {
    Data,     // new: 0666 less the umask; an existing file keeps its permissions
    Program,  // new: 0777 less the umask; an existing file keeps its permissions
              // and may be run by whoever may read it
};

// A file that showtool writes whole or not at all. The bytes go to a new
// temporary file beside the target; Commit flushes it to the disk and
// renames it over the target. Until then, and whenever writing fails, the
// target stays as it was, and a failed or abandoned output removes its
// temporary. A target that is a symbolic link is replaced where the link
// leads, so the link stays.
class AtomicOutput {
public:
    // Creates the temporary for `path`. Throws ToolError "PATH: what is
    // wrong" when the target is no regular file, may not be written, or
    // its folder takes no new file.
    AtomicOutput(const std::string& path, OutputKind kind);
    // Removes the temporary unless Commit put it in place.
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // The stream into the temporary, and the temporary's path for writers
    // of their own.
    FILE* File() const { return m_file; }
    const std::string& TemporaryPath() const { return m_temporary; }

    // Appends bytes. Throws ToolError.
    void Write(const void* bytes, size_t size);
    // Flushes the temporary to the disk and puts it in place of the target.
    // Throws ToolError, leaving the target as it was.
    void Commit();

private:
    [[noreturn]] void Fail(int error);

    std::string m_path;       // as given, for messages
    std::string m_target;     // where the file goes, links followed
    std::string m_temporary;  // empty once renamed or removed
    FILE* m_file = nullptr;
};

// Writes a whole file through an AtomicOutput. Throws ToolError.
void WriteFileAtomically(const std::string& path, const void* bytes, size_t size, OutputKind kind = OutputKind::Data);
