#pragma once

// Makes a write beyond the process's file-size limit fail with "File too
// large" instead of killing the program with SIGXFSZ, so that a save under
// such a limit is reported like any other failed save and no unsaved
// record is lost. Called once at start-up of every executable that saves.
void IgnoreFileSizeSignal();
