# Registers the tests of one GoogleTest program with CTest, one test per suite: a suite's tests
# run in one process, which spares the start of a sanitised client library for each of them.
# The suites named in PER_TEST_SUITES (the sessions in a real X server, each long on its own)
# keep one test per case, so that CTest can spread them. The suites named in SHARED_SUITES run
# together in one test, named after them joined by '+': they share what one of them makes once
# per process.
#
# Run after each link of the program:
#   cmake -D PROGRAM=... -D WORKING_DIR=... -D ENVIRONMENT=... -D PER_TEST_SUITES=a;b
#         -D SHARED_SUITES=c;d -D OUTPUT=... -P RegisterSuites.cmake

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# The listing holds "Suite." lines, each followed by "  Case" lines; either may end in a
# "  # GetParam() = ..." comment. Other lines (what the program prints first) are no tests.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
set(suite "")
set(skip_cases TRUE)
set(shared_added FALSE)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " +#.*$" "" line "${line}")
  if(line STREQUAL "" OR NOT line MATCHES "^ |\\.$")
    continue()
  endif()
  if(NOT line MATCHES "^ ")
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    list(FIND PER_TEST_SUITES "${suite}" per_test)
    list(FIND SHARED_SUITES "${suite}" shared)
    set(skip_cases TRUE)
    if(NOT shared EQUAL -1)
      if(shared_added)
        continue()
      endif()
      set(shared_added TRUE)
      list(JOIN SHARED_SUITES "+" name)
      list(JOIN SHARED_SUITES ".*:" filter)
      string(APPEND text "add_test([=[${name}]=] \"${PROGRAM}\" [==[--gtest_filter=${filter}.*]==])\n")
    elseif(per_test EQUAL -1)
      string(APPEND text "add_test([=[${suite}]=] \"${PROGRAM}\" [==[--gtest_filter=${suite}.*]==])\n")
      set(name "${suite}")
    else()
      set(skip_cases FALSE)
      continue()
    endif()
  elseif(skip_cases)
    continue()
  else()
    string(STRIP "${line}" case)
    set(name "${suite}.${case}")
    string(APPEND text "add_test([=[${name}]=] \"${PROGRAM}\" [==[--gtest_filter=${name}]==])\n")
    # A session skips itself where the X tools are missing. The sessions are the longest tests:
    # CTest starts them first (a fresh build has no timings of its own yet), so that they run
    # beside the short suites instead of after them.
    string(APPEND text "set_tests_properties([=[${name}]=] PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] "
                       "COST 1000)\n")
  endif()
  string(APPEND text "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIR}\" "
                     "ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
