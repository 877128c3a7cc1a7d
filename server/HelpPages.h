#pragma once

// Addresses of the help pages the server messages link to. Empty until the
// program has help pages; an empty link shows nothing.
inline constexpr const char* HelpPageServerAddress = "";
// Why the record server cannot be reached, and what to do about it.
inline constexpr const char* HelpPageConnectionProblems = "";
// The server has forgotten the log-on.
inline constexpr const char* HelpPageLostLogOn = "";
// The personal-details file: where it is, and what its messages mean.
inline constexpr const char* HelpPagePersonalDetailsFile = "";
