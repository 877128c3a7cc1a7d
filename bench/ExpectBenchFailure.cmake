# script/bench run on a program one of whose benchmarks reports an error must fail, naming that
# benchmark and not the one that passed.
execute_process(COMMAND "${SCRIPT}" --run "${PROGRAM}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "script/bench answered 0 for a benchmark that reported an error")
endif()
if(NOT err MATCHES "1 benchmark\\(s\\) failed:\n +[^ ]+: BM_ReportsAnError[^ ]* 'mean 9.0 ms is beyond 5 x the target'")
  message(FATAL_ERROR "script/bench did not name the benchmark that reported an error")
endif()
if(err MATCHES "BM_Passes")
  message(FATAL_ERROR "script/bench named a benchmark that passed")
endif()
