# The hardening Debian's dpkg-buildflags gives a package on this release:
# fortified libc calls, the strong stack protector, position-independent
# programs, and relocations made read-only and bound at start-up; and, from
# GCC 12 at no cost, probes of stack clashes and control-flow protection.
#   rmt_harden_programs(PROGRAM...)  hardens each program and every library
#                                    of this project that it links
# The sanitizer and fuzz builds bring flags of their own and are left alone.

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

# The project's own static libraries that TARGET links, directly or through
# another of them, added to the list named by OUT.
function(rmt_project_libraries target out)
  set(found ${${out}})
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(NOT TARGET ${link} OR link IN_LIST found)
      continue()
    endif()
    get_target_property(imported ${link} IMPORTED)
    get_target_property(type ${link} TYPE)
    if(NOT imported AND type STREQUAL "STATIC_LIBRARY")
      list(APPEND found ${link})
      rmt_project_libraries(${link} found)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(rmt_harden_programs)
  set(libraries)
  foreach(program IN LISTS ARGN)
    rmt_project_libraries(${program} libraries)
  endforeach()
  # _FORTIFY_SOURCE needs optimised code; glibc warns without it.
  set(fortify "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  foreach(target IN LISTS ARGN libraries)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE -fstack-protector-strong "${fortify}"
                           -fstack-clash-protection -fcf-protection)
  endforeach()
  foreach(program IN LISTS ARGN)
    target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endforeach()
endfunction()
