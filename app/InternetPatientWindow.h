#pragma once

#include <cstdint>

class TVaskMDIChild;

// Whether the child window is a server-patient window; if so, patientId
// becomes its patient.
bool IsInternetPatientWindow(TVaskMDIChild* child, int32_t& patientId);
