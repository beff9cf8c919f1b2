#pragma once

#include <string>
#include <string_view>

// Who may talk to the editor: whoever holds the token of the address it
// printed, through that very address.

// A fresh token: 128 random bits from the kernel as 32 hexadecimal digits.
// Throws ToolError when the kernel gives none.
std::string NewAccessToken();

// Whether `given` is the token, compared in a time that does not depend on
// where they differ.
bool SameToken(std::string_view given, std::string_view token);

// Whether a Host header names the editor itself: "127.0.0.1:PORT" or
// "localhost:PORT", so a page of another name that resolves to this machine
// gets no answer.
bool AllowedHost(std::string_view host, int port);
