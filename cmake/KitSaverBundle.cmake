include(GNUInstallDirs)

# Where saver bundles go: the build's saver folder, and the installation's.
set(KIT_SAVER_BUILD_DIR ${CMAKE_BINARY_DIR}/savers)
set(KIT_SAVER_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/polygon-kit/savers)
# The symbols a saver module exports: its two registration functions.
set(KIT_SAVER_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/SaverModule.map)

# kit_saver_bundle(NAME name PRINCIPAL_CLASS Class SOURCES ... LIBS ...
#                  [DISPLAY_NAME text] [VERSION text] [OUTPUT_DIRECTORY dir] [NO_INSTALL])
#
# Builds the saver bundle NAME.saver (docs/saver-bundles.md) in the build's saver folder (or
# OUTPUT_DIRECTORY): its description, naming Class as the principal class, and its library,
# made from SOURCES (the file holding KIT_SAVER_MODULE) linked with LIBS. The target is
# NAME_saver. Unless NO_INSTALL, the bundle is installed into the installation's saver folder.
function(kit_saver_bundle)
  cmake_parse_arguments(ARG "NO_INSTALL" "NAME;PRINCIPAL_CLASS;DISPLAY_NAME;VERSION;OUTPUT_DIRECTORY"
    "SOURCES;LIBS" ${ARGN})
  foreach(required NAME PRINCIPAL_CLASS SOURCES)
    if(NOT ARG_${required})
      message(FATAL_ERROR "kit_saver_bundle: ${required} is required")
    endif()
  endforeach()
  if(NOT ARG_DISPLAY_NAME)
    set(ARG_DISPLAY_NAME ${ARG_NAME})
  endif()
  if(NOT ARG_VERSION)
    set(ARG_VERSION ${PROJECT_VERSION})
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${KIT_SAVER_BUILD_DIR})
  endif()
  set(bundle ${ARG_OUTPUT_DIRECTORY}/${ARG_NAME}.saver)
  set(target ${ARG_NAME}_saver)

  add_library(${target} MODULE ${ARG_SOURCES})
  kit_warnings(${target})
  target_link_libraries(${target} PRIVATE kit::screensaver ${ARG_LIBS})
  # Only the registration functions are exported; the rest of the module stays its own. Hidden
  # visibility keeps the module's own classes in; the version script also keeps in what the
  # standard library's headers mark visible (type information and vtables of its templates).
  target_link_options(${target} PRIVATE
    "LINKER:--version-script=${KIT_SAVER_EXPORTS}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KIT_SAVER_EXPORTS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${bundle}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

  # The display name and the version are written quoted, so they may hold blanks; the format
  # has no escape for a double quote, and a record ends with its line.
  foreach(text IN ITEMS "${ARG_DISPLAY_NAME}" "${ARG_VERSION}")
    if(text MATCHES "[\"\n]")
      message(FATAL_ERROR "kit_saver_bundle: \"${text}\" holds a double quote or a line break")
    endif()
  endforeach()
  set(description ${bundle}/saver.info)
  file(GENERATE OUTPUT ${description} CONTENT
"# The ${ARG_DISPLAY_NAME} screen saver
saver principal-class=${ARG_PRINCIPAL_CLASS} library=${ARG_NAME}.so \
identifier=polygon-kit.savers.${ARG_NAME} name=\"${ARG_DISPLAY_NAME}\" version=\"${ARG_VERSION}\"
")

  if(NOT ARG_NO_INSTALL)
    install(TARGETS ${target} LIBRARY DESTINATION ${KIT_SAVER_INSTALL_DIR}/${ARG_NAME}.saver)
    kit_layer_runpath(${target} ${bundle} ${KIT_SAVER_INSTALL_DIR}/${ARG_NAME}.saver)
    install(FILES ${description} DESTINATION ${KIT_SAVER_INSTALL_DIR}/${ARG_NAME}.saver)
  endif()
endfunction()
