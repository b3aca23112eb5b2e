# SPDX-License-Identifier: MIT
# Replays the fuzz corpus through the normal and the checked library and
# requires the same session hashes (every buffer byte, debug slot and result
# after every call) from both, and some reports from the checked one.
#   -DNORMAL=replay program -DCHECKED=replay program on the checked library
#   -DEMULATOR=runner (may be empty) -DOUT=folder for the outputs
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EMULATOR} ${NORMAL} OUTPUT_FILE ${OUT}/normal.txt RESULT_VARIABLE normal_rc)
execute_process(COMMAND ${EMULATOR} ${CHECKED} OUTPUT_FILE ${OUT}/checked.txt ERROR_FILE ${OUT}/reports.txt
  RESULT_VARIABLE checked_rc)
if(NOT normal_rc EQUAL 0 OR NOT checked_rc EQUAL 0)
  message(FATAL_ERROR "replay failed: normal ${normal_rc}, checked ${checked_rc} (${OUT})")
endif()
file(SHA256 ${OUT}/normal.txt normal_hash)
file(SHA256 ${OUT}/checked.txt checked_hash)
file(SIZE ${OUT}/normal.txt normal_size)
if(NOT normal_hash STREQUAL checked_hash OR normal_size EQUAL 0)
  message(FATAL_ERROR "the checked library's replay ${OUT}/checked.txt differs from the normal one's ${OUT}/normal.txt")
endif()
file(STRINGS ${OUT}/reports.txt reports REGEX "^zarn-checked: ")
list(LENGTH reports count)
if(count EQUAL 0)
  message(FATAL_ERROR "the checked library reported nothing over the corpus (${OUT}/reports.txt)")
endif()
message(STATUS "same session hashes from both libraries; ${count} reports from the checked one")
