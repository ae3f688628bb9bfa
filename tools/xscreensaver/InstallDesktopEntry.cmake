# Run as a hack is installed: writes the desktop entry of the hack `saver` (its Name `name`
# and Comment `comment`, both key file values already) from `template` into `work_dir`, and
# installs it into `entry_dir`. `hack_dir` and `entry_dir` are absolute or relative to the
# installation's prefix, which is known only now.
cmake_path(ABSOLUTE_PATH hack_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
  OUTPUT_VARIABLE hack_dir)
cmake_path(ABSOLUTE_PATH entry_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
  OUTPUT_VARIABLE entry_dir)
set(hack "${hack_dir}/${saver}")

# Exec is a command line: the program quoted, with the characters that are special inside
# quotes escaped and a percent sign doubled, so that no folder name can read as a field code
# or split the program in two. Then, as any key file value, every backslash is doubled.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${hack}")
string(REPLACE "%" "%%" program "${program}")
set(exec "\"${program}\" --root")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\\" "\\\\" try_exec "${hack}")

configure_file("${template}" "${work_dir}/${saver}.desktop" @ONLY)
file(INSTALL DESTINATION "${entry_dir}" TYPE FILE FILES "${work_dir}/${saver}.desktop")
