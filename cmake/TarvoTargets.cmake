# Helpers that give every library, test and benchmark target the same shape.
# Sources are picked up by folder, so adding a file needs no edit here.

set(TARVO_PCH_CORE <QString> <QStringList> <QList> <QHash> <QObject> <memory> <vector> <string> <functional>)

# tarvo_library(<target> FOLDER <dir> [LINKS <targets>...])
# A static library from every .cpp and .h file directly in <dir>.
function(tarvo_library target)
  cmake_parse_arguments(ARG "" "FOLDER" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.h")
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
  target_precompile_headers(${target} PRIVATE ${TARVO_PCH_CORE})
endfunction()

# tarvo_test(<target> FOLDER <dir> LABEL <label> [LINKS <targets>...])
# One GoogleTest executable from every .cpp in tests/<dir>; each test is a ctest test with <label>.
function(tarvo_test target)
  cmake_parse_arguments(ARG "" "FOLDER;LABEL" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tarvo_test_support ${ARG_LINKS})
  target_precompile_headers(${target} PRIVATE ${TARVO_PCH_CORE} <gtest/gtest.h>)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${ARG_LABEL}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# tarvo_bench(<target> SOURCES <files>... [LINKS <targets>...])
function(tarvo_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE benchmark::benchmark_main ${ARG_LINKS})
endfunction()
