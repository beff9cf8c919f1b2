#pragma once

#include <stdexcept>
#include <string>

// A refusal of showtool: the message names the file and what is wrong. It
// ends the command with one line on standard error and exit status 1.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command line that does not fit the command: exit status 2 with the usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
