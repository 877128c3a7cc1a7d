# Runs the test-script driver on a script that must fail: the driver has to
# exit with 1 (not pass, not crash) and still run the lines after the failing one.
# When MESSAGE is given, the output must hold it.
execute_process(COMMAND "${DRIVER}" "${SCRIPT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "1")
  message(FATAL_ERROR "The driver answered '${rc}' where 1 was expected")
endif()
if(NOT out MATCHES "(^|\n)after\n")
  message(FATAL_ERROR "The lines after the failing one did not run")
endif()
if(DEFINED MESSAGE AND NOT out MATCHES "${MESSAGE}")
  message(FATAL_ERROR "The output lacks '${MESSAGE}'")
endif()
