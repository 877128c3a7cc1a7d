# Fails, naming the file and line, where a window or the main window connects a signal or queues a
# handler other than through ConnectGuarded or SingleShotGuarded (foundation/ui/ConnectGuarded.h),
# which keep an error escaping a handler from unwinding through Qt and show it as
# "Unexpected Error: ". Qt's connect (also as a member, this->connect), QTimer::singleShot,
# QTimer::callOnTimeout and QMetaObject::invokeMethod are refused.
#   cmake -DROOT=<folder> -P CheckGuardedConnect.cmake
# Every .cpp and .h under ROOT's windows/ and app/ that git tracks or would track is read.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/LayoutFaults.cmake)

layout_grep(found "(^|[^A-Za-z0-9_])(connect|singleShot|callOnTimeout|invokeMethod)[[:space:]]*\\(" "windows/*.cpp" "windows/*.h" "app/*.cpp" "app/*.h")
set(faults "")
foreach(line IN LISTS found)
  if(NOT line MATCHES "^([^:]+:[0-9]+):(.*)$")
    continue()
  endif()
  set(where "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  # A comment may name them.
  if(text MATCHES "^[ \t]*//")
    continue()
  endif()
  string(STRIP "${text}" text)
  list(APPEND faults "${where}: ${text}")
endforeach()

layout_fail_on("${faults}" "connect(s) bypass ConnectGuarded and SingleShotGuarded")
