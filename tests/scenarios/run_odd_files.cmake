# Runs SCRIPT with parlo-sim in WORK_DIR after taking the names of the files Parlo reads by
# things that are not plain files: LIST.log and parlo-jokes.txt folders, LISTB.log and
# Parlo.ini pipes, LISTC.log a link to a device and parlo-trivia.txt a link to one that never
# ends, and LIST.log.part (where a save of LIST.log is written first) a pipe. A run that waits
# on a pipe or reads without end is ended after a minute and fails.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/LIST.log ${WORK_DIR}/parlo-jokes.txt)
execute_process(COMMAND mkfifo ${WORK_DIR}/LISTB.log ${WORK_DIR}/Parlo.ini RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${rc}")
endif()
file(CREATE_LINK /dev/null ${WORK_DIR}/LISTC.log SYMBOLIC)
file(CREATE_LINK /dev/zero ${WORK_DIR}/parlo-trivia.txt SYMBOLIC)
execute_process(COMMAND mkfifo ${WORK_DIR}/LIST.log.part RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${rc}")
endif()

execute_process(COMMAND ${SIM} --dir ${WORK_DIR} ${SCRIPT} TIMEOUT 60
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
