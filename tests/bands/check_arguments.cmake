# SPDX-License-Identifier: MIT
# zarn-bands refuses a bad command line with status 2, a message on stderr and
# its usage line, before it draws anything; --help prints the usage and exits 0.
#   -DBANDS=program -DEMULATOR=runner (may be empty)
function(expect_refused expected_message)
  execute_process(COMMAND ${EMULATOR} "${BANDS}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${expected_message}" OR NOT err MATCHES "usage: zarn-bands" OR out)
    message(FATAL_ERROR "zarn-bands ${ARGN}: status ${rc}, stdout '${out}', stderr '${err}'")
  endif()
endfunction()
expect_refused("MAX_THREADS must be a whole number from 1 to [0-9]+, not 'abc'" abc)
expect_refused("MAX_THREADS .* not '0'" 0)
expect_refused("MAX_THREADS .* not '-3'" -3)
expect_refused("MAX_THREADS .* not '2x'" 2x)
expect_refused("MAX_THREADS .* not '99999999999'" 99999999999)
expect_refused("REPEATS .* not '0'" 2 0)
expect_refused("too many arguments" 1 2 3)

execute_process(COMMAND ${EMULATOR} "${BANDS}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: zarn-bands \\[MAX_THREADS \\[REPEATS\\]\\]" OR err)
  message(FATAL_ERROR "zarn-bands --help: status ${rc}, stdout '${out}', stderr '${err}'")
endif()
