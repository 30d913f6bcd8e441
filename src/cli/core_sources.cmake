# The command-line companion's Qt-free sources (its grammar, the write items,
# the batch file, the printed records and the bash completion), relative to
# src/: the library rmt_cli_core and the standalone fuzz build both take them.
set(RMT_CLI_CORE_SOURCES
  cli/address_conflicts.cpp cli/apply_file.cpp cli/assign_check.cpp cli/bash_completion.cpp cli/codec_write_items.cpp
  cli/command_table.cpp cli/command_words.cpp cli/csv_text.cpp cli/help_text.cpp cli/invocation.cpp cli/json_text.cpp
  cli/json_value.cpp cli/progress_line.cpp cli/records.cpp cli/value_checks.cpp)
