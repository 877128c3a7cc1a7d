# Fails, naming the README and line, where a README.md names a header that is not there, and,
# naming the header, where a header of the program's folders is not named in the README that
# covers its folder.
#   cmake -DROOT=<folder> -P CheckReadmes.cmake
# A README names a header by its path, in backticks or not (`DataSheet.h`, `entry/DataSheetGrid.h`,
# `#include "tests/support/TempFolder.h"`, a table's cell "| Graph.h |"). A path with a folder is found from ROOT or from the
# README's own folder (`widgets/ReportPrintDialog.h` in foundation/report/README.md); a bare file
# name is a header of a folder the README covers. A README covers its own folder and every folder
# below it that has no README of its own: foundation/report/README.md covers
# foundation/report/widgets/, while windows/README.md leaves windows/entry/ to
# windows/entry/README.md. Every README under ROOT that git tracks or would track is read, but for
# the layout checks' own fixtures (tests/layout/); every header of foundation/, record/,
# analysis/, graphs/, reports/, session/, entry/, server/, epr/, testscript/, windows/ and app/
# must be named in the README that covers it.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/LayoutFaults.cmake)

set(program_folders foundation record analysis graphs reports session entry server epr testscript windows app)
set(not_fixtures ":(exclude)tests/layout")

layout_files(readmes "README.md" "*/README.md" ${not_fixtures})
layout_files(headers "*.h" ${not_fixtures})

# The README that covers a repository path's folder, or "" when none does.
function(covering_readme path out)
  get_filename_component(folder "${path}" DIRECTORY)
  while(TRUE)
    if(folder STREQUAL "")
      set(readme README.md)
    else()
      set(readme "${folder}/README.md")
    endif()
    if(readme IN_LIST readmes)
      set(${out} "${readme}" PARENT_SCOPE)
      return()
    endif()
    if(folder STREQUAL "")
      break()
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The file names of the headers each README covers: covered_<README as an identifier>.
foreach(header IN LISTS headers)
  covering_readme("${header}" readme)
  if(readme)
    string(MAKE_C_IDENTIFIER "${readme}" id)
    get_filename_component(name "${header}" NAME)
    list(APPEND covered_${id} "${name}")
  endif()
endforeach()

# The headers each README names (named_<README as an identifier>), and those that are not there.
set(faults "")
layout_grep(lines "\\.h([^A-Za-z0-9_]|$)" "README.md" "*/README.md" ${not_fixtures})
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^:]+):([0-9]+):(.*)$")
    continue()
  endif()
  set(readme "${CMAKE_MATCH_1}")
  set(where "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
  set(text "${CMAKE_MATCH_3}")
  get_filename_component(folder "${readme}" DIRECTORY)
  string(MAKE_C_IDENTIFIER "${readme}" id)
  string(REGEX MATCHALL "[A-Za-z0-9_./-]+\\.h[A-Za-z0-9_]*" paths "${text}")
  foreach(path IN LISTS paths)
    if(NOT path MATCHES "\\.h$")
      continue()
    endif()
    list(APPEND named_${id} "${path}")
    if(path MATCHES "/")
      if(EXISTS "${ROOT}/${path}" OR (folder AND EXISTS "${ROOT}/${folder}/${path}"))
        continue()
      endif()
    elseif(path IN_LIST covered_${id})
      continue()
    endif()
    list(APPEND faults "${where}: ${path} names no header")
  endforeach()
endforeach()

foreach(header IN LISTS headers)
  if(NOT header MATCHES "^([a-z]+)/" OR NOT CMAKE_MATCH_1 IN_LIST program_folders)
    continue()
  endif()
  covering_readme("${header}" readme)
  if(NOT readme)
    list(APPEND faults "${header}: no README covers its folder")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${readme}" id)
  get_filename_component(folder "${readme}" DIRECTORY)
  get_filename_component(name "${header}" NAME)
  file(RELATIVE_PATH inside "${ROOT}/${folder}" "${ROOT}/${header}")
  if(NOT name IN_LIST named_${id} AND NOT inside IN_LIST named_${id} AND NOT header IN_LIST named_${id})
    list(APPEND faults "${header}: not named in ${readme}")
  endif()
endforeach()

layout_fail_on("${faults}" "README fault(s): headers named that are not there, or not named where they should be")
