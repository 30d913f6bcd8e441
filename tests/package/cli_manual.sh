# check_cli_manual CLI PAGE: the manual page of reader-module-cli holds every
# command the program lists, each with every option of its own --help, an
# EXIT STATUS section with each status the help names, and examples.
# Sourced by deb_test.sh, which defines fail.

# The text of one section of a page (.SH NAME, or .SS heading prefix).
page_section() {
  awk -v head="$1" 'index($0, head) == 1 { on = 1; next } /^\.S[HS] / { on = 0 } on'
}

check_cli_manual() {
  local cli=$1 page=$2 text commands command options option codes code section
  text=$(zcat "$page" | sed 's/\\-/-/g; s/\\f[BIRP]//g') || { fail "cannot read $page"; return; }
  commands=$("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p')
  [ -n "$commands" ] || fail "reader-module-cli --help lists no command"
  for command in $commands; do
    section=$(page_section ".SS \"reader-module-cli $command " <<<"$text")
    [ -n "$section" ] || { fail "the page has no section for '$command'"; continue; }
    options=$("$cli" "$command" --help | sed -n '/^Options:/,/^$/p' | grep -oE '^  (-[a-zA-Z], )?--[a-z-]+' |
      grep -oE -- '--[a-z-]+$')
    [ -n "$options" ] || fail "reader-module-cli $command --help lists no option"
    for option in $options; do
      grep -qE -- "(^|[ ,])$option( |,|$)" <<<"$section" || fail "the page's '$command' lacks $option"
    done
  done
  codes=$("$cli" --help | sed -n '/^Exit status:/,/^$/p' | tr '\n' ' ' |
    grep -oE '(status:|;) [0-9]+' | grep -oE '[0-9]+$')
  [ -n "$codes" ] || fail "reader-module-cli --help names no exit status"
  section=$(page_section ".SH \"EXIT STATUS\"" <<<"$text")
  for code in $codes; do
    grep -qx "\.B $code" <<<"$section" || fail "the page's EXIT STATUS lacks $code"
  done
  page_section ".SH EXAMPLES" <<<"$text" | grep -q '^reader-module-cli ' || fail "the page has no example"
}
