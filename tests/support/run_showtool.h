#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One run of a program: its exit status and what it printed.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with the arguments (no shell quoting needed) and waits.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args);
RunResult RunShowtool(const std::vector<std::string>& args);

// A fresh temporary folder, removed with everything in it with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
