# Fails, naming the file and line, where a window or the main window connects a signal other than
# through ConnectGuarded (foundation/ui/ConnectGuarded.h), the one connect that keeps an error
# escaping a handler from unwinding through Qt and shows it as "Unexpected Error: ".
#   cmake -DROOT=<folder> -P CheckGuardedConnect.cmake
# Every .cpp and .h under ROOT's windows/ and app/ that git tracks or would track is read.

cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND git grep --untracked -n -E "(^|[^A-Za-z0-9_:.>])(QObject::)?connect\\("
          -- "windows/*.cpp" "windows/*.h" "app/*.cpp" "app/*.h"
  WORKING_DIRECTORY "${ROOT}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE found ERROR_VARIABLE error)
# git grep answers 1 when nothing matches.
if(NOT rc EQUAL 0 AND NOT rc EQUAL 1)
  message(FATAL_ERROR "git grep failed in '${ROOT}': ${error}")
endif()

# Semicolons in the code stand aside while the lines are a list.
string(REPLACE ";" "@SEMICOLON@" found "${found}")
string(REPLACE "\n" ";" found "${found}")
set(faults "")
foreach(line IN LISTS found)
  if(NOT line MATCHES "^([^:]+:[0-9]+):(.*)$")
    continue()
  endif()
  set(where "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  # A comment may name Qt's connect.
  if(text MATCHES "^[ \t]*//")
    continue()
  endif()
  string(STRIP "${text}" text)
  list(APPEND faults "${where}: ${text}")
endforeach()

if(faults)
  foreach(fault IN LISTS faults)
    string(REPLACE "@SEMICOLON@" ";" fault "${fault}")
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} connect(s) bypass ConnectGuarded")
endif()
