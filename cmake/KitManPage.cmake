include(GNUInstallDirs)

# kit_install_gzipped(FILE DESTINATION): installs FILE compressed, as FILE's name with .gz
# added, into DESTINATION, as Debian's policy asks of manual pages and changelogs (gzip -9, no
# name or time stored, so the same file always gives the same bytes).
function(kit_install_gzipped file destination)
  get_filename_component(source ${file} ABSOLUTE)
  get_filename_component(name ${file} NAME)
  set(copy ${CMAKE_BINARY_DIR}/gzipped/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

# kit_man_page(PAGE): installs the manual page PAGE, a roff file named NAME.SECTION, into its
# section of the manual.
function(kit_man_page page)
  get_filename_component(name ${page} NAME)
  if(NOT name MATCHES "\\.([1-9])$")
    message(FATAL_ERROR "kit_man_page: ${page} is not named NAME.SECTION")
  endif()
  kit_install_gzipped(${page} ${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1})
endfunction()
