# Manual pages made at build time by help2man from each program's --help and
# --version, with the page's name line and extra sections from
# docs/man/PROGRAM.h2m, gzip'd as Debian ships them and installed in
# share/man/man1.
#   rmt_manual_page(PROGRAM [INCLUDE generated.h2m ...])

include(GNUInstallDirs)
find_program(RMT_HELP2MAN help2man)
find_program(RMT_GZIP gzip)
if(NOT RMT_HELP2MAN OR NOT RMT_GZIP)
  message(WARNING "help2man or gzip not found: no manual pages (scripts/setup installs them)")
endif()

function(rmt_manual_page program)
  if(NOT RMT_HELP2MAN OR NOT RMT_GZIP)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 page "" "" INCLUDE)
  set(include ${PROJECT_SOURCE_DIR}/docs/man/${program}.h2m)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  set(include_options)
  foreach(file IN LISTS page_INCLUDE include)
    list(APPEND include_options --include=${file})
  endforeach()
  # The window program answers --help without a display today; the offscreen
  # platform keeps that so should it ever make its QApplication first.
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${RMT_HELP2MAN} --no-info ${include_options}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${RMT_GZIP} -9nf ${page}
    DEPENDS ${program} ${page_INCLUDE} ${include}
    COMMENT "Manual page of ${program}"
    VERBATIM)
  add_custom_target(${program}_manual ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# reader-module-cli's page lists every command with the options of each, taken
# from "reader-module-cli COMMAND --help".
function(rmt_cli_manual_page program)
  set(commands ${PROJECT_BINARY_DIR}/man/${program}-commands.h2m)
  add_custom_command(OUTPUT ${commands}
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:${program}> -DOUTPUT=${commands}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CliCommandsManual.cmake
    DEPENDS ${program} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CliCommandsManual.cmake
    VERBATIM)
  rmt_manual_page(${program} INCLUDE ${commands})
endfunction()
