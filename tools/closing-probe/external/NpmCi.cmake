# Runs `npm ci` in FOLDER with NPM. A failure (no registry, no network) is one line, not a
# failed build: the probe names the command that installs the packages where they are missing.
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${FOLDER}
  RESULT_VARIABLE result
  OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  string(REGEX MATCH "[^\n]*[^\n ]" first_line "${errors}")
  message(NOTICE "npm ci failed (${first_line}): closing-probe will list the npm renderers "
    "as missing, with the command that installs them")
endif()
file(TOUCH ${FOLDER}/npm-ci.stamp)
