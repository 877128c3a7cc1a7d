# Helpers that give every library, test and benchmark target the same shape.
# Sources are picked up by folder, so adding a file needs no edit here.

set(TARVO_PCH_CORE <QString> <QStringList> <QList> <QHash> <QObject> <memory> <vector> <string> <functional>)
# Targets of windows and dialogs add the widget headers nearly every one of their files reads
# (a fifth of a window's compile time); the dialog toolkit compiles them first.
set(TARVO_PCH_WIDGETS <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QCheckBox>
    <QBoxLayout> <QGridLayout> <QTreeWidget> <QTabWidget> <QApplication> <QPainter>)

# tarvo_precompiled_header_checksum(<target> <headers>...)
# Clang writes the absolute path of the build folder into a precompiled header, so the compiler
# cache, hashing the header, would miss every object of a clone in another folder. The cache
# takes the header's checksum from a .sum file beside it instead (pch_external_checksum): a hash
# of what the header is made from (compiler, build type and flags, the Qt, GoogleTest and
# standard library versions, the build's CMake files and the headers' names), written at every
# configure.
function(tarvo_precompiled_header_checksum target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(inputs "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_CXX_COMPILER}"
             "${CMAKE_BUILD_TYPE} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}}"
             "${TARVO_SANITIZE} ${TARVO_WERROR} ${TARVO_FUZZ} ${Qt6_VERSION} ${GTest_VERSION}"
             "${target} ${ARGN}")
  file(GLOB standard_library LIST_DIRECTORIES true /usr/include/c++/*)
  list(APPEND inputs "${standard_library}")
  foreach(file CMakeLists.txt cmake/TarvoTargets.cmake tests/CMakeLists.txt)
    file(READ "${PROJECT_SOURCE_DIR}/${file}" content)
    list(APPEND inputs "${content}")
  endforeach()
  string(SHA256 sum "${inputs}")
  get_target_property(binary_dir ${target} BINARY_DIR)
  file(WRITE "${binary_dir}/CMakeFiles/${target}.dir/cmake_pch.hxx.pch.sum" "${sum}\n")
endfunction()

# tarvo_precompiled_headers(<target> <first> <headers>...)
# The precompiled headers of <target>: <first> compiles them, every later target of its kind
# uses that one, as their compile lines match (a mismatch fails the build through -Winvalid-pch).
function(tarvo_precompiled_headers target first)
  if(target STREQUAL first)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    tarvo_precompiled_header_checksum(${target} ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM ${first})
  endif()
endfunction()

# tarvo_library(<target> FOLDER <dir> [RECURSE] [WIDGETS] [EXCLUDE <files>...] [LINKS <targets>...])
# A static library from every .cpp and .h file directly in <dir>, or anywhere below it with
# RECURSE. EXCLUDE names files of <dir> (relative to it) that belong to another target,
# such as a program's main. WIDGETS: a library of windows, precompiling the widget headers too.
function(tarvo_library target)
  cmake_parse_arguments(ARG "RECURSE;WIDGETS" "FOLDER" "EXCLUDE;LINKS" ${ARGN})
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}")
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  endif()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${folder}/${excluded}")
  endforeach()
  if(NOT sources)
    # A folder whose first code has not landed yet: an empty stand-in keeps the link lines valid.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  if(ARG_WIDGETS)
    tarvo_precompiled_headers(${target} tarvo_foundation_ui ${TARVO_PCH_CORE} ${TARVO_PCH_WIDGETS})
  else()
    tarvo_precompiled_headers(${target} tarvo_foundation ${TARVO_PCH_CORE})
  endif()
endfunction()

# tarvo_test(<target> FOLDER <dir> LABEL <label> [WIDGETS] [SHARDS <n>] [TIMEOUT <s>] [LINKS <targets>...])
# One GoogleTest executable from every .cpp in tests/<dir>. ctest runs it as <n> entries
# <target>.<i>/<n>, each a gtest shard in one process, with label <label>; a failure prints
# the failing test's name and message. One test alone: <target> --gtest_filter=Suite.Name.
# WIDGETS: tests of windows, precompiling the widget headers too; their shards may take 300 s, as
# a busy two-core machine runs a shard of window tests several times slower than an idle one.
function(tarvo_test target)
  cmake_parse_arguments(ARG "WIDGETS" "FOLDER;LABEL;SHARDS;TIMEOUT" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp")
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 2)
  endif()
  if(NOT ARG_TIMEOUT)
    if(ARG_WIDGETS)
      set(ARG_TIMEOUT 300)
    else()
      set(ARG_TIMEOUT 120)
    endif()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tarvo_test_support ${ARG_LINKS})
  if(ARG_WIDGETS)
    tarvo_precompiled_headers(${target} test_foundation_ui ${TARVO_PCH_CORE} ${TARVO_PCH_WIDGETS} <gtest/gtest.h>)
  else()
    tarvo_precompiled_headers(${target} test_foundation ${TARVO_PCH_CORE} <gtest/gtest.h>)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(entry ${target}.${shard}/${ARG_SHARDS})
    add_test(NAME ${entry} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${entry} PROPERTIES
      LABELS ${ARG_LABEL}
      TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# tarvo_bench(<target> SOURCES <files>... [LINKS <targets>...] [APPLICATION] [CTEST])
# Compiled in every build with tests; with CTEST it is also a ctest entry (label bench) of the
# Release benchmark build (TARVO_BENCH), failing when a benchmark reports an error. With
# APPLICATION its main (bench/BenchApplicationMain.cpp) runs the benchmarks inside an offscreen
# QApplication that ends before the program's statics do.
function(tarvo_bench target)
  cmake_parse_arguments(ARG "CTEST;APPLICATION" "" "SOURCES;LINKS" ${ARGN})
  if(ARG_APPLICATION)
    add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/bench/BenchApplicationMain.cpp)
    target_link_libraries(${target} PRIVATE benchmark::benchmark Qt6::Widgets ${ARG_LINKS})
  else()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE benchmark::benchmark_main ${ARG_LINKS})
  endif()
  if(ARG_CTEST AND TARVO_BENCH)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS bench FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
  endif()
endfunction()
