#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The arguments of one command: its positional arguments and its options.
struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // a flag maps to an empty value

    bool Has(const std::string& option) const { return options.count(option) != 0; }
    const std::string& Value(const std::string& option) const { return options.at(option); }
};

// A positionalCount that takes any number of positional arguments.
inline constexpr size_t kAnyPositionalCount = static_cast<size_t>(-1);

// Splits the arguments. Options that take a value are in `valued`, bare
// flags in `flags`; anything else starting with '-' is a usage error, and so
// is a count of positional arguments other than `positionalCount` or a
// missing option named in `required`.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::set<std::string>& valued,
                             const std::set<std::string>& flags, size_t positionalCount,
                             const std::set<std::string>& required);

// A whole number option value within lowest..highest, else a usage error.
int ParseIntOption(const std::string& option, const std::string& value, int lowest, int highest);
