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
  # Not checked: stack clash protection and control flow integrity, which
  # Debian 12's dpkg-buildflags does not ask for. No program linked on Debian
  # 12 passes the latter, its own included: glibc's start files there carry no
  # IBT/SHSTK note.
}
