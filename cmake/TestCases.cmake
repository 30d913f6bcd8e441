# One CTest test per case of a Qt Test program: a function, or one row of a
# data-driven function. Tests on real sockets wait on real timers, so a
# program of many cases is long while it uses almost no processor; as cases
# the suite runs them side by side and ends with its longest case, not its
# longest program.
#
# The cases are listed when the program is built (its -datatags), so a case
# added or renamed needs no change here. Each case runs in a process of its
# own, with the program's initTestCase and cleanupTestCase around it. Until
# the program is built, it is one test as a whole.
#
#   rmt_test_cases(TARGET LABEL ENVIRONMENT PROPERTY VALUE ...)

set(RMT_TEST_CASES_LISTER ${CMAKE_CURRENT_LIST_DIR}/TestCasesList.cmake)

function(rmt_test_cases target label environment)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.cases)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DLIST=${list_file}
            -P ${RMT_TEST_CASES_LISTER}
    VERBATIM)

  # The properties every case takes, written out for CTest.
  set(properties "LABELS \"${label}\" ENVIRONMENT \"${environment}\"")
  set(extra ${ARGN})
  while(extra)
    list(POP_FRONT extra property value)
    string(APPEND properties " ${property} \"${value}\"")
  endwhile()

  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT "\
set(program [==[$<TARGET_FILE:${target}>]==])
if(EXISTS [==[${list_file}]==])
  file(STRINGS [==[${list_file}]==] cases REGEX \"^[A-Za-z_][A-Za-z0-9_]* \")
endif()
if(NOT cases)
  add_test([==[${target}]==] \"\${program}\")
  set_tests_properties([==[${target}]==] PROPERTIES ${properties})
endif()
foreach(line IN LISTS cases)
  string(REGEX MATCH \"^[^ ]+ ([^ ]+)( (.*))?$\" matched \"\${line}\")
  set(function \"\${CMAKE_MATCH_1}\")
  set(tag \"\${CMAKE_MATCH_3}\")
  if(tag STREQUAL \"\")
    set(name \"${target}/\${function}\")
    set(selector \"\${function}\")
  else()
    set(name \"${target}/\${function}(\${tag})\")
    set(selector \"\${function}:\${tag}\")
  endif()
  add_test(\"\${name}\" \"\${program}\" \"\${selector}\")
  set_tests_properties(\"\${name}\" PROPERTIES ${properties})
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
