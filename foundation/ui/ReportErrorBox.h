#pragma once

// Shows the report engine's layout errors in the application's error box from
// now on. The program calls it once at start-up; the engine alone only logs them.
void InstallReportErrorBox();
