# Runs a program and checks its exit code, and optionally its standard output and error:
#   cmake -DPROGRAM=... -DARGUMENTS="a;b" -DEXPECTED=2 [-DOUTPUT_REGEX=...] [-DERROR_REGEX=...] -P ExpectExit.cmake
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL EXPECTED)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: exit code ${code}, expected ${EXPECTED}\n${out}${err}")
endif()
if(DEFINED OUTPUT_REGEX AND NOT out MATCHES "${OUTPUT_REGEX}")
  message(FATAL_ERROR "standard output does not match ${OUTPUT_REGEX}:\n${out}")
endif()
if(DEFINED ERROR_REGEX AND NOT err MATCHES "${ERROR_REGEX}")
  message(FATAL_ERROR "standard error does not match ${ERROR_REGEX}:\n${err}")
endif()
