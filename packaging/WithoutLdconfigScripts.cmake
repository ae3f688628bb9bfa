# Run by cpack once it has made the package (CPACK_POST_BUILD_SCRIPTS). CPack gives a package
# that holds a library under /usr/lib a postinst and a postrm that run ldconfig. The kit's
# libraries are private, found through their RUNPATHs and never through the loader's cache,
# so the scripts do nothing of use, and Debian asks for no script that does nothing: the
# package is built again without them.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/without-ldconfig")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
