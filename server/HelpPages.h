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
// Problems sending a request to the record server, and receiving its answer.
inline constexpr const char* HelpPageSendingToServer = "";
inline constexpr const char* HelpPageReceivingFromServer = "";
// Why the record server must not learn who a patient is.
inline constexpr const char* HelpPageAnonymity = "";
// The backups kept on this computer of records that could not be sent.
inline constexpr const char* HelpPageLocalRecordBackups = "";
