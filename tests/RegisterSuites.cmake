# Registers the tests of one GoogleTest program with CTest. Every test started is a process of a
# large sanitised program whose start and end cost most of a second, so the short suites run
# several to a process: up to GROUP_SIZE suites, in the order the program lists them, make one
# test named after them joined by '+' (`ctest -R Suite` still finds the test that holds a suite).
# The suites whose whole name matches LONG_SUITES (each many seconds on its own) keep a test of
# their own, and the suites named in PER_TEST_SUITES (the sessions in a real X server) one test
# per case, so that CTest can spread them over the processors. The suites named in SHARED_SUITES
# always run together in one test: they share what one of them makes once per process.
#
# Run after each link of the program:
#   cmake -D PROGRAM=... -D WORKING_DIR=... -D ENVIRONMENT=... -D PER_TEST_SUITES=a;b
#         -D SHARED_SUITES=c;d -D LONG_SUITES=regex -D GROUP_SIZE=n -D OUTPUT=... -P RegisterSuites.cmake

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()

set(text "")

# Adds one test that runs the given suites (or "Suite.Case" names) in one process.
function(add_entry names filter)
  list(JOIN names "+" name)
  string(APPEND text "add_test([=[${name}]=] \"${PROGRAM}\" [==[--gtest_filter=${filter}]==])\n")
  string(APPEND text "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIR}\" "
                     "ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  set(text "${text}" PARENT_SCOPE)
endfunction()

function(add_suites suites)
  list(JOIN suites ".*:" filter)
  add_entry("${suites}" "${filter}.*")
  set(text "${text}" PARENT_SCOPE)
endfunction()

set(group "")
macro(flush_group)
  if(group)
    add_suites("${group}")
    set(group "")
  endif()
endmacro()

# The listing holds "Suite." lines, each followed by "  Case" lines; either may end in a
# "  # GetParam() = ..." comment. Other lines (what the program prints first) are no tests.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(per_test FALSE)
set(shared_added FALSE)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " +#.*$" "" line "${line}")
  if(line STREQUAL "" OR NOT line MATCHES "^ |\\.$")
    continue()
  endif()
  if(line MATCHES "^ ")
    if(per_test)
      string(STRIP "${line}" case)
      set(name "${suite}.${case}")
      add_entry("${name}" "${name}")
      # A session skips itself where the X tools are missing. The sessions are the longest
      # tests: CTest starts them first (a fresh build has no timings of its own yet), so that
      # they run beside the short suites instead of after them.
      string(APPEND text "set_tests_properties([=[${name}]=] PROPERTIES SKIP_REGULAR_EXPRESSION "
                         "[==[\\[  SKIPPED \\]]==] COST 1000)\n")
    endif()
    continue()
  endif()
  string(REGEX REPLACE "\\.$" "" suite "${line}")
  set(per_test FALSE)
  if(suite IN_LIST PER_TEST_SUITES)
    set(per_test TRUE)
  elseif(suite IN_LIST SHARED_SUITES)
    if(NOT shared_added)
      set(shared_added TRUE)
      add_suites("${SHARED_SUITES}")
    endif()
  elseif(LONG_SUITES AND suite MATCHES "^(${LONG_SUITES})$")
    add_suites("${suite}")
  else()
    list(APPEND group "${suite}")
    list(LENGTH group length)
    if(length EQUAL GROUP_SIZE)
      flush_group()
    endif()
  endif()
endforeach()
flush_group()
file(WRITE "${OUTPUT}" "${text}")
