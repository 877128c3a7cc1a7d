# Fails, naming the file and line, where a source or test file includes a header of a folder
# above its own, where a window of one area of windows/ includes another area's windows (base/
# is below every area, and includes none of them), where a "../" in an include leaves the
# including file's folder, or where a headless folder includes a Qt Widgets header or a folder
# that may use them (foundation/report/widgets, foundation/ui).
#   cmake -DROOT=<folder> -DWIDGETS_DIR=<QtWidgets headers> -DGUI_DIR=<QtGui headers> -P CheckLayering.cmake
# Every .cpp and .h under ROOT that git tracks or would track is read, and both forms of
# include: "..." and <...>. The header is found as the compiler finds it: a quoted one beside
# the including file first (a bare file name, or a path that starts with "./" or "../", is always
# read from there), else from ROOT. An include the check cannot read (a name made by a macro, a
# comment before the name) fails, and so does a "./" or "../" after the first name of a path,
# which the compiler resolves through folders the check does not see. tests/<folder>/ counts as
# <folder>, and tests/foundation/ as foundation/core. The tests of a headless folder may print
# what they test into a PDF file on the printer of foundation/report/widgets (its print target and
# page-setup dialog): the printer is a device to them, as QPrinter itself is.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/LayoutFaults.cmake)

# From the bottom up; a folder may include its own folder and those before it.
set(layers foundation/core foundation/report foundation/report/widgets foundation/ui record analysis graphs
    reports session entry server epr testscript windows app)
# The folders that may use Qt Widgets; every other one is headless.
set(windowed foundation/report/widgets foundation/ui windows app)
# The printer's headers that the tests of headless folders may include.
set(test_printer foundation/report/widgets/ReportPrinterTarget.h foundation/report/widgets/ReportPageSetupDialog.h)

# The layer a repository path (a file, or a header as included) belongs to, or "" for none.
function(layer_of path out)
  string(REGEX REPLACE "^tests/" "" path "${path}")
  if(path MATCHES "^foundation/report/widgets/")
    set(layer foundation/report/widgets)
  elseif(path MATCHES "^foundation/(report|ui)/")
    set(layer "foundation/${CMAKE_MATCH_1}")
  elseif(path MATCHES "^foundation/")
    set(layer foundation/core)
  elseif(path MATCHES "^([a-z]+)/" AND CMAKE_MATCH_1 IN_LIST layers)
    set(layer "${CMAKE_MATCH_1}")
  else()
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The area of windows/ a repository path belongs to (base, entry ...), or "" outside one.
function(area_of path out)
  if(path MATCHES "^(tests/)?windows/([a-z]+)/")
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The folder a file's relative includes must stay in: its layer's or its area's folder, with
# tests/ in front for a test file ("tests/windows/entry/", "record/").
function(folder_of path out)
  if(path MATCHES "^((tests/)?(foundation|windows)/[a-z]+/)")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^((tests/)?[a-z]+/)")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Widgets headers are those of QtWidgets that QtGui does not also provide.
file(GLOB widgets_headers RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
file(GLOB gui_headers RELATIVE "${GUI_DIR}" "${GUI_DIR}/*")
if(NOT widgets_headers)
  message(FATAL_ERROR "No Qt Widgets headers in '${WIDGETS_DIR}'")
endif()
list(REMOVE_ITEM widgets_headers ${gui_headers})

layout_grep(found "^[[:space:]]*#[[:space:]]*include" "*.cpp" "*.h")
set(faults "")
foreach(line IN LISTS found)
  if(NOT line MATCHES "^([^:]+):([0-9]+):(.*)$")
    continue()
  endif()
  set(file "${CMAKE_MATCH_1}")
  set(where "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
  set(text "${CMAKE_MATCH_3}")
  layer_of("${file}" own)
  if(own STREQUAL "")
    continue()
  endif()
  list(FIND layers "${own}" own_rank)

  if(text MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
    set(quoted TRUE)
  elseif(text MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
    set(quoted FALSE)
  else()
    string(STRIP "${text}" text)
    list(APPEND faults "${where}: ${text} names no header the check can read \
(an include names its header in quotes or angle brackets, with nothing before it)")
    continue()
  endif()
  set(header "${CMAKE_MATCH_1}")

  # Only a quoted path may start with "./" and "../"; past its first name no path has them.
  set(named "${header}")
  if(quoted AND header MATCHES "^(\\.\\.?/)+")
    string(LENGTH "${CMAKE_MATCH_0}" start)
    string(SUBSTRING "${header}" ${start} -1 named)
  endif()
  if(named MATCHES "(^|/)\\.\\.?(/|$)")
    list(APPEND faults "${where}: ${header} has ./ or ../ inside its path \
(a header is named from the top of the tree, or from its own folder by a path that starts with them)")
    continue()
  endif()

  # The header as a path from ROOT: the compiler looks for a quoted one beside the including
  # file first, and that is where a relative path or a bare file name is found.
  cmake_path(GET file PARENT_PATH folder)
  set(beside "${folder}/${header}")
  set(relative FALSE)
  if(quoted AND (NOT named STREQUAL header OR NOT header MATCHES "/" OR EXISTS "${ROOT}/${beside}"))
    set(relative TRUE)
    set(target "${beside}")
  else()
    set(target "${header}")
  endif()
  cmake_path(NORMAL_PATH target)

  layer_of("${target}" included)
  if(NOT included STREQUAL "")
    list(FIND layers "${included}" included_rank)
    if(included_rank GREATER own_rank AND NOT (file MATCHES "^tests/" AND target IN_LIST test_printer))
      list(APPEND faults "${where}: ${own} includes ${header} from ${included}, a folder above it")
      continue()
    endif()
  endif()

  area_of("${file}" own_area)
  area_of("${target}" included_area)
  if(NOT own_area STREQUAL "" AND NOT included_area STREQUAL ""
     AND NOT included_area STREQUAL own_area AND NOT included_area STREQUAL "base")
    if(own_area STREQUAL "base")
      list(APPEND faults
        "${where}: windows/base includes ${header} from windows/${included_area}, an area above it")
    else()
      list(APPEND faults "${where}: windows/${own_area} includes ${header} from windows/${included_area}, \
another area (its windows are reached through an opener in windows/base)")
    endif()
    continue()
  endif()

  folder_of("${file}" own_folder)
  string(FIND "${target}" "${own_folder}" at)
  if(relative AND NOT at EQUAL 0)
    list(APPEND faults "${where}: ${header} leaves ${own_folder} through ../ \
(a header of another folder is named from the top of the tree)")
    continue()
  endif()

  if(NOT own IN_LIST windowed AND NOT (file MATCHES "^tests/" AND target IN_LIST test_printer))
    string(REGEX REPLACE "^QtWidgets/" "" name "${header}")
    if(included IN_LIST windowed OR header MATCHES "^QtWidgets/" OR name IN_LIST widgets_headers)
      list(APPEND faults "${where}: the headless folder ${own} includes ${header}, which needs Qt Widgets")
    endif()
  endif()
endforeach()

layout_fail_on("${faults}" "include(s) break the folder layering")
