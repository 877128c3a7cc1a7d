#pragma once

// Addresses of the help pages the server messages link to. Empty until the
// program has help pages; an empty link shows nothing.
inline constexpr const char* HelpPageServerAddress = "";
