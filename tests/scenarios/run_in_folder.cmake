# Runs SCRIPT with parlo-sim in a fresh WORK_DIR that starts as a copy of FIXTURE (when that
# folder exists). When TRANSCRIPT names a file, the run's whole output must equal it.
file(REMOVE_RECURSE ${WORK_DIR})
if(EXISTS ${FIXTURE})
  file(COPY ${FIXTURE}/ DESTINATION ${WORK_DIR})
else()
  file(MAKE_DIRECTORY ${WORK_DIR})
endif()

execute_process(COMMAND ${SIM} --dir ${WORK_DIR} ${SCRIPT} TIMEOUT 60
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(TRANSCRIPT AND EXISTS ${TRANSCRIPT})
  file(READ ${TRANSCRIPT} want)
  if(NOT out STREQUAL want)
    file(WRITE ${WORK_DIR}.out "${out}")
    message(FATAL_ERROR "the transcript differs from ${TRANSCRIPT}; it is in ${WORK_DIR}.out")
  endif()
endif()
