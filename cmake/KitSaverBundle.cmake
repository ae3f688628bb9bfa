include(GNUInstallDirs)

# Where saver bundles go: the build's saver folder, and the installation's, inside the layers'
# folder (cmake/KitTarget.cmake).
set(KIT_SAVER_BUILD_DIR ${CMAKE_BINARY_DIR}/savers)
set(KIT_SAVER_INSTALL_DIR ${KIT_LIBRARY_INSTALL_DIR}/savers)
# The symbols a saver module exports: its two registration functions.
set(KIT_SAVER_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/SaverModule.map)

# kit_key_file_value(VARIABLE TEXT): TEXT as the value of a key file's line, in VARIABLE: a
# backslash escaped, a leading blank kept as "\s". A value ends with its line, so a line
# break is an error.
function(kit_key_file_value variable text)
  if(text MATCHES "[\r\n]")
    message(FATAL_ERROR "\"${text}\" holds a line break, which no key file value can")
  endif()
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REGEX REPLACE "^ " "\\\\s" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# kit_saver_bundle(NAME name PRINCIPAL_CLASS Class SOURCES ... LIBS ...
#                  [DISPLAY_NAME text] [DESCRIPTION text] [VERSION text]
#                  [OUTPUT_DIRECTORY dir] [NO_INSTALL])
#
# Builds the saver bundle NAME.saver (docs/saver-bundles.md) in the build's saver folder (or
# OUTPUT_DIRECTORY): its description, a key file naming the module NAME, Class as the
# principal class, the display name (NAME unless given), what the saver shows and the version
# (the project's unless given), and its library, made from SOURCES (the file holding
# KIT_SAVER_MODULE) linked with LIBS. The target is NAME_saver. Unless NO_INSTALL, the bundle
# is installed into the installation's saver folder and the saver is one the kit ships:
# recorded for kit_shipped_savers, from which the hacks, their desktop entries and the
# installation tests' list of files are made.
function(kit_saver_bundle)
  cmake_parse_arguments(ARG "NO_INSTALL"
    "NAME;PRINCIPAL_CLASS;DISPLAY_NAME;DESCRIPTION;VERSION;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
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

  kit_key_file_value(display_name "${ARG_DISPLAY_NAME}")
  kit_key_file_value(version "${ARG_VERSION}")
  set(lines "[Saver]\nModule=${ARG_NAME}\nPrincipalClass=${ARG_PRINCIPAL_CLASS}\n")
  string(APPEND lines "Name=${display_name}\n")
  if(ARG_DESCRIPTION)
    kit_key_file_value(description_text "${ARG_DESCRIPTION}")
    string(APPEND lines "Description=${description_text}\n")
  endif()
  string(APPEND lines "Version=${version}\n")
  set(description ${bundle}/saver.info)
  file(GENERATE OUTPUT ${description} CONTENT "# The ${ARG_DISPLAY_NAME} screen saver\n${lines}")

  if(NOT ARG_NO_INSTALL)
    install(TARGETS ${target} LIBRARY DESTINATION ${KIT_SAVER_INSTALL_DIR}/${ARG_NAME}.saver)
    kit_layer_runpath(${target} ${bundle} ${KIT_SAVER_INSTALL_DIR}/${ARG_NAME}.saver)
    install(FILES ${description} DESTINATION ${KIT_SAVER_INSTALL_DIR}/${ARG_NAME}.saver)
    set_property(GLOBAL APPEND PROPERTY KIT_SHIPPED_SAVERS ${ARG_NAME})
    set_property(GLOBAL PROPERTY KIT_SAVER_${ARG_NAME}_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL PROPERTY KIT_SAVER_${ARG_NAME}_DISPLAY_NAME "${ARG_DISPLAY_NAME}")
    set_property(GLOBAL PROPERTY KIT_SAVER_${ARG_NAME}_DESCRIPTION "${ARG_DESCRIPTION}")
  endif()
endfunction()

# kit_shipped_savers(VARIABLE): the names of the savers that kit_saver_bundle installs, in the
# order their folders were added, in VARIABLE.
function(kit_shipped_savers variable)
  get_property(savers GLOBAL PROPERTY KIT_SHIPPED_SAVERS)
  set(${variable} ${savers} PARENT_SCOPE)
endfunction()

# kit_shipped_saver_property(VARIABLE NAME PROPERTY): what kit_saver_bundle recorded of the
# shipped saver NAME, in VARIABLE: its FOLDER (the source folder that built it), DISPLAY_NAME
# or DESCRIPTION.
function(kit_shipped_saver_property variable name property)
  get_property(value GLOBAL PROPERTY KIT_SAVER_${name}_${property})
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()
