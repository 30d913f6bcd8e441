# The Qt-free sources, relative to src/, that the libraries rmt_site and
# rmt_cli_core take and the standalone fuzz build takes as well.
# site/: what both front ends read and write for a site's modules (the items
# of a write and their checks, the apply file, address conflicts, records).
set(RMT_SITE_SOURCES
  site/address_conflicts.cpp site/apply_file.cpp site/assign_check.cpp site/codec_write_items.cpp
  site/csv_text.cpp site/json_text.cpp site/json_value.cpp site/records.cpp site/terminal_text.cpp
  site/as_built.cpp
  site/value_checks.cpp
  site/site_report.cpp site/site_test_records.cpp site/site_test_row.cpp)
# cli/: the command line's grammar, help, completion and progress line.
set(RMT_CLI_CORE_SOURCES
  cli/bash_completion.cpp cli/command_table.cpp cli/command_words.cpp cli/help_text.cpp
  cli/invocation.cpp cli/progress_line.cpp)
