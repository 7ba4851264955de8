# Runs one script and checks what the script's own comment lines ask for: "# expect-exit: N" (the
# exit status), "# expect-report: TEXT" (on standard error) and "# expect-output: TEXT" (in the
# transcript). With exit status 2 nothing may have run, so the transcript must be empty.
# SIM is the runner (parlo-sim, or zone-sim); EMULATOR, when set, runs it (Wine); SIM_ARGS, when
# set, go before the script.
file(STRINGS ${SCRIPT} exit_lines REGEX "^# expect-exit: ")
file(STRINGS ${SCRIPT} report_lines REGEX "^# expect-report: ")
file(STRINGS ${SCRIPT} output_lines REGEX "^# expect-output: ")
if(NOT exit_lines)
  message(FATAL_ERROR "${SCRIPT}: no '# expect-exit:' line")
endif()
list(GET exit_lines 0 exit_line)
string(REPLACE "# expect-exit: " "" want_exit "${exit_line}")

execute_process(COMMAND ${EMULATOR} ${SIM} ${SIM_ARGS} ${SCRIPT} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
# A runner that ends without a word did not start: Wine now and then fails to start a process.
# It is started once more, and the run says so.
if(EMULATOR AND NOT rc EQUAL want_exit AND out STREQUAL "" AND err STREQUAL "")
  message(STATUS "${SIM} ended at once with status ${rc} and no output: started once more")
  execute_process(COMMAND ${EMULATOR} ${SIM} ${SIM_ARGS} ${SCRIPT} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT rc EQUAL want_exit)
  message(FATAL_ERROR "exit status ${rc}, expected ${want_exit}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(want_exit EQUAL 2 AND NOT out STREQUAL "")
  message(FATAL_ERROR "a refused script ran:\n${out}")
endif()
# Every "# expect-KIND: TEXT" line's TEXT must stand in `text`.
function(expect_each lines prefix text what)
  foreach(line IN LISTS lines)
    string(REPLACE "${prefix}" "" expected "${line}")
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing ${what}: ${expected}\n${what}:\n${text}")
    endif()
  endforeach()
endfunction()
expect_each("${report_lines}" "# expect-report: " "${err}" "report on standard error")
expect_each("${output_lines}" "# expect-output: " "${out}" "transcript line")
