# Writes the cases of the Qt Test program PROGRAM to LIST, one a line
# ("Class function [tag]"). When the program cannot list them, LIST is
# removed and the program runs as one test.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${PROGRAM} -datatags
  OUTPUT_FILE ${LIST}.new ERROR_QUIET RESULT_VARIABLE status)
if(status EQUAL 0)
  file(RENAME ${LIST}.new ${LIST})
else()
  file(REMOVE ${LIST}.new ${LIST})
  message(WARNING "${PROGRAM} did not list its cases (${status}); it runs as one test")
endif()
