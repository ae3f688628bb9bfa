include(GNUInstallDirs)

# kit_man_page(PAGE): installs the manual page PAGE, a roff file named NAME.SECTION, into its
# section of the manual, compressed as Debian's policy asks (gzip -9, no name or time stored,
# so the same page always gives the same bytes).
function(kit_man_page page)
  get_filename_component(source ${page} ABSOLUTE)
  get_filename_component(name ${page} NAME)
  if(NOT name MATCHES "\\.([1-9])$")
    message(FATAL_ERROR "kit_man_page: ${page} is not named NAME.SECTION")
  endif()
  set(section ${CMAKE_MATCH_1})
  set(copy ${CMAKE_BINARY_DIR}/man/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  add_custom_target(man_${name} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
