# Fails, naming each file, where a tracked (or new, not ignored) C++ file differs from what
# clang-format makes of it with the repository's .clang-format.
#   cmake -DROOT=<repository> -DCLANG_FORMAT=<clang-format program> -P CheckFormat.cmake
# `clang-format -i <file>` puts a file right.
cmake_minimum_required(VERSION 3.25)

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format was not found when the build was configured; script/bootstrap installs it")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/LayoutFaults.cmake)
layout_files(files "*.cpp" "*.h")

execute_process(
  COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
  WORKING_DIRECTORY "${ROOT}"
  RESULT_VARIABLE rc ERROR_VARIABLE report)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" drifting "${report}")
  string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted" "" drifting "${drifting}")
  list(REMOVE_DUPLICATES drifting)
  message(NOTICE "${report}")
  list(JOIN drifting "\n  " names)
  message(FATAL_ERROR "Not formatted as .clang-format says (clang-format -i puts them right):\n  ${names}")
endif()
