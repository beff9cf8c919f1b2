/*
 * Runs a program to its end with its output sent to files in a temporary folder, then returns
 * their contents with the exit status. The other functions read and write whole files in binary
 * mode, so bytes pass through unchanged.
 */
#include "tests/support/run_showtool.h"

#include "tests/support/child_process.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A file that cannot be opened reads as empty text.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args)
{
    TempFolder folder;
    const std::string outPath = folder / "out";
    const std::string errPath = folder / "err";
    std::vector<std::string> command{program};
    command.insert(command.end(), args.begin(), args.end());
    RunResult result;
    // The empty first path leaves the program the test's own standard input. Files, unlike pipes,
    // take large output without anyone reading along, so waiting first cannot block the program.
    const pid_t pid = StartChild(command, {"", outPath, errPath});
    if (pid > 0) {
        result.status = WaitChild(pid);
    }
    // Has to happen before the return, when folder is destroyed and its files go with it. If the
    // program did not start, status is still -1.
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    return result;
}

RunResult RunShowtool(const std::vector<std::string>& args)
{
    return RunProgram(SHOWTOOL, args);
}

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/showtool-test-XXXXXX";
    m_path = mkdtemp(pattern);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code form reports a failed removal there instead of throwing out of a destructor.
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
}
