# What the layout checks share, for scripts run with cmake -P.

# The lines "file:line:text" of the files under ROOT that git tracks or would track, of the
# pathspecs given, that match the extended regular expression pattern, as a list (a semicolon of
# a line stands as @SEMICOLON@).
function(layout_grep out pattern)
  execute_process(
    COMMAND git grep --untracked -n -E "${pattern}" -- ${ARGN}
    WORKING_DIRECTORY "${ROOT}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE found ERROR_VARIABLE error)
  # git grep answers 1 when nothing matches.
  if(NOT rc EQUAL 0 AND NOT rc EQUAL 1)
    message(FATAL_ERROR "git grep failed in '${ROOT}': ${error}")
  endif()
  string(REPLACE ";" "@SEMICOLON@" found "${found}")
  string(REPLACE "\n" ";" found "${found}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The files under ROOT that git tracks or would track, of the pathspecs given, as a list of paths
# relative to ROOT; a file deleted in the working tree but not yet from the index is left out.
function(layout_files out)
  execute_process(
    COMMAND git ls-files --cached --others --exclude-standard -- ${ARGN}
    WORKING_DIRECTORY "${ROOT}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE listed ERROR_VARIABLE error)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in '${ROOT}': ${error}")
  endif()
  string(REPLACE "\n" ";" listed "${listed}")
  set(files "")
  foreach(file IN LISTS listed)
    if(file AND EXISTS "${ROOT}/${file}")
      list(APPEND files "${file}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Tells each fault, then fails with "<count> <summary>"; nothing when there is none.
function(layout_fail_on faults summary)
  if(NOT faults)
    return()
  endif()
  foreach(fault IN LISTS faults)
    string(REPLACE "@SEMICOLON@" ";" fault "${fault}")
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} ${summary}")
endfunction()
