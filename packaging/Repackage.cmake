# Run by cpack once it has made the package (CPACK_POST_BUILD_SCRIPTS), which is then built
# again from its unpacked tree, with two changes:
# - CPack gives a package that holds a library under /usr/lib a postinst and a postrm that run
#   ldconfig. The kit's libraries are private, found through their RUNPATHs and never through
#   the loader's cache, so the scripts do nothing of use, and Debian asks for no script that
#   does nothing: they go.
# - Depends comes from what every program and library links but the renderer modules
#   (CPACK_KIT_OPTIONAL_MODULES), which are loaded only for their renderers; what the modules
#   need beyond that goes to Recommends, so that the package installs without Qt.

# The shared objects of the unpacked tree, the optional modules apart.
function(kit_linked_files tree required optional)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${tree}/usr/*")
  set(req "")
  set(opt "")
  foreach(file IN LISTS files)
    if(IS_SYMLINK "${file}")
      continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
      continue()
    endif()
    get_filename_component(name "${file}" NAME)
    if(name IN_LIST CPACK_KIT_OPTIONAL_MODULES)
      list(APPEND opt "${file}")
    else()
      list(APPEND req "${file}")
    endif()
  endforeach()
  set(${required} ${req} PARENT_SCOPE)
  set(${optional} ${opt} PARENT_SCOPE)
endfunction()

# The control fields dpkg-shlibdeps works out for the tree, as "Depends: ...\n" lines. A
# dependency of the required files that a module also needs stays in Depends alone.
function(kit_library_fields tree fields)
  kit_linked_files("${tree}" required optional)
  if(NOT optional)
    message(FATAL_ERROR "none of the renderer modules (${CPACK_KIT_OPTIONAL_MODULES}) is packaged")
  endif()
  list(TRANSFORM required PREPEND "-e")
  list(TRANSFORM optional PREPEND "-e")
  # dpkg-shlibdeps reads the source package's control file and resolves $ORIGIN from the folder
  # that holds DEBIAN; the kit's own libraries belong to no installed package.
  file(WRITE "${tree}/debian/control" "")
  execute_process(
    COMMAND dpkg-shlibdeps --ignore-missing-info -O ${required} -dRecommends ${optional}
    WORKING_DIRECTORY "${tree}"
    OUTPUT_VARIABLE substitutions
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}/debian")
  string(REGEX REPLACE "(^|\n)shlibs:([A-Za-z-]+)=" "\\1\\2: " lines "${substitutions}")
  if(NOT lines MATCHES "(^|\n)Depends: ")
    message(FATAL_ERROR "dpkg-shlibdeps gave no Depends: ${substitutions}")
  endif()
  set(${fields} "${lines}" PARENT_SCOPE)
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/repackaged")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  kit_library_fields("${tree}" fields)
  file(READ "${tree}/DEBIAN/control" control)
  string(REPLACE "\nDescription: " "\n${fields}Description: " control "${control}")
  file(WRITE "${tree}/DEBIAN/control" "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
