# check_hardening PACKAGED BUILT: hardening-check on a program as the package
# ships it (stripped); BUILT is the same program in the build tree, with its
# debug information. Sourced by deb_test.sh, which defines fail.
check_hardening() {
  local packaged=$1 built=$2 program report check said fortify
  program=$(basename "$packaged")
  report=$(hardening-check "$packaged" 2>&1)
  echo "$report"
  for check in "Position Independent Executable" "Stack protected" "Read-only relocations" \
               "Immediate binding"; do
    said=$(sed -n "s/^ $check: //p" <<<"$report")
    [ "$said" = yes ] || fail "$program: $check: '$said'"
  done
  # hardening-check sees fortification only as a __*_chk call left in the
  # program. The compiler keeps the plain call where it proves the bound (a
  # read() into a buffer of the size given) or cannot know it (a memcpy into
  # heap memory), so a fortified program may have none: then the fortified
  # string functions of glibc must show in the program's debug line tables,
  # which they do only when _FORTIFY_SOURCE was on.
  fortify=$(sed -n 's/^ Fortify Source functions: //p' <<<"$report")
  case $fortify in
    yes*) ;;
    "no, only unprotected functions found!" | "unknown, no protectable libc functions used")
      # grep -c reads to the end: with -q, readelf's broken pipe would fail the test.
      if readelf --debug-dump=line "$built" 2>/dev/null | grep -c 'string_fortified\.h' >/dev/null; then
        echo "$program: no checked call left, but built with _FORTIFY_SOURCE (string_fortified.h in its line tables)"
      else
        fail "$program: not built with _FORTIFY_SOURCE ($fortify)"
      fi ;;
    *) fail "$program: fortify: '$fortify'" ;;
  esac
  # Stack clash probes and control-flow protection leave nothing that
  # hardening-check reads, and no program linked on Debian 12 carries the
  # IBT/SHSTK note, its own included (glibc's start files there have none):
  # each compile unit's producer line in the built program's debug
  # information names the switches it was compiled with.
  local producers unit
  producers=$(readelf --debug-dump=info "$built" 2>/dev/null |
    sed -n 's/.*DW_AT_producer *: *\(([^)]*): \)\{0,1\}//p' | sort -u)
  [ -n "$producers" ] || fail "$program: no compile unit in the debug information of $built"
  for check in -fstack-clash-protection -fcf-protection; do
    unit=$(grep -v -e " $check\(=[a-z]*\)\{0,1\}\( \|\$\)" <<<"$producers" | head -1 || true)
    if [ -n "$unit" ]; then
      fail "$program: a unit compiled without $check: $unit"
    else
      echo "$program: every unit compiled with $check"
    fi
  done
}
