/*
 * Turns the argument list into a CommandLine in one pass, then checks what only the whole list can
 * show: the count of positional arguments and the required options. Values are stored as text, and
 * ParseIntOption later turns one into a number within a range. Misfits leave as UsageError.
 */
#include "tools/common/command_line.h"

#include "tools/common/nearest_name.h"
#include "tools/common/tool_error.h"

#include <charconv>

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::set<std::string>& valued,
                             const std::set<std::string>& flags, size_t positionalCount,
                             const std::set<std::string>& required)
{
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as a positional argument.
        if (arg.size() > 1 && arg[0] == '-') {
            if (line.Has(arg)) {
                throw UsageError(arg + " is given twice");
            }
            if (valued.count(arg) != 0) {
                if (i + 1 == args.size()) {
                    throw UsageError(arg + " needs a value");
                }
                // The next argument is taken whatever it looks like, so a value may itself start
                // with '-', as in a negative number.
                line.options[arg] = args[++i];
            } else if (flags.count(arg) != 0) {
                line.options[arg] = "";
            } else {
                std::vector<std::string> known(valued.begin(), valued.end());
                known.insert(known.end(), flags.begin(), flags.end());
                throw UsageError("unknown option " + arg + DidYouMean(arg, known));
            }
        } else {
            line.positional.push_back(arg);
        }
    }
    if (positionalCount != kAnyPositionalCount && line.positional.size() != positionalCount) {
        // Lists what was given, so one file expected and two given ends in "got 2 (a b)".
        std::string given;
        for (const std::string& arg : line.positional) {
            given += (given.empty() ? " (" : " ") + arg;
        }
        throw UsageError("expected " + std::to_string(positionalCount) + " file argument" +
                         (positionalCount == 1 ? "" : "s") + ", got " + std::to_string(line.positional.size()) +
                         (given.empty() ? "" : given + ")"));
    }
    for (const std::string& option : required) {
        if (!line.Has(option)) {
            throw UsageError(option + " is required");
        }
    }
    return line;
}

int ParseIntOption(const std::string& option, const std::string& value, int lowest, int highest)
{
    int number = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character that does not fit, so "12x" is caught by the end
    // pointer, while empty or overflowing text is caught by the error code.
    if (result.ec != std::errc() || result.ptr != value.data() + value.size() || number < lowest || number > highest) {
        throw UsageError(option + " must be a whole number " + std::to_string(lowest) + ".." + std::to_string(highest) +
                         ", not \"" + value + "\"");
    }
    return number;
}
